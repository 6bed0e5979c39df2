#include "monitor/LineChars.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace varnox {

// Makes the line hold text. text may point into this line's own characters: the new
// characters are in place before the old ones are let go.
void LineChars::Store(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("line too long");
    char* old = OnHeap() ? HeapPointer() : nullptr;
    if (text.size() <= kInlineChars) {
        if (!text.empty()) std::memmove(bytes_, text.data(), text.size());  // an empty view may have no data
    } else {
        char* heap = new char[text.size()];
        std::memcpy(heap, text.data(), text.size());
        std::memcpy(bytes_, &heap, sizeof heap);
    }
    size_ = static_cast<std::uint32_t>(text.size());
    delete[] old;
}

LineChars& LineChars::operator=(const LineChars& other) {
    if (this != &other) Store(other.view());
    return *this;
}

LineChars& LineChars::operator=(LineChars&& other) noexcept {
    if (this != &other) {
        Release();
        Take(other);
    }
    return *this;
}

LineChars& LineChars::operator=(std::string_view text) {
    Store(text);
    return *this;
}

LineChars& LineChars::operator+=(std::string_view more) {
    std::string joined;
    joined.reserve(size_ + more.size());
    joined.append(view()).append(more);
    Store(joined);
    return *this;
}

std::ostream& operator<<(std::ostream& out, const LineChars& chars) { return out << chars.view(); }

}  // namespace varnox
