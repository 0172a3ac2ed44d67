// What a BMP must be to be converted in a mode, checked once: the checks
// produce the plan that extraction follows without checking again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/convert_options.h"
#include "common/mode_rules.h"
#include "common/status.h"
#include "input/bmp_header.h"

// Where the stored rows are and what extraction makes of them.
struct BmpLayout {
    std::int32_t width;
    std::int32_t height;
    std::int32_t depth;         // bits an index: 4 or 8
    std::uint32_t compression;  // BMP_RGB, BMP_RLE8 at depth 8 or BMP_RLE4 at depth 4
    bool bottom_up;
    std::size_t offset;       // of the first stored row
    std::size_t stride;       // from one stored row to the next: rows padded to 4-byte words
    std::size_t row_bytes;    // of one row of indices, no padding: (width * depth + 7) / 8
    std::size_t index_bytes;  // of the whole index picture
    // Palette entries 0 to 3 that lie in the file (read_bmp_palette_head).
    std::int32_t palette_count = 0;
    std::uint8_t palette[4][3] = {};
};

// Everything the checks found out: the mode's sizes and the rows' layout.
struct BmpPlan {
    ModePlan mode;
    BmpLayout layout;
};

// The mode's dimension rule, then the depth and compression (only RLE8 at
// 8 bits and RLE4 at 4 bits are read): 0, 7, 8, 9 or 10 (STATUS_BAD_OPTION
// for a mode outside the enumeration). Each check below fills *diagnosis,
// when given, beside the status it fails with.
Status check_bmp(Mode mode, const BmpInfo& info, Diagnosis* diagnosis = nullptr);

// For a picture of 4 or 8 bits: STATUS_TOO_LARGE when a side is negative or
// passes 32 bits, or the stored rows or the index picture would pass a
// signed 32-bit count. Needs no mode, so that any such file can be read.
Status plan_bmp_layout(const BmpInfo& info, BmpLayout* layout, Diagnosis* diagnosis = nullptr);

// After check_bmp: the mode's limits (common/mode_rules.h), then the rows'
// own (plan_bmp_layout); STATUS_TOO_LARGE when any is passed.
Status check_bmp_limits(Mode mode, const BmpInfo& info, BmpPlan* plan, Diagnosis* diagnosis = nullptr);

// After plan_bmp_layout: STATUS_CANNOT_READ unless every byte that
// extraction copies lies inside a file of file_size bytes; for compressed
// data, unless it is stored bottom-up and starts inside the file.
Status check_bmp_rows(const BmpLayout& layout, std::size_t file_size, Diagnosis* diagnosis = nullptr);

// Stored row stride: each row padded to whole 4-byte words.
std::int64_t stored_row_stride(std::int64_t width, std::int64_t bit_count);
