/*
 * Checks NumberText, which turns a value into digits or into a label from a lookup table, together
 * with TableLookup, IndexText and the copying of NumberLabel. Tables are strings of entries, each
 * a key number optionally followed by a label, built here with Num and Label. When rangeLo is
 * negative, positive values get a plus sign while zero and negative values get none. A label whose
 * key matches the whole number replaces the digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "view/NumberText.h"

namespace varnox {
namespace {

// A table as the reader stores it: numbers after byte 3, labels between bytes 4 and 5.
std::string Num(int n) { return std::string("\x03").append(std::to_string(n)); }
std::string Label(const std::string& s) { return "\x04" + s + "\x05"; }

struct NumberCase {
    const char* name;
    int number;
    int rangeLo;
    std::string table;
    std::string expected;
};

class NumberTextCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextCases, ShowsDigitsOrTheTableLabel) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(NumberText(c.number, c.rangeLo, c.table).text(), c.expected);
}

const std::string kOffOn = Num(0) + Label("Off") + Num(1) + Label("On");
const std::string kLowOnly = Num(0) + Num(1) + Label("Low");

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextCases,
    ::testing::Values(NumberCase{"plain", 64, 0, "", "64"}, NumberCase{"bipolar_positive_gets_plus", 5, -64, "", "+5"},
                      NumberCase{"bipolar_zero", 0, -64, "", "0"}, NumberCase{"bipolar_negative", -5, -64, "", "-5"},
                      NumberCase{"unipolar_no_plus", 5, 0, "", "5"}, NumberCase{"label_off", 0, 0, kOffOn, "Off"},
                      NumberCase{"label_on", 1, 0, kOffOn, "On"}, NumberCase{"not_in_table", 2, 0, kOffOn, "2"},
                      NumberCase{"number_without_label", 0, 0, kLowOnly, "0"},
                      NumberCase{"number_before_label", 1, 0, kLowOnly, "Low"},
                      NumberCase{"ten_is_not_one", 10, 0, kOffOn, "10"},
                      NumberCase{"negative_key", -3, -64, Num(-3) + Label("Min"), "Min"},
                      NumberCase{"plus_sign_not_part_of_key", 3, -64, Num(3) + Label("Three"), "Three"},
                      NumberCase{"empty_label", 7, 0, Num(7) + Label(""), ""},
                      NumberCase{"label_without_end", 7, 0,
                                 Num(7) + "\x04"
                                          "Open",
                                 "Open"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableLookup, LeavesTheTextWhenTheTableHasNoLabel) {
    std::string_view text = "keep";
    // When the table has no label for the value, the text passed in is left as it was.
    TableLookup("", 0, text);
    EXPECT_EQ(text, "keep");
    TableLookup(Num(0), 0, text);
    EXPECT_EQ(text, "keep");
}

TEST(IndexText, LooksTheIndexUpWithoutSign) {
    EXPECT_EQ(IndexText(2, Num(2) + Label("Saw")).text(), "Saw");
    // IndexText adds no sign, and without a table it falls back to the digits.
    EXPECT_EQ(IndexText(3, "").text(), "3");
}

TEST(NumberLabel, SurvivesCopying) {
    NumberLabel a = NumberText(123456, 0, "");
    NumberLabel b = a;
    // Changing a's digits after the copy leaves b's text unchanged, so the copy holds its own
    // digits.
    a.digits[0] = 'x';
    EXPECT_EQ(b.text(), "123456");
}

}  // namespace
}  // namespace varnox
