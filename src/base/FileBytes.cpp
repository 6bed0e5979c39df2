#include "base/FileBytes.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <system_error>

namespace varnox {
namespace {

// Reads `in` to its end straight into `bytes`: in one piece when the file's size is known,
// then in chunks for whatever it has beyond that (a file that grew, or one with no size).
bool ReadToEnd(std::istream& in, std::uintmax_t expectedSize, std::string& bytes) {
    constexpr std::uintmax_t kNoSize = static_cast<std::uintmax_t>(-1);
    if (expectedSize != kNoSize && expectedSize > 0 && expectedSize < bytes.max_size()) {
        bytes.resize(static_cast<size_t>(expectedSize));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    char chunk[16384];
    while (in) {
        in.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
    }
    return !in.bad();
}

}  // namespace

FileBytes ReadWholeFile(const std::string& path) {
    FileBytes result;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        result.error = std::strerror(EISDIR);
        return result;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = errno != 0 ? std::strerror(errno) : "cannot be opened";
        return result;
    }
    if (!ReadToEnd(in, size, result.bytes)) {
        result.error = errno != 0 ? std::strerror(errno) : "read error";
        result.bytes.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace varnox
