#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/records.h"

// The header values that the conversion uses.
struct BmpInfo {
    std::uint32_t pixel_offset;  // file offset of the first stored row
    std::int32_t width;
    std::int32_t height;  // never negative
    std::uint16_t bit_count;
    bool bottom_up;
};

// Palette indices, top row first, rows without padding; `depth` is 4 or 8.
struct IndexImage {
    std::int32_t width;
    std::int32_t height;
    std::int32_t depth;
    Buffer pixels;
};

// Reads the whole file. On STATUS_OK the buffer is the caller's; otherwise
// the status is 12 or 11 and nothing is held.
Buffer load_file(const char* path, Status* status);
