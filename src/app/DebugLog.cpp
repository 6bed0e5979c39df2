/*
 * Appends text to the debug log, opening the file on each call and closing it afterwards, so no
 * handle stays open between entries.
 */
#include "app/DebugLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace varnox {

void WriteDebugLog(const std::filesystem::path& debugLogPath, bool debugOn, std::string_view text) {
    if (!debugOn || text.empty()) return;
    int fd = ::open(debugLogPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write cut short by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written, or any other error, stops the loop and drops the rest of the text.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace varnox
