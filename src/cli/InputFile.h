#pragma once
// Reading a command's input file whole, with a reason the user understands when it fails.
#include <string>

namespace varnox::cli {

// On failure returns false with `why` set ("no such file", "it is a folder", or the
// system's reason).
bool ReadInputFile(const std::string& path, std::string& bytes, std::string& why);

}  // namespace varnox::cli
