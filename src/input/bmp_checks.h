// What a BMP must be for a mode, and how big the mode's data gets. Every
// size is worked out in 64 bits, so no check can be fooled by an overflow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/records.h"
#include "input/bmp_reader.h"

// The mode's dimension check, then the depth and compression (only RLE8 at
// 8 bits and RLE4 at 4 bits are read): 0, 7, 8, 9 or 10
// (STATUS_BAD_OPTION for a mode outside 1 to 5).
Status check_bmp(unsigned mode, const BmpInfo& info);

// After check_bmp: STATUS_TOO_LARGE when a size of the conversion would not
// fit a signed 32-bit count, or a .pgd dimension its 16-bit header field.
Status check_bmp_limits(unsigned mode, const BmpInfo& info);

// After check_bmp_limits: STATUS_CANNOT_READ unless every byte that
// extraction copies lies inside a file of file_size bytes; for compressed
// data, unless it is stored bottom-up and starts inside the file.
Status check_bmp_rows(const BmpInfo& info, std::size_t file_size);

// Stored row stride: each row padded to whole 4-byte words.
std::int64_t stored_row_stride(std::int64_t width, std::int64_t bit_count);

// Bytes of the mode's pixel data. Sprites round the height up to whole
// 8-row tiles. The 64-bit form is exact for any int32 width and height.
std::int64_t mode_data_size_wide(unsigned mode, std::int64_t width, std::int64_t height);

// The same for a picture that passed check_bmp_limits.
std::int32_t mode_data_size(unsigned mode, std::int32_t width, std::int32_t height);
