#include "cli/InputFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace varnox::cli {

bool ReadInputFile(const std::string& path, std::string& bytes, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::filesystem::exists(path, ec) ? "it cannot be opened" : "no such file";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        why = "reading failed";
        return false;
    }
    bytes = std::move(buffer).str();
    return true;
}

}  // namespace varnox::cli
