// Loading a BMP file and taking its pixel rows apart into palette indices.
#pragma once

#include <cstddef>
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
    // biHeight was INT32_MIN, whose absolute value has no int32; height is
    // then 0 and the size checks refuse the picture.
    bool height_too_large;
};

// Palette indices, top row first, rows without padding; `depth` is 4 or 8.
struct IndexImage {
    std::int32_t width;
    std::int32_t height;
    std::int32_t depth;
    Buffer pixels;
};

// Bytes of the BMP headers that read_bmp_info looks at: offsets 0 to 29.
inline constexpr std::size_t BMP_HEADER_BYTES = 30;

// Reads the whole file. On STATUS_OK the buffer is the caller's; otherwise
// the status is 12 (cannot be opened, or the read delivered less than the
// file's length) or 11 (length not takeable, buffer not obtainable) and
// nothing is held.
Buffer load_file(const char* path, Status* status);

// Takes the header values. STATUS_CANNOT_READ when the file is too short to
// hold them. The information header is always taken in its 40-byte layout;
// other layouts would come in here.
Status read_bmp_info(const Buffer& file, BmpInfo* info);

// Copies the stored rows into a new IndexImage. Expects info to have passed
// check_bmp; refuses rows that do not lie inside the file (12) and returns
// 11 when the pixels cannot be obtained. On failure nothing is held.
Status extract_index_image(const Buffer& file, const BmpInfo& info, IndexImage* image);
