// Zero-filled heap buffers with one owner at a time, released when the owner
// goes. Obtaining never throws: a request that cannot be met is
// STATUS_NO_MEMORY.
#pragma once

#include <cstddef>
#include <span>

#include "common/status.h"

class Buffer {
public:
    Buffer() = default;
    Buffer(Buffer&& other) noexcept : bytes_(other.bytes_), size_(other.size_) {
        other.bytes_ = nullptr;
        other.size_ = 0;
    }
    Buffer& operator=(Buffer&& other) noexcept;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() { reset(); }

    unsigned char* bytes() { return bytes_; }
    const unsigned char* bytes() const { return bytes_; }
    std::size_t size() const { return size_; }
    std::span<const unsigned char> view() const { return {bytes_, size_}; }

    // Releases the bytes now, ahead of the owner's end, when a later stage
    // needs the memory.
    void reset();

private:
    friend Status buffer_obtain(std::size_t size, Buffer* out);
    unsigned char* bytes_ = nullptr;  // null when size is 0
    std::size_t size_ = 0;
};

// A new buffer of size bytes in *out; whatever *out held is released first,
// never lost. A size of 0 is valid and gives an empty buffer. On failure
// *out is empty.
Status buffer_obtain(std::size_t size, Buffer* out);

// A new buffer holding a copy of the bytes.
Status buffer_copy(std::span<const unsigned char> bytes, Buffer* out);
