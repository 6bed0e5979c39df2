#include "document/Notation.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace varnox {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int Saturate(bool negative, int64_t magnitude) {
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Magnitudes stop growing once they are far beyond the 32-bit range, so long digit runs
// cannot overflow the accumulator.
constexpr int64_t kMagnitudeCap = int64_t{1} << 40;

}  // namespace

NumberRead ScanDecimal(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (magnitude < kMagnitudeCap) magnitude = magnitude * 10 + (text[i] - '0');
    }
    return {Saturate(negative, magnitude), i};
}

int ReadDecimal(std::string_view text) { return ScanDecimal(text).value; }

NumberRead ScanHex(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
        HexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    int64_t magnitude = 0;
    for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
        if (magnitude < kMagnitudeCap) magnitude = magnitude * 16 + HexDigit(text[i]);
    }
    return {Saturate(negative, magnitude), i};
}

int ReadHex(std::string_view text) { return ScanHex(text).value; }

double ReadReal(std::string_view text) {
    // Take the longest prefix of the form [sign] digits [. digits] [e [sign] digits] and let
    // from_chars convert exactly that (it would also accept "inf" and "nan", which a script
    // number never means).
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t start = i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            end = j;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone then: an exponent below zero means a value too
        // small to hold, any other a value too large.
        const std::string_view number = text.substr(start, end - start);
        const size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    return negative ? -value : value;
}

}  // namespace varnox
