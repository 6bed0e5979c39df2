/*
 * Reads or opens a command's input file. On failure, the system's message is replaced with "it is
 * a folder" or "no such file" where the path shows one of those cases.
 */
#include "cli/InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/FileBytes.h"

namespace varnox::cli {

namespace {

// The two usual mistakes get plain words; anything else keeps the system's reason.
std::string Reason(const std::string& path, const std::string& systemReason) {
    std::error_code ec;
    // The folder test comes first because a folder also exists. A failed query makes both tests
    // false, so it reads as "no such file".
    if (std::filesystem::is_directory(path, ec)) return "it is a folder";
    if (!std::filesystem::exists(path, ec)) return "no such file";
    return systemReason;
}

}  // namespace

bool ReadInputFile(const std::string& path, std::string& bytes, std::string& why) {
    FileBytes file = ReadWholeFile(path);
    if (!file.ok) {
        why = Reason(path, file.error);
        return false;
    }
    bytes = std::move(file.bytes);
    return true;
}

bool OpenInputFile(const std::string& path, std::ifstream& in, std::string& why) {
    std::error_code ec;
    // errno is cleared first so that a value left by earlier calls is not reported. A folder is
    // never opened, so its reason always comes from Reason.
    errno = 0;
    if (!std::filesystem::is_directory(path, ec)) {
        in.open(path, std::ios::binary);
        if (in) return true;
    }
    why = Reason(path, errno != 0 ? std::strerror(errno) : "cannot be opened");
    return false;
}

}  // namespace varnox::cli
