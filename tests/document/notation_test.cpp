/*
 * Pins down the low-level readers the script reader builds on: integers in decimal and
 * hexadecimal, reals, keyword lookup and colour names.
 */
#include <gtest/gtest.h>

#include "document/Keywords.h"
#include "document/Notation.h"

namespace varnox {
namespace {

TEST(Notation, DecimalAndHexadecimalStopAtTheFirstMisfit) {
    struct Case {
        const char* text;
        int decimal;
        int hex;
    };
    // Both integer readers stop at the first character they cannot use and saturate at the int
    // limits: `7Fh` is 7 in decimal but 127 in hex, and `0x1A` is 0 in decimal but 26 in hex.
    const Case cases[] = {
        {"64", 64, 0x64},
        {"-5", -5, -5},
        {"12px", 12, 0x12},
        {".5", 0, 0},
        {"7F", 7, 127},
        {"7Fh", 7, 127},
        {"f7", 0, 247},
        {"0x1A", 0, 0x1A},
        {"+3", 3, 3},
        {"", 0, 0},
        {"-", 0, 0},
        {"B0[CHN]", 0, 0xB0},
        {"99999999999999999999", 2147483647, 2147483647},
        {"-99999999999999999999", -2147483647 - 1, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDecimal(c.text), c.decimal) << c.text;
        EXPECT_EQ(ReadHex(c.text), c.hex) << c.text;
    }
}

TEST(Notation, RealsTakeSignFractionAndExponent) {
    // A trailing non-digit ends a real, an exponent without digits is ignored, `inf` reads 0, and
    // exponents beyond double range go to 0 or past 1e300.
    EXPECT_DOUBLE_EQ(ReadReal("0.5"), 0.5);
    EXPECT_DOUBLE_EQ(ReadReal("1e-1"), 0.1);
    EXPECT_DOUBLE_EQ(ReadReal("-.25"), -0.25);
    EXPECT_DOUBLE_EQ(ReadReal("+2x"), 2.0);
    EXPECT_DOUBLE_EQ(ReadReal("3e"), 3.0);
    EXPECT_DOUBLE_EQ(ReadReal("."), 0.0);
    EXPECT_DOUBLE_EQ(ReadReal("inf"), 0.0);
    EXPECT_DOUBLE_EQ(ReadReal("1e-999"), 0.0);
    EXPECT_GT(ReadReal("1e999"), 1e300);
}

TEST(Keywords, LookupIsExactExceptForPrefixWords) {
    // Lookup is exact except that nibble and rolandcrc take any digits after them; xasis and ofs
    // are accepted spellings of XAxis and Offset, and an unknown colour name gives -1.
    EXPECT_EQ(LookupKeyword("fader:"), Keyword::FaderHead);
    EXPECT_EQ(LookupKeyword("var"), Keyword::VarHead);
    EXPECT_EQ(LookupKeyword("xasis"), Keyword::XAxis);
    EXPECT_EQ(LookupKeyword("ofs"), Keyword::Offset);
    EXPECT_EQ(LookupKeyword("nibble2"), Keyword::Nibble);
    EXPECT_EQ(LookupKeyword("rolandcrc12345678901234567890"), Keyword::RolandCrc);
    EXPECT_EQ(LookupKeyword("faders"), Keyword::None);
    EXPECT_EQ(LookupKeyword("dkgray"), Keyword::ColourName);
    EXPECT_EQ(ColourByName("dkgray"), ColourByName("gray"));
    EXPECT_EQ(ColourByName("orange"), 0x0080FF);
    EXPECT_EQ(ColourByName("purple"), -1);
}

}  // namespace
}  // namespace varnox
