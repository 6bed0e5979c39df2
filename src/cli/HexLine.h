#pragma once
// The form varnox-cli prints messages in: bytes as two upper-case hexadecimal digits
// separated by blanks, one message per line.
#include <cstddef>
#include <cstdint>
#include <string>

namespace varnox::cli {

// Appends the bytes and a line feed to `text`.
void AppendHexLine(const uint8_t* bytes, size_t length, std::string& text);

}  // namespace varnox::cli
