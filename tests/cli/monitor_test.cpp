/*
 * Runs the monitor command against a live JACK server from the test support code, with
 * VARNOX_MIDI_API set to jack. Messages come from a separate jack_midiseq process or from a
 * JackFarOut client the test sends through. Output is compared with Listed, which formats the same
 * messages through ListMessage with time off. Tests cover stopping by --count and --seconds, port
 * and argument errors, and a server killed mid-listing, which is then restarted for later tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <thread>

#include "cli/Command.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "monitor/ListMessage.h"

namespace varnox {
namespace {

// Time 0.0 with showTime off gives the same text as a --no-time run.
std::string Listed(std::vector<std::vector<std::uint8_t>> messages) {
    LineStore pad;
    ListingSettings listing;
    listing.showTime = false;
    for (const auto& m : messages) ListMessage(pad, listing, m, 0.0);
    std::string text;
    for (const PadLine& line : pad.lines) text += std::string(line.chars.begin(), line.chars.end()) + "\n";
    return text;
}

class CliMonitor : public ::testing::Test {
protected:
    // Every test needs the shared server; an ASSERT failing in SetUp stops the test before its
    // body runs.
    void SetUp() override {
        testing::JackServer& jack = testing::JackServer::Instance();
        ASSERT_TRUE(jack.ok()) << jack.error();
        ::setenv("VARNOX_MIDI_API", "jack", 1);
    }
};

TEST_F(CliMonitor, ListsWhatAnotherJackClientSends) {
    // jack_midiseq (from jackd2) plays a note on and off every 2400 frames, for ever.
    pid_t seq = ::fork();
    ASSERT_GE(seq, 0);
    // The child becomes the sequencer; if exec fails it leaves with 127 through _exit, which skips
    // the parent's atexit handlers and stream flushing.
    if (seq == 0) {
        ::execlp("jack_midiseq", "jack_midiseq", "seq", "2400", "0", "60", "1200", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::ostringstream out, err;
    int rc = -1;
    // Up to 100 tries 50 ms apart, with the streams cleared each time so only the successful run's
    // text remains.
    for (int attempt = 0; attempt < 100; ++attempt) {  // until the sequencer's port exists
        out.str("");
        err.str("");
        rc = cli::RunCli({"monitor", "--in", "seq:out", "--no-time", "--count", "4", "--seconds", "10"}, out, err);
        if (rc == cli::kExitOk) break;
        ::usleep(50000);
    }
    ::kill(seq, SIGTERM);
    ::waitpid(seq, nullptr, 0);
    ASSERT_EQ(rc, cli::kExitOk) << err.str();
    std::string text = out.str();
    // The listing starts at a note on or a note off, whichever came first after opening.
    EXPECT_THAT(
        text, ::testing::AnyOf(::testing::Eq(Listed({{0x90, 60, 64}, {0x80, 60, 64}, {0x90, 60, 64}, {0x80, 60, 64}})),
                               ::testing::Eq(Listed({{0x80, 60, 64}, {0x90, 60, 64}, {0x80, 60, 64}, {0x90, 60, 64}}))))
        << text;
}

TEST_F(CliMonitor, FiltersAndListsSysexWithNumbers) {
    testing::JackFarOut far("Box");
    std::ostringstream out, err;
    // Set once the monitor returns, so the sender stops offering messages.
    std::atomic<bool> done{false};
    std::thread sender([&] {
        // Keep offering the pattern until the monitor has its three lines.
        for (int i = 0; i < 400 && !done; ++i) {
            far.Send({0xFE});
            far.Send({0xF8});
            far.Send({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
            far.Send({0xC2, 0x11});
            ::usleep(20000);
        }
    });
    // With no --seconds the run ends only when three messages have been listed.
    int rc = cli::RunCli({"monitor", "--in", "Box:out", "--no-time", "--count", "3"}, out, err);
    done = true;
    sender.join();
    ASSERT_EQ(rc, cli::kExitOk) << err.str();
    std::string sysexFirst =
        Listed({{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, {0xC2, 0x11}, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}});
    std::string programFirst = Listed({{0xC2, 0x11}, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, {0xC2, 0x11}});
    EXPECT_THAT(out.str(), ::testing::AnyOf(::testing::Eq(sysexFirst), ::testing::Eq(programFirst)));
}

TEST_F(CliMonitor, StopsAtTheTimeLimitAndSaysHowManyMessagesCame) {
    testing::JackFarOut far("Quiet Keys");
    std::ostringstream out, err;
    // Nothing is sent: a count that cannot be reached ends at the limit, as a failure.
    EXPECT_EQ(cli::RunCli({"monitor", "--in", "Quiet Keys:out", "--count", "2", "--seconds", "0.2"}, out, err),
              cli::kExitFailure);
    // The error text gives the count received, the count asked for and the limit.
    EXPECT_EQ(err.str(), "varnox-cli monitor: 0 of 2 messages arrived in 0.2 seconds\n");
    EXPECT_EQ(out.str(), "");
    // Without a count the time limit is simply the end of the listing.
    std::ostringstream out2, err2;
    EXPECT_EQ(cli::RunCli({"monitor", "--in", "Quiet Keys:out", "--seconds", "0.2"}, out2, err2), cli::kExitOk);
    EXPECT_EQ(err2.str(), "");
}

// What a command prints while the test reads it from another thread.
class SharedText : public std::streambuf {
public:
    // Copies under the lock, so the test thread reads a whole string while the monitor thread
    // writes.
    std::string Text() {
        std::lock_guard lock(mutex_);
        return text_;
    }

protected:
    // Single characters arrive here; EOF is answered without being stored.
    int overflow(int c) override {
        std::lock_guard lock(mutex_);
        if (c != EOF) text_.push_back(static_cast<char>(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::lock_guard lock(mutex_);
        text_.append(s, static_cast<std::size_t>(n));
        return n;
    }

private:
    std::mutex mutex_;
    std::string text_;
};

TEST_F(CliMonitor, AKilledServerEndsTheListingWithinTwoSecondsAndExitOne) {
    // Two ways in: the monitor opens the far end's port by name, or it offers its own virtual port
    // for the far end to join.
    for (const char* port : {"Doomed Keys:out", "virtual"}) {
        auto far = std::make_unique<testing::JackFarOut>("Doomed Keys");
        SharedText listed;
        std::ostream out(&listed);
        std::ostringstream err;
        // Runs the monitor on its own thread so this one can feed and then kill the server.
        auto monitor = std::async(std::launch::async, [&] {
            return cli::RunCli({"monitor", "--in", port, "--no-time"}, out, err);
        });
        if (std::string(port) == "virtual") {
            // The far end connects to the monitor's own port, as a patchbay would.
            for (int i = 0; i < 400 && std::system("jack_connect 'Doomed Keys:out' 'Varnox In:virtual' 2>/dev/null");
                 ++i)
                ::usleep(50000);
        }
        // Sends until anything at all is listed, proving the connection works before the kill.
        for (int i = 0; i < 1000 && listed.Text().empty(); ++i) {
            far->Send({0x90, 0x40, 0x7F});
            ::usleep(20000);
        }
        ASSERT_FALSE(listed.Text().empty()) << port;
        testing::JackServer::Instance().Kill();
        const auto killedAt = std::chrono::steady_clock::now();
        ASSERT_EQ(monitor.wait_for(std::chrono::seconds(10)), std::future_status::ready) << port;
        // 2500 ms leaves some margin over the two seconds the test name promises.
        EXPECT_LT(std::chrono::steady_clock::now() - killedAt, std::chrono::milliseconds(2500)) << port;
        EXPECT_EQ(monitor.get(), cli::kExitFailure) << port;
        EXPECT_THAT(err.str(), ::testing::StartsWith("varnox-cli monitor: the MIDI server went away after ")) << port;
        (void)far.release();  // a client of a killed server must not be closed (see JackFarEnd.h)
        // Restarted for the next port and for later tests.
        ASSERT_TRUE(testing::JackServer::Instance().Restart());
    }
}

TEST_F(CliMonitor, UnknownPortsAndBadArgumentsAreExplained) {
    testing::JackFarOut far("Real Keys");
    std::ostringstream out, err;
    // The name differs from the real port only in case and is not found; the error lists the
    // existing ports, each indented by two spaces.
    EXPECT_EQ(cli::RunCli({"monitor", "--in", "real keys:out", "--count", "1"}, out, err), cli::kExitFailure);
    EXPECT_THAT(err.str(), ::testing::HasSubstr("no input port named 'real keys:out'"));
    EXPECT_THAT(err.str(), ::testing::HasSubstr("  Real Keys:out\n"));
    EXPECT_EQ(out.str(), "");

    struct Case {
        cli::Args args;
        const char* why;
    };
    // Every case is a usage error; "2s" and "inf" are rejected like zero and negatives.
    const Case cases[] = {
        {{"monitor"}, "no input port"},
        {{"monitor", "--in"}, "--in needs a value"},
        {{"monitor", "--in", "x", "--count", "0"}, "positive number"},
        {{"monitor", "--in", "x", "--count", "-2"}, "positive number"},
        {{"monitor", "--in", "x", "--colour"}, "unknown argument"},
        {{"monitor", "--in", "x", "--seconds"}, "--seconds needs a value"},
        {{"monitor", "--in", "x", "--seconds", "0"}, "positive number"},
        {{"monitor", "--in", "x", "--seconds", "-1"}, "positive number"},
        {{"monitor", "--in", "x", "--seconds", "2s"}, "positive number"},
        {{"monitor", "--in", "x", "--seconds", "inf"}, "positive number"},
    };
    for (const Case& c : cases) {
        std::ostringstream o, e;
        EXPECT_EQ(cli::RunCli(c.args, o, e), cli::kExitUsage);
        EXPECT_THAT(e.str(), ::testing::HasSubstr(c.why));
    }
}

}  // namespace
}  // namespace varnox
