#include "cli/InputFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/FileBytes.h"

namespace varnox::cli {

bool ReadInputFile(const std::string& path, std::string& bytes, std::string& why) {
    FileBytes file = ReadWholeFile(path);
    if (!file.ok) {
        // The two usual mistakes get plain words; anything else keeps the system's reason.
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec))
            why = "it is a folder";
        else if (!std::filesystem::exists(path, ec))
            why = "no such file";
        else
            why = file.error;
        return false;
    }
    bytes = std::move(file.bytes);
    return true;
}

}  // namespace varnox::cli
