// A growing array of plain items with one owner at a time, for lists whose
// length is known only at their end (the matches of a pattern, the names of
// a folder). Growing never throws: room that cannot be had is
// Status::no_memory, and the array keeps what it held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "common/status.h"

// Room for at least `needed` items of `size` bytes in *items, which holds
// *capacity of them and is the C library's memory: doubled from 16 items
// on. Status::no_memory, and *items untouched, when the room is not there.
Status grow_items(void** items, std::size_t* capacity, std::size_t needed, std::size_t size);

// The bytes grow_items asks for to make room for `needed` items from
// capacity, 0 when no size_t holds them.
std::size_t grown_bytes(std::size_t capacity, std::size_t needed, std::size_t size);

template <class T>
class GrowingArray {
    // The items move by their bytes when the array grows.
    static_assert(std::is_trivially_copyable_v<T>, "a GrowingArray holds plain items");

public:
    GrowingArray() = default;
    GrowingArray(GrowingArray&& other) noexcept : items_(other.items_), size_(other.size_), capacity_(other.capacity_) {
        other.items_ = nullptr;
        other.size_ = 0;
        other.capacity_ = 0;
    }
    GrowingArray& operator=(GrowingArray&& other) noexcept {
        if (this != &other) {
            std::free(items_);
            items_ = other.items_;
            size_ = other.size_;
            capacity_ = other.capacity_;
            other.items_ = nullptr;
            other.size_ = 0;
            other.capacity_ = 0;
        }
        return *this;
    }
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;
    ~GrowingArray() { std::free(items_); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return items_; }
    const T* data() const { return items_; }
    T* begin() { return items_; }
    T* end() { return items_ + size_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }

    // Room for count items in all, so that pushing up to them cannot fail.
    Status reserve(std::size_t count) {
        // The room is there most of the time: no call for it.
        if (count <= capacity_) return Status::ok;
        void* items = items_;
        const Status status = grow_items(&items, &capacity_, count, sizeof(T));
        items_ = static_cast<T*>(items);
        return status;
    }

    Status push(const T& item) { return append(&item, 1); }

    // The bytes a growth to room for count items asks for, so that a failed
    // one can be told.
    std::size_t bytes_asked(std::size_t count) const { return grown_bytes(capacity_, count, sizeof(T)); }

    // The count items behind the last one.
    Status append(const T* items, std::size_t count) {
        // No block is larger than the largest object.
        if (count > static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(T) - size_) return Status::no_memory;
        const Status status = reserve(size_ + count);
        if (status != Status::ok) return status;
        if (count > 0) std::memcpy(static_cast<void*>(items_ + size_), items, count * sizeof(T));
        size_ += count;
        return Status::ok;
    }

    // No items, the room kept.
    void clear() { size_ = 0; }

    // The first count items alone, the room kept.
    void truncate(std::size_t count) {
        if (count < size_) size_ = count;
    }

private:
    T* items_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
