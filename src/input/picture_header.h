// What a reader says of a picture before any of its rows, in the same words
// for every file format, and how it hands over the rows: one at a time, top
// row first, to a sink.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/animation.h"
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
    // An animation's frames, each of width x height, whose rows come one
    // frame after the other (row y of frame f as row f * height + y).
    std::uint32_t frame_count = 1;
    // A picture of indices that its reader can also deliver as RGBA, which
    // -c asks for: an animation whose palette may change between frames.
    bool rgba_on_request = false;
    std::int32_t loop_count = NO_LOOP_COUNT;
};

// Receives a picture's rows. palette comes first, once, for a picture of
// indices (the entries the file holds, at most MAX_PALETTE_ENTRIES; none
// for a file without a palette); then row for every y from 0 (the top row)
// to height - 1, each once, with width pixels valid during the call. Rows
// of RGBA come top row first; rows of indices may come in the order the
// file stores them (run-length data finishes the bottom row first). A
// status other than Status::ok from either stops the reader, which returns
// it.
// An animation's reader also calls tags once before the first row, and
// frame before the rows of each frame with its duration; either may be
// null, when they are not wanted.
struct RowSink {
    void* context;
    Status (*palette)(void* context, const PaletteColour* entries, std::uint16_t count);
    Status (*row)(void* context, std::uint32_t y, const unsigned char* pixels);
    Status (*tags)(void* context, const AnimationTag* tags, std::size_t count) = nullptr;
    Status (*frame)(void* context, std::uint32_t frame, std::uint32_t duration_ms) = nullptr;
};
