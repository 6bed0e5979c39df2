#pragma once
// A growable array of trivially copyable values that keeps its first `InlineCapacity`
// values inside itself and moves to the heap only when it grows past them. Message
// templates are mostly a handful of bytes long, so their per-entry arrays and assembly
// buffer then cost no allocation to make or to free, and a template stays small enough
// that a large mixer's templates share few cache lines. It offers the subset of
// std::vector the templates use, with the same meaning.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace varnox {

template <typename T, std::size_t InlineCapacity>
class InlineArray {
    static_assert(std::is_trivially_copyable_v<T>, "values are copied as plain bytes");
    static_assert(InlineCapacity > 0 && InlineCapacity < UINT32_MAX);

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    InlineArray() = default;
    InlineArray(const InlineArray& other) { CopyFrom(other); }
    InlineArray(InlineArray&& other) noexcept { TakeFrom(other); }
    InlineArray& operator=(const InlineArray& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    InlineArray& operator=(InlineArray&& other) noexcept {
        if (this != &other) TakeFrom(other);
        return *this;
    }
    ~InlineArray() = default;

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Once the values have outgrown the inside, all of them live on the heap.
    T* data() { return heap_ ? heap_.get() : inline_.data(); }
    const T* data() const { return heap_ ? heap_.get() : inline_.data(); }

    T& operator[](size_type index) { return data()[index]; }
    const T& operator[](size_type index) const { return data()[index]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }

    void reserve(size_type capacity) {
        if (capacity > Capacity()) Grow(capacity);
    }

    void push_back(const T& value) {
        if (size_ == Capacity()) Grow(std::max<size_type>(Capacity() * 2, InlineCapacity * 2));
        data()[size_++] = value;
    }

    void assign(size_type count, const T& value) {
        size_ = 0;
        reserve(count);
        std::fill(data(), data() + count, value);
        size_ = static_cast<uint32_t>(count);
    }

    void clear() { size_ = 0; }

    // A copy as a std::vector, for callers that keep the values apart from the template.
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const InlineArray& a, const InlineArray& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const InlineArray& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    size_type Capacity() const { return heap_ ? heapCapacity_ : InlineCapacity; }

    void Grow(size_type capacity) {
        std::unique_ptr<T[]> bigger(new T[capacity]);
        std::copy(begin(), end(), bigger.get());
        heap_ = std::move(bigger);
        heapCapacity_ = static_cast<uint32_t>(capacity);
    }

    void CopyFrom(const InlineArray& other) {
        size_ = 0;
        reserve(other.size_);
        std::copy(other.begin(), other.end(), data());
        size_ = other.size_;
    }

    void TakeFrom(InlineArray& other) {
        heap_ = std::move(other.heap_);
        heapCapacity_ = other.heapCapacity_;
        size_ = other.size_;
        if (!heap_) std::copy(other.inline_.begin(), other.inline_.begin() + size_, inline_.begin());
        other.heapCapacity_ = 0;
        other.size_ = 0;
    }

    std::unique_ptr<T[]> heap_;
    uint32_t size_ = 0;
    uint32_t heapCapacity_ = 0;
    std::array<T, InlineCapacity> inline_{};
};

}  // namespace varnox
