// What a reader says of a picture before any of its rows, in the same words
// for every file format, and how it hands over the rows: one at a time, top
// row first, to a sink.
#pragma once

#include <cstdint>

#include "common/diagnosis.h"
#include "common/status.h"

// The rows a reader delivers: palette indices, packed at index_bits with
// the left pixel in the high bits, or R, G, B, A bytes a pixel.
enum class RowPixels : std::uint8_t { indices, rgba };

struct PaletteColour {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t alpha;  // 255 for a palette without transparency
};

inline constexpr std::uint16_t MAX_PALETTE_ENTRIES = 256;

struct PictureHeader {
    // As the file gives them; the mode's rules judge them, however odd.
    std::int64_t width = 0;
    std::int64_t height = 0;
    RowPixels pixels = RowPixels::indices;
    std::uint8_t index_bits = 8;  // 1, 2, 4 or 8, for indices
    // Why the picture cannot be converted by its indices (their values as
    // grey levels), and why not by its colours (-c); Fact::none when it can.
    Diagnosis not_by_index;
    Diagnosis not_by_colour;
};

// Receives a picture's rows. palette comes first, once, for a picture of
// indices (the entries the file holds, at most MAX_PALETTE_ENTRIES; none
// for a file without a palette); then row for every y from 0 (the top row)
// to height - 1, each once, with width pixels valid during the call. Rows
// of RGBA come top row first; rows of indices may come in the order the
// file stores them (run-length data finishes the bottom row first). A
// status other than Status::ok from either stops the reader, which returns
// it.
struct RowSink {
    void* context;
    Status (*palette)(void* context, const PaletteColour* entries, std::uint16_t count);
    Status (*row)(void* context, std::uint32_t y, const unsigned char* pixels);
};
