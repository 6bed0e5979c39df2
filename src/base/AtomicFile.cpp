/*
 * Writes a file by creating a unique temporary next to the target, writing and flushing it, and
 * then renaming it over the target. Any failing step removes the temporary and returns a readable
 * reason: a strerror text or the filesystem message. WriteAll can be made to fail at a set byte
 * count through SetAtomicWriteFailureAfter, which sets the file-wide g_failAfter that WriteAll
 * checks on each pass.
 */
#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>

namespace varnox {

namespace {

// A negative value turns the injected failure off.
long long g_failAfter = -1;

std::string ReasonOf(int code) { return std::strerror(code); }

int FlushToDisk(int fd) {
#ifdef _WIN32
    return ::_commit(fd);
#else
    return ::fsync(fd);
#endif
}

// Loops because write may take fewer bytes than asked, and retries on EINTR. For example, with
// g_failAfter at 10 and 25 bytes to write, the first chunk is capped at 10; then done reaches 10
// and EIO is returned.
bool WriteAll(int fd, std::string_view bytes, int& code) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = bytes.size() - done;
        if (g_failAfter >= 0) {
            if (static_cast<long long>(done) >= g_failAfter) {
                code = EIO;
                return false;
            }
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(g_failAfter) - done);
        }
        ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            code = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void SetAtomicWriteFailureAfter(long long bytes) { g_failAfter = bytes; }

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::string tmpl = path.string() + ".tmpXXXXXX";
    // mkstemp fills in the XXXXXX in place, so tmpl then names the created file, which sits in the
    // target's own folder.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return {false, ReasonOf(errno)};
    int code = 0;
    bool ok = WriteAll(fd, bytes, code);
    if (ok && FlushToDisk(fd) != 0) {
        ok = false;
        code = errno;
    }
#ifndef _WIN32
    // mkstemp creates 0600; written files should look like any other the user saves.
    mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(fd, 0666 & ~mask);
#endif
    // close is called even after a failure, but its error replaces code only when nothing failed
    // before.
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        std::remove(tmpl.c_str());
        return {false, ReasonOf(code)};
    }
    // std::filesystem::rename replaces an existing file on Windows too, where std::rename fails.
    std::error_code renamed;
    std::filesystem::rename(tmpl, path, renamed);
    if (renamed) {
        std::remove(tmpl.c_str());
        return {false, renamed.message()};
    }
    return {true, {}};
}

}  // namespace varnox
