#pragma once
// Cuts a mixer script into tokens: runs of bytes between separators, quoted texts, with
// line comments (//) and block comments (/* */) skipped where a token would start.
#include <cstddef>
#include <string_view>

namespace varnox {

struct Token {
    std::string_view raw;  // the bytes of the token, case kept (quotes included)
    size_t start = 0;      // offset in the script, from 0
    int line = 0;          // 1 + line feeds before the token
};

// A byte is a separator when, taken as a signed 8-bit number, it is at most 32: the bytes
// 0..32 and every byte 128..255.
inline bool IsSeparator(unsigned char byte) { return byte <= 32 || byte >= 128; }

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    // The next token; false at the end of the text.
    bool Next(Token& token);

    // Where a block comment without its closing */ begins; npos when there is none.
    size_t unclosedComment() const { return unclosedComment_; }

private:
    void SkipSeparators();
    size_t WordEnd() const;           // the end of the plain word at the position
    void AdvanceTo(size_t position);  // moves on, counting line feeds

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    size_t unclosedComment_ = std::string_view::npos;
};

// The value of a quoted token: the bytes between the quotes. When the closing quote is
// missing the token runs to the end of the text and its value drops the last byte.
std::string_view QuotedValue(std::string_view raw);

}  // namespace varnox
