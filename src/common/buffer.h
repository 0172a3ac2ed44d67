// Zero-filled heap buffers with one owner at a time. Obtaining never throws:
// a request that cannot be met is STATUS_NO_MEMORY.
#pragma once

#include <cstddef>

#include "common/records.h"

struct Buffer {
    unsigned char* bytes;  // null when size is 0 or after release
    std::size_t size;
};

// A size of 0 is valid and gives an empty buffer.
Status buffer_obtain(std::size_t size, Buffer* out);
void buffer_release(Buffer* buffer);
