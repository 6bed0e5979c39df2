#pragma once
// The characters of one monitor line. A line as wide as the listing's usual lines lives
// inside the line record itself and only longer ones take memory of their own, so listing
// a million messages makes no million allocations and keeps the lines close together.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace varnox {

class LineChars {
public:
    // Characters held inside the record; a longer line keeps them on the heap.
    static constexpr std::size_t kInlineChars = 48;

    LineChars() noexcept = default;
    LineChars(std::string_view text) { Store(text); }                          // NOLINT: lines are made from text
    LineChars(const char* text) : LineChars(std::string_view(text)) {}         // NOLINT
    LineChars(const std::string& text) : LineChars(std::string_view(text)) {}  // NOLINT
    LineChars(const LineChars& other) { Store(other.view()); }
    LineChars(LineChars&& other) noexcept { Take(other); }
    LineChars& operator=(const LineChars& other);
    LineChars& operator=(LineChars&& other) noexcept;
    LineChars& operator=(std::string_view text);
    LineChars& operator=(const char* text) { return *this = std::string_view(text); }
    LineChars& operator=(const std::string& text) { return *this = std::string_view(text); }
    ~LineChars() { Release(); }

    const char* data() const { return OnHeap() ? HeapPointer() : bytes_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* begin() const { return data(); }
    const char* end() const { return data() + size_; }
    char operator[](std::size_t i) const { return data()[i]; }

    std::string_view view() const { return {data(), size_}; }
    operator std::string_view() const { return view(); }  // NOLINT: reads like text
    operator std::string() const { return str(); }        // NOLINT
    std::string str() const { return std::string(view()); }

    LineChars& operator+=(std::string_view more);

    friend bool operator==(const LineChars& a, std::string_view b) { return a.view() == b; }

private:
    bool OnHeap() const { return size_ > kInlineChars; }
    char* HeapPointer() const {
        char* p = nullptr;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    void Store(std::string_view text);
    void Take(LineChars& other) noexcept {
        size_ = other.size_;
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.size_ = 0;  // the heap characters, if any, now belong to this line
    }
    void Release() noexcept {
        if (OnHeap()) delete[] HeapPointer();
        size_ = 0;
    }

    std::uint32_t size_ = 0;
    // The characters, or (for a longer line) the pointer to them in the first bytes.
    char bytes_[kInlineChars];
};

std::ostream& operator<<(std::ostream& out, const LineChars& chars);

}  // namespace varnox
