/*
 * Appends bytes as upper-case hex pairs separated by single blanks, then a line feed: {0xF0, 0x7E}
 * gives "F0 7E\n".
 */
#include "cli/HexLine.h"

namespace varnox::cli {

void AppendHexLine(const uint8_t* bytes, size_t length, std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < length; ++i) {
        if (i) text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    text += '\n';
}

}  // namespace varnox::cli
