/*
 * Checks how Tokenizer cuts script text into raw tokens with line numbers, and how QuotedValue
 * strips quotes. Tokens calls Next until it returns false, collecting each token's raw text and,
 * when asked, its line. Outside quotes, separators include whitespace, nul and high bytes.
 * Comments are recognised only where a token starts. A quote opens a text only at a token start,
 * and that text may span lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/Tokenizer.h"

namespace varnox {
namespace {

std::vector<std::string> Tokens(std::string_view text, std::vector<int>* lines = nullptr) {
    std::vector<std::string> result;
    Tokenizer tokenizer(text);
    Token token;
    // Next refills the same Token on each call and returns false once the text is used up.
    while (tokenizer.Next(token)) {
        result.emplace_back(token.raw);
        if (lines) lines->push_back(token.line);
    }
    return result;
}

using Strings = std::vector<std::string>;

struct CutCase {
    const char* name;
    std::string text;
    Strings tokens;
};

TEST(Tokenizer, CutsTokensCommentsAndQuotes) {
    // Less obvious cases: a `//` just after a block comment is a token rather than a comment, and
    // a lone `/` at the end is kept as a token.
    const CutCase cases[] = {
        {"plain words", "fader: 10 20", {"fader:", "10", "20"}},
        {"no spaces around a comment", "fader:/*x*/knob:", {"fader:/*x*/knob:"}},
        {"line comment skips the line", "// fader\nknob", {"knob"}},
        {"line comment after a block comment is a token", "/* a */ // fader\n", {"//", "fader"}},
        {"slash star slash is a whole comment", "/*/ fader", {"fader"}},
        {"unterminated block comment", "knob /* fader", {"knob"}},
        {"comment only where a token starts", "abc//x def", {"abc//x", "def"}},
        {"quoted text spans lines", "\"a b\r\nc\" x", {"\"a b\r\nc\"", "x"}},
        {"unterminated quote runs to the end", "x \"abc def", {"x", "\"abc def"}},
        {"high byte separates",
         std::string("ab\xE9"
                     "cd"),
         {"ab", "cd"}},
        {"high byte kept inside quotes", std::string("\"\xE9t\xE9\""), {std::string("\"\xE9t\xE9\"")}},
        {"nul bytes are separators", std::string("a\0b", 3), {"a", "b"}},
        {"quote inside a word does not start a text", "ab\"cd ef\"", {"ab\"cd", "ef\""}},
        {"empty text", "", {}},
        {"only separators and comments", "  // x\n /* y */ ", {}},
        {"lone slash at the end", "/", {"/"}},
    };
    for (const CutCase& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.name;
}

TEST(Tokenizer, LineNumbersCountLineFeedsOnly) {
    std::vector<int> lines;
    Tokens("a\nb\r\nc\rd \"x\ny\" e", &lines);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 3, 3, 4}));
}

TEST(Tokenizer, LineNumbersCountTheLinesOfComments) {
    std::vector<int> lines;
    // Line feeds consumed by comments still count. b follows three, one ending the line comment
    // and two inside the block comment, and c follows three more.
    Tokens("a // one\n/* two\nthree\n*/ b\n\n// four\n c", &lines);
    EXPECT_EQ(lines, (std::vector<int>{1, 4, 7}));
}

TEST(Tokenizer, QuotedValueDropsQuotesOrTheLastByte) {
    EXPECT_EQ(QuotedValue("\"Volume\""), "Volume");
    EXPECT_EQ(QuotedValue("\"abc"), "ab");  // no closing quote: the rest less its last byte
    // A lone quote leaves nothing after it, giving an empty string.
    EXPECT_EQ(QuotedValue("\""), "");
    EXPECT_EQ(QuotedValue("\"\""), "");
}

}  // namespace
}  // namespace varnox
