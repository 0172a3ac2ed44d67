// The colours -c maps in an RGBA picture: those its opaque pixels use,
// learnt row by row as they come, and how many there are when the picture
// is refused for holding too many (input/colour_ranking.h has the rules).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/grey_levels.h"
#include "common/status.h"
#include "input/colour_ranking.h"

// The levels of a picture are known only once all its colours are: the rows
// are mapped as they come, top row first, into a buffer of one byte a pixel
// that holds interim values, and finishing turns them into levels.
struct RgbaMapping {
    std::uint32_t width = 0;
    std::uint8_t alpha_threshold = OPAQUE_ALPHA;
    // -c's rule: past four greys every grey takes its nearest level. Off,
    // a fifth colour of any kind refuses the picture.
    bool greys_past_four = true;
    std::uint32_t keys[4] = {};  // the colours met so far, in order of appearance
    std::size_t count = 0;
    bool any_other = false;  // a colour that is not grey among them
    bool greys_only = false;  // a fifth grey came: from then on every pixel takes its grey's level
    bool full = false;        // the colours were fixed: none is learnt
    bool refused = false;
    SampleList samples;
};

void start_rgba_mapping(RgbaMapping* mapping, std::uint32_t width, std::uint8_t alpha_threshold = OPAQUE_ALPHA);

// Makes the colours (at most four, distinct) the only ones taken, slot i
// for colours[i]: any other opaque colour refuses the picture, with its
// first pixel as the one sample. After start_rgba_mapping, before any row.
void fix_rgba_colours(RgbaMapping* mapping, const Rgb* colours, std::size_t count);

// The colour of a slot that map_rgba_row wrote (below mapping.count).
Rgb rgba_slot_colour(const RgbaMapping& mapping, std::size_t slot);

// Row y of RGBA pixels: their interim values go to levels + y * width, in a
// buffer that holds every row mapped before. False once the colours are
// refused (a fifth colour among colours that are not all grey); then
// nothing more is written.
bool map_rgba_row(RgbaMapping* mapping, std::uint32_t y, const unsigned char* rgba, unsigned char* levels);

// After the last row: the levels of all pixels rows, and the report.
// STATUS_OK, or STATUS_BAD_DEPTH for equal_luminance and too_many_colours
// (whose distinct_count the caller counts, with count_colours_row).
Status finish_rgba_mapping(const RgbaMapping& mapping, unsigned char* levels, std::size_t pixels,
                           ColourReport* report);

// How many distinct opaque colours rows hold, for the report of a refused
// picture: a bit for each of the 2^24 colours.
struct ColourCounter {
    Buffer seen;
    std::uint32_t found = 0;
    std::uint8_t alpha_threshold = OPAQUE_ALPHA;
};
// STATUS_OK, or STATUS_NO_MEMORY with the bytes asked for in *diagnosis
// when given.
Status start_colour_count(ColourCounter* counter, Diagnosis* diagnosis = nullptr);
void count_colours_row(ColourCounter* counter, const unsigned char* rgba, std::uint32_t width);
