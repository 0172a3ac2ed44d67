// Where a BMP's stored rows lie and how large they are, worked out once
// from the header, so that reading them needs no check.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/diagnosis.h"
#include "common/status.h"
#include "input/bmp_header.h"

struct BmpLayout {
    std::int32_t width;
    std::int32_t height;
    std::int32_t depth;         // stored bits a pixel
    std::uint32_t compression;  // BMP_RGB, BMP_RLE8, BMP_RLE4 or BMP_BITFIELDS
    bool bottom_up;
    std::size_t offset;     // of the first stored row
    std::size_t stride;     // from one stored row to the next: rows padded to 4-byte words
    std::size_t row_bytes;  // of one row without padding: (width * depth + 7) / 8
};

// STATUS_TOO_LARGE when a side is negative or passes 32 bits, or the stored
// rows or their unpadded bytes would pass a signed 32-bit count.
Status plan_bmp_layout(const BmpInfo& info, BmpLayout* layout, Diagnosis* diagnosis = nullptr);

// After plan_bmp_layout: STATUS_CANNOT_READ unless every byte of the stored
// rows lies inside a file of file_size bytes; for run-length data, unless it
// is stored bottom-up and starts inside the file (its own codes tell where
// it ends, and the decoder checks them).
Status check_bmp_rows(const BmpLayout& layout, std::uint64_t file_size, Diagnosis* diagnosis = nullptr);

// Stored row stride: each row padded to whole 4-byte words.
std::int64_t stored_row_stride(std::int64_t width, std::int64_t bit_count);
