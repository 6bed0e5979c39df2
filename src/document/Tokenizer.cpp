#include "document/Tokenizer.h"

namespace varnox {

void Tokenizer::advanceTo(size_t position) {
    if (position > text_.size()) position = text_.size();
    for (size_t i = pos_; i < position; ++i) {
        if (text_[i] == '\n') ++line_;
    }
    pos_ = position;
}

void Tokenizer::skipSeparators() {
    while (pos_ < text_.size() && IsSeparator(static_cast<unsigned char>(text_[pos_]))) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
}

bool Tokenizer::next(Token& token) {
    skipSeparators();
    while (pos_ + 1 < text_.size() && text_[pos_] == '/' && text_[pos_ + 1] == '/') {
        size_t end = text_.find_first_of("\r\n", pos_);
        advanceTo(end == std::string_view::npos ? text_.size() : end);
        skipSeparators();
    }
    // After a block comment no line comment is looked for again: a following // is a token.
    while (pos_ + 1 < text_.size() && text_[pos_] == '/' && text_[pos_ + 1] == '*') {
        // Searching from the opening '/' makes "/*/" a complete comment.
        size_t close = text_.find("*/", pos_ + 1);
        advanceTo(close == std::string_view::npos ? text_.size() : close + 2);
        skipSeparators();
    }
    if (pos_ >= text_.size()) return false;

    token.start = pos_;
    token.line = line_;
    if (text_[pos_] == '"') {
        size_t close = text_.find('"', pos_ + 1);
        advanceTo(close == std::string_view::npos ? text_.size() : close + 1);
    } else {
        // A line feed is a separator, so a plain word has none to count.
        while (pos_ < text_.size() && !IsSeparator(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    token.raw = text_.substr(token.start, pos_ - token.start);
    return true;
}

std::string_view QuotedValue(std::string_view raw) {
    if (raw.size() < 2) return {};
    return raw.substr(1, raw.size() - 2);
}

}  // namespace varnox
