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
    // biCompression: 0 for uncompressed rows, 1 RLE8, 2 RLE4; 0 when the
    // information header is shorter than 40 bytes and so has no such field.
    std::uint32_t compression = 0;
};

// Palette indices, top row first, rows without padding; `depth` is 4 or 8.
struct IndexImage {
    std::int32_t width;
    std::int32_t height;
    std::int32_t depth;
    Buffer pixels;
};

// Bytes of the BMP headers that read_bmp_info looks at: offsets 0 to 29,
// or 0 to 25 behind the 12-byte OS/2 information header.
inline constexpr std::size_t BMP_HEADER_BYTES = 30;
inline constexpr std::size_t OS2_HEADER_BYTES = 26;
inline constexpr std::uint32_t OS2_INFO_HEADER_SIZE = 12;

inline constexpr std::uint32_t BMP_RGB = 0;
inline constexpr std::uint32_t BMP_RLE8 = 1;
inline constexpr std::uint32_t BMP_RLE4 = 2;

// Reads the whole file. On STATUS_OK the buffer is the caller's; otherwise
// the status is 12 (cannot be opened, or the read delivered less than the
// file's length) or 11 (length not takeable, buffer not obtainable) and
// nothing is held.
Buffer load_file(const char* path, Status* status);

// Takes the header values. STATUS_CANNOT_READ when the file is too short to
// hold them, or to hold an information header of 40 bytes or more that it
// declares. A 12-byte (OS/2) information header has 16-bit width and height
// and always stores the bottom row first; every other size is taken in the
// 40-byte layout, whose compression field is read only when present.
Status read_bmp_info(const Buffer& file, BmpInfo* info);

// Copies the stored rows, or decodes the RLE8 / RLE4 data, into a new
// IndexImage. Expects info to have passed check_bmp; refuses rows that do not
// lie inside the file and compressed data that is faulty (12) and returns 11
// when the pixels cannot be obtained. On failure nothing is held.
Status extract_index_image(const Buffer& file, const BmpInfo& info, IndexImage* image);
