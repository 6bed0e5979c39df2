#pragma once
// The texts of number displays: a slot's output as digits, or the label a value table
// gives it.
#include <string_view>

namespace varnox {

// The digits of a number, or the table's label for it (a view into the table).
struct NumberLabel {
    char digits[16] = {};
    size_t length = 0;
    bool labelled = false;
    std::string_view label;
    std::string_view text() const { return labelled ? label : std::string_view(digits, length); }
};

// Replaces text by the label that table gives n, when it gives one: the table holds each
// number as the byte 3 and its digits, each label as the byte 4, its characters and the
// byte 5; a number written directly before a label has that label.
void TableLookup(std::string_view table, int n, std::string_view& text);

// "%i" of number, "%+i" when the control's range reaches below zero and the number is
// positive; then looked up in table.
NumberLabel NumberText(int number, int rangeLo, std::string_view table);

// "%i" of number looked up in table (select lists show their selected entry so).
NumberLabel IndexText(int number, std::string_view table);

}  // namespace varnox
