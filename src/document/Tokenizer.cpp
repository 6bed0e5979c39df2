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
    size_t i = pos_;
    while (i < text_.size() && IsSeparator(static_cast<unsigned char>(text_[i]))) ++i;
    advanceTo(i);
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

    size_t end;
    if (text_[pos_] == '"') {
        size_t close = text_.find('"', pos_ + 1);
        end = close == std::string_view::npos ? text_.size() : close + 1;
    } else {
        end = pos_;
        while (end < text_.size() && !IsSeparator(static_cast<unsigned char>(text_[end]))) ++end;
    }
    token.raw = text_.substr(pos_, end - pos_);
    token.start = pos_;
    token.line = line_;
    advanceTo(end);
    return true;
}

std::string_view QuotedValue(std::string_view raw) {
    if (raw.size() < 2) return {};
    return raw.substr(1, raw.size() - 2);
}

}  // namespace varnox
