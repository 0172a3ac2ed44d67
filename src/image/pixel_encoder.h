// A mode's pixel data made from rows of palette indices (or grey levels),
// one row at a time, so that rows go from the decoder to the data as they
// are decoded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/convert_options.h"

// Where the rows of one picture go: the zero-filled data buffer of the
// mode's size (mode_data_size) for a picture of width x height.
struct RowEncoder {
    Mode mode;
    unsigned flip;  // 3 for the reversed order, 0 for the normal one
    std::size_t width;
    std::size_t height;
    unsigned char* data;
};

RowEncoder row_encoder(const ConvertOptions& options, std::size_t width, std::size_t height, unsigned char* data);

// Encodes row y (0 = top) of width indices packed at depth bits (1, 2, 4
// or 8; the left pixel in the high bits). Rows may come in any order; each
// sets only bits of its own.
void encode_row(const RowEncoder& encoder, std::size_t y, const unsigned char* row, unsigned depth);

// After every row: sprites whose height is not a multiple of 8 get the rest
// of their last tile row transparent.
void finish_rows(const RowEncoder& encoder);
