// The facts behind a file's failure, for the line on standard error that
// names the file: what was found and what the mode needs. Stages fill it
// beside the status they return; only the front end turns it into words.
#pragma once

#include <cstdint>

enum class Fact : std::uint8_t {
    none,  // nothing more to say than the status
    // Each reader and stage adds the facts it can find out below.

    // ---- Picture formats, PNG input and mapping by colour (-c) ----
    // Neither a PNG signature nor "BM"; text: the first bytes in hexadecimal.
    unknown_format,
    // A PNG that cannot be read; text: libspng's reason (or grix's own),
    // values[0]: libspng's error number, 0 for grix's own reason.
    png_unreadable,
    // A PNG too large to decode; values: width, height, bytes its pixels take.
    png_too_large,
    // A PNG of another colour type than indexed, without -c; values: its
    // colour type (0, 2, 4, 6) and bit depth.
    png_needs_colours,
    // -c: more than four distinct opaque colours, not all grey; values[0]:
    // how many; text: the first few as "#RRGGBB x,y" of a pixel of each.
    colours_too_many,
    // -c: two distinct colours of equal luminance; values[0] and values[1]:
    // the two as 0xRRGGBB.
    colours_equal_luminance,
};

struct Diagnosis {
    Fact fact = Fact::none;
    // The numbers of the fact (sizes, offsets, counts), in the order its
    // text uses them.
    std::int64_t values[4] = {};
    // A short text of the fact where numbers do not say it (a reader's or
    // the system's reason), zero-terminated ASCII.
    char text[96] = {};
};
