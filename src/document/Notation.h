#pragma once
// The value notations of a mixer script. Each reader takes the leading characters of a text
// and stops at the first one that does not fit; nothing readable gives 0. Results beyond the
// 32-bit range saturate.
#include <cstddef>
#include <string_view>

namespace varnox {

// Optional sign, then decimal digits: "64" 64, "-5" -5, "12px" 12, ".5" 0.
int ReadDecimal(std::string_view text);

// Optional sign, optional 0x prefix, hexadecimal digits of either case: "7F" 127, "f7" 247.
int ReadHex(std::string_view text);

// A reading with the number of leading characters it took (a sign alone counts).
struct NumberRead {
    int value = 0;
    size_t length = 0;
};
NumberRead ScanDecimal(std::string_view text);
NumberRead ScanHex(std::string_view text);

// Decimal real with optional sign, fraction and exponent; the point is the decimal mark.
double ReadReal(std::string_view text);

}  // namespace varnox
