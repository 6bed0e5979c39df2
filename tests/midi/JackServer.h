#pragma once
// A private JACK server for tests: `jackd --no-realtime --sync -d dummy` under a server name
// of its own (JACK_DEFAULT_SERVER), so parallel test programs never meet. It starts on first
// use, is waited for with jack_wait (bounded), and is stopped when the test program exits or
// dies.
//
// Synchronous: a process cycle ends only when every client has run. Without real-time
// priority a client is often late on a busy machine; in JACK's default asynchronous mode the
// next cycle starts anyway and the sending client overwrites the late one's input before it
// was read. Messages were lost that way, and RtMidi, which does not check
// jack_midi_event_get, then hands on an event it did not fill: a copy of the one before, or
// stack garbage for the first of a cycle. In synchronous mode a late client delays the cycle
// instead, and the -t time-out below bounds the wait.
//
// JACK keeps one entry per server name in its shared registry (/dev/shm/jack-shm-registry,
// eight at most) and frees a dead server's entry only when a server of the same name starts.
// A killed test server would leave its entry behind for good under a name used once, until
// every start fails with "Too many servers already active". So the names come from a small
// pool, varnox-test-0 to -3, each held by one test program at a time through a lock file that
// the system releases when the program ends, however it ends: a dead server's entry is taken
// over by the next server of its name, and ours never hold more than four entries. The server
// holds the lock too, so a name is free again only when both the program and its server are
// gone: a test program that crashed leaves a server that takes a moment to end, and the next
// program must not start one of the same name meanwhile ("server already active").
//
//   varnox::testing::JackServer& jack = varnox::testing::JackServer::Instance();
//   ASSERT_TRUE(jack.ok()) << jack.error();
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace varnox::testing {

class JackServer {
public:
    static JackServer& Instance() {
        static JackServer server;
        return server;
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }
    int pid() const { return pid_; }

    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;
    ~JackServer() {
        Stop();
        ::unlink(log_.c_str());
    }

    // As a crash would: SIGKILL, no goodbye to the clients.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Starts the server again under the same name after Stop or Kill.
    bool Restart() {
        if (pid_ > 0) return true;
        error_.clear();
        Start();
        return ok();
    }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            ::usleep(10000);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    JackServer() {
        ::setenv("JACK_NO_START_SERVER", "1", 1);
        ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        // A name whose last server is dead but not yet reaped (its program crashed) refuses a
        // new server as "already active": the next free name is tried, with the refused ones
        // held meanwhile so that the search moves on.
        std::vector<int> refused;
        for (int slot = TakeNameSlot(lockFd_, true); slot >= 0; slot = TakeNameSlot(lockFd_, false)) {
            name_ = "varnox-test-" + std::to_string(slot);
            log_ = "/tmp/" + name_ + ".log";
            ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
            error_.clear();
            Start();
            if (ok() || error_.find("already active") == std::string::npos) break;
            refused.push_back(lockFd_);
            lockFd_ = -1;
        }
        for (int fd : refused) ::close(fd);
    }

    static constexpr int kNameSlots = 4;

    // Locks the first free name of the pool; when all are taken, waits for one if `mayWait`,
    // else gives -1. The lock file stays open (`lockFd`), so the name is this program's until
    // it ends.
    static int TakeNameSlot(int& lockFd, bool mayWait) {
        const auto lockFile = [](int slot) {
            const std::string path = "/tmp/varnox-test-jack-" + std::to_string(slot) + ".lock";
            return ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        };
        for (int slot = 0; slot < kNameSlots; ++slot) {
            const int fd = lockFile(slot);
            if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                lockFd = fd;
                return slot;
            }
            if (fd >= 0) ::close(fd);
        }
        if (!mayWait) return -1;
        const int slot = static_cast<int>(::getpid() % kNameSlots);
        const int fd = lockFile(slot);
        while (fd >= 0 && ::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        lockFd = fd;
        return slot;
    }

    void Start() {
        pid_ = ::fork();
        if (pid_ < 0) {
            error_ = "JackServer: fork failed";
            return;
        }
        if (pid_ == 0) {
            // The server goes when the test program goes, even when it crashes: killed, since a
            // server told to end after its clients died with the program can hang in its shutdown.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The server keeps the name's lock until it has ended.
            if (lockFd_ >= 0) ::fcntl(lockFd_, F_SETFD, 0);
            std::FILE* log = std::fopen(log_.c_str(), "w");
            if (log) {
                ::dup2(::fileno(log), 1);
                ::dup2(::fileno(log), 2);
            }
            // A long client time-out keeps a busy build machine from zombifying slow test clients.
            // VARNOX_JACK_PERIOD (frames) lets a benchmark run with a shorter process cycle.
            const char* period = std::getenv("VARNOX_JACK_PERIOD");
            ::execlp("jackd", "jackd", "--no-realtime", "--sync", "-t", "10000", "-n", name_.c_str(), "-d", "dummy",
                     "-r", "48000", "-p", period ? period : "256", static_cast<char*>(nullptr));
            std::fprintf(stderr, "cannot run jackd (is the jackd2 package installed?)\n");
            ::_exit(127);
        }
        // Poll until the server answers: jack_wait -w alone can give up early while jackd is
        // still creating its socket on a busy machine. Bounded to about 20 s.
        std::string check = "jack_wait -s '" + name_ + "' -c 2>/dev/null | grep -qx running";
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                error_ = "JackServer: jackd exited at start-up:\n" + Log();
                return;
            }
            if (std::system(check.c_str()) == 0) return;
            ::usleep(100000);
        }
        Stop();
        error_ = "JackServer: jackd did not answer within 20 s (jack_wait from jackd2 needed):\n" + Log();
    }

    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string name_;
    std::string log_;
    std::string error_;
    int pid_ = -1;
    int lockFd_ = -1;
};

}  // namespace varnox::testing
