// Every bound that grix and grix-view set on what a file may make them
// hold or do, in one record: a few bytes of a header can claim more than
// any machine holds, and each bound below is where such a claim is refused
// (too_large) before it becomes memory. Includes nothing of ours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

struct Limits {
    // The largest count the conversion works with: sizes, sides and the
    // files' 32-bit fields all stay within a signed 32-bit count.
    std::int64_t count = std::numeric_limits<std::int32_t>::max();
    // The most pixels a picture may have unless --max-pixels says
    // otherwise: 16384 x 16384, far beyond any screen or sprite sheet of
    // the device, and far below what a file of a few bytes can claim.
    std::uint64_t pixels = std::uint64_t{1} << 28;
    // The longest side, whatever --max-pixels lets through: a picture of
    // no pixels still has its width, and a row takes memory by its width
    // alone (the row read, the rows of dithering). 2^24: 16 rows of it are
    // the pixel budget, it is far beyond any screen or sheet of the device,
    // and a 128th of the 2^31 - 1 that a PNG or a BMP header can claim.
    std::int64_t side = std::int64_t{1} << 24;
    // At most this many cells are cut from one picture: a number a frame
    // table of unsigned short holds, and far more than any sheet of the
    // device has.
    std::uint64_t sheet_cells = 65536;
    // At most this many frames are read from one animation: as many as a
    // sheet has cells, since each frame becomes one.
    std::uint64_t animation_frames = 65536;
    // A PNG's pixels decoded, one byte an index or four an RGBA pixel: a
    // signed 32-bit count, as for BMP.
    std::uint64_t png_decoded_bytes = std::numeric_limits<std::int32_t>::max();
    // Input files up to this size are read whole in one request; larger
    // ones are read in the pieces the readers ask for. Standard input, which
    // cannot be read in pieces by offset, is held whole up to this size and
    // refused past it, so that an endless stream never becomes memory.
    std::uint64_t whole_read_bytes = std::uint64_t{4} << 20;
    // Standard input has no size of its own to go by: it is read in requests
    // that start at this size and double up to whole_read_bytes (a sprite
    // takes one), and its picture's header is judged, --max-pixels and all,
    // as soon as it has come.
    std::size_t standard_input_first_bytes = std::size_t{64} << 10;
    // grix-view's canvas for the frames of a sheet: the pixels of the
    // largest picture grix converts by default. The frames came from a
    // picture grix converted, so that a larger sheet is the work of a
    // table of cells far apart, or of a wide grid.
    std::uint64_t canvas_pixels = pixels;
    // A settings file is read whole before any picture: a game's file of a
    // few hundred lines is a few kilobytes, so that a megabyte is a file
    // that is no settings file (a picture named by mistake).
    std::uint64_t settings_bytes = std::uint64_t{1} << 20;
    // A line of a settings file: a pattern and options of at most 255
    // bytes each, and a few of them.
    std::size_t settings_line_bytes = 4096;
};

inline constexpr Limits LIMITS{};
