#pragma once
// Reading a command's input file, whole or as a stream, with a reason the user understands
// when it fails.
#include <fstream>
#include <string>

namespace varnox::cli {

// On failure returns false with `why` set ("no such file", "it is a folder", or the
// system's reason).
bool ReadInputFile(const std::string& path, std::string& bytes, std::string& why);

// Opens the file for reading as it goes; fails for the same reasons, with the same words.
bool OpenInputFile(const std::string& path, std::ifstream& in, std::string& why);

}  // namespace varnox::cli
