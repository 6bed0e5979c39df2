#include "document/Tokenizer.h"

#include <algorithm>

namespace varnox {

void Tokenizer::AdvanceTo(size_t position) {
    if (position > text_.size()) position = text_.size();
    line_ += static_cast<int>(std::count(text_.begin() + pos_, text_.begin() + position, '\n'));
    pos_ = position;
}

// The scans below work on local copies of the position: written through `this` the
// compiler would have to store it after every byte.
void Tokenizer::SkipSeparators() {
    size_t i = pos_;
    int lines = 0;
    while (i < text_.size() && IsSeparator(static_cast<unsigned char>(text_[i]))) {
        if (text_[i] == '\n') ++lines;
        ++i;
    }
    pos_ = i;
    line_ += lines;
}

size_t Tokenizer::WordEnd() const {
    size_t i = pos_;
    while (i < text_.size() && !IsSeparator(static_cast<unsigned char>(text_[i]))) ++i;
    return i;
}

bool Tokenizer::Next(Token& token) {
    SkipSeparators();
    while (pos_ + 1 < text_.size() && text_[pos_] == '/' && text_[pos_ + 1] == '/') {
        size_t end = text_.find_first_of("\r\n", pos_);
        AdvanceTo(end == std::string_view::npos ? text_.size() : end);
        SkipSeparators();
    }
    // After a block comment no line comment is looked for again: a following // is a token.
    while (pos_ + 1 < text_.size() && text_[pos_] == '/' && text_[pos_ + 1] == '*') {
        // Searching from the opening '/' makes "/*/" a complete comment.
        size_t close = text_.find("*/", pos_ + 1);
        if (close == std::string_view::npos) unclosedComment_ = pos_;
        AdvanceTo(close == std::string_view::npos ? text_.size() : close + 2);
        SkipSeparators();
    }
    if (pos_ >= text_.size()) return false;

    token.start = pos_;
    token.line = line_;
    if (text_[pos_] == '"') {
        size_t close = text_.find('"', pos_ + 1);
        AdvanceTo(close == std::string_view::npos ? text_.size() : close + 1);
    } else {
        // A line feed is a separator, so a plain word has none to count.
        pos_ = WordEnd();
    }
    token.raw = text_.substr(token.start, pos_ - token.start);
    return true;
}

std::string_view QuotedValue(std::string_view raw) {
    if (raw.size() < 2) return {};
    return raw.substr(1, raw.size() - 2);
}

}  // namespace varnox
