#pragma once
// A table of records that never move once appended. Records live in blocks of about 32 KiB,
// constructed in place one after another: references and pointers to a record stay valid
// while the table grows (records refer to each other by plain pointers), a large mixer costs
// one allocation per block rather than one per record, and a pass over the table walks
// memory in order. It offers the subset of std::deque the document uses, with the same
// meaning; records are only ever appended, and the table is emptied all at once.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace varnox {

template <typename T>
class StableTable {
    static constexpr std::size_t kBlockBytes = 32 * 1024;

public:
    // Records per block: as many as fit in kBlockBytes, at least one.
    static constexpr std::size_t kPerBlock = std::max<std::size_t>(1, kBlockBytes / sizeof(T));

    template <bool IsConst>
    class Iterator {
        using Table = std::conditional_t<IsConst, const StableTable, StableTable>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<IsConst, const T*, T*>;
        using reference = std::conditional_t<IsConst, const T&, T&>;

        Iterator() = default;
        Iterator(Table* table, std::size_t index) : table_(table), index_(index) {}
        // A mutable iterator converts to a const one.
        operator Iterator<true>() const { return Iterator<true>(table_, index_); }

        reference operator*() const { return (*table_)[index_]; }
        pointer operator->() const { return &(*table_)[index_]; }
        reference operator[](difference_type n) const { return (*table_)[Shifted(n)]; }

        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        Iterator& operator--() {
            --index_;
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --index_;
            return before;
        }
        Iterator& operator+=(difference_type n) {
            index_ = Shifted(n);
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

    private:
        std::size_t Shifted(difference_type n) const {
            return static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
        }

        Table* table_ = nullptr;
        std::size_t index_ = 0;
    };

    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    StableTable() = default;
    StableTable(const StableTable&) = delete;
    StableTable& operator=(const StableTable&) = delete;
    StableTable(StableTable&& other) noexcept
        : blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0)) {}
    StableTable& operator=(StableTable&& other) noexcept {
        if (this != &other) {
            clear();
            blocks_ = std::move(other.blocks_);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~StableTable() { clear(); }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](size_type index) { return blocks_[index / kPerBlock].get()[index % kPerBlock]; }
    const T& operator[](size_type index) const { return blocks_[index / kPerBlock].get()[index % kPerBlock]; }
    T& at(size_type index) {
        CheckIndex(index);
        return (*this)[index];
    }
    const T& at(size_type index) const {
        CheckIndex(index);
        return (*this)[index];
    }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, size_); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size_); }

    template <typename... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == blocks_.size() * kPerBlock) blocks_.emplace_back(NewBlock());
        T* place = blocks_.back().get() + size_ % kPerBlock;
        T* made = ::new (static_cast<void*>(place)) T(std::forward<Args>(args)...);
        ++size_;
        return *made;
    }
    void push_back(const T& record) { emplace_back(record); }
    void push_back(T&& record) { emplace_back(std::move(record)); }

    // Destroys every record and gives the blocks back.
    void clear() {
        for (size_type index = 0; index < size_; ++index) std::destroy_at(&(*this)[index]);
        size_ = 0;
        blocks_.clear();
    }

private:
    struct FreeBlock {
        void operator()(T* block) const { ::operator delete(block, std::align_val_t{alignof(T)}); }
    };
    using Block = std::unique_ptr<T, FreeBlock>;

    static Block NewBlock() {
        return Block(static_cast<T*>(::operator new(kPerBlock * sizeof(T), std::align_val_t{alignof(T)})));
    }
    void CheckIndex(size_type index) const {
        if (index >= size_) throw std::out_of_range("StableTable::at");
    }

    std::vector<Block> blocks_;
    size_type size_ = 0;
};

}  // namespace varnox
