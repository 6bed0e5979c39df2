#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "monitor/LineChars.h"

namespace varnox {
namespace {

// Lengths around the point where a line moves from inside the record to the heap.
const std::vector<std::size_t> kLengths = {
    0, 1, LineChars::kInlineChars - 1, LineChars::kInlineChars, LineChars::kInlineChars + 1, 1000};

std::string Text(std::size_t length, char first = 'a') {
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(first + i % 26);
    return text;
}

TEST(LineChars, KeepsEveryLengthThroughCopyMoveAndAssignment) {
    for (std::size_t length : kLengths) {
        const std::string text = Text(length);
        LineChars line(text);
        EXPECT_EQ(line, text);
        EXPECT_EQ(line.size(), length);

        LineChars copy(line);
        LineChars moved(std::move(line));
        EXPECT_EQ(copy, text);
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(line.empty());  // NOLINT: a moved-from line is empty

        for (std::size_t other : kLengths) {  // from every length to every other
            LineChars target(Text(other, 'A'));
            target = copy;
            EXPECT_EQ(target, text) << length << " over " << other;
            LineChars taken(Text(other, 'A'));
            taken = LineChars(text);
            EXPECT_EQ(taken, text) << length << " over " << other;
        }
    }
}

TEST(LineChars, AssignsFromItsOwnCharacters) {
    for (std::size_t length : kLengths) {
        const std::string text = Text(length);
        LineChars line(text);
        line = line.view().substr(length / 2);
        EXPECT_EQ(line, text.substr(length / 2));
        LineChars self(text);
        const LineChars& same = self;  // through a reference, as a self-assignment comes in real code
        self = same;
        EXPECT_EQ(self, text);
    }
}

TEST(LineChars, AppendsAcrossTheInlineLimit) {
    LineChars line("abc");
    line += Text(LineChars::kInlineChars);
    EXPECT_EQ(line, "abc" + Text(LineChars::kInlineChars));
    line += line;
    EXPECT_EQ(line.size(), 2 * (3 + LineChars::kInlineChars));
    line = "x";
    EXPECT_EQ(line, "x");
}

}  // namespace
}  // namespace varnox
