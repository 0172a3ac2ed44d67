// What would make a conversion's output silently wrong, found in the same
// pass over the rows as the encoding: a palette whose entries 0 to 3 do not
// run the way the chosen order reads them, and pixels without a grey level
// in a mode that has no transparency for them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/convert_options.h"
#include "common/diagnosis.h"

// The colours of palette entries 0 to 3 as the file gave them: the first
// count are known (0 for a file without a palette).
struct PaletteHead {
    std::int32_t count = 0;
    std::uint8_t colours[4][3] = {};  // red, green, blue
};

// What the rows are counted for: only what a warning can come of.
struct IndexCensus {
    bool count_used = false;  // which of the entries 0 to 3 the pixels use
    bool count_high = false;  // pixels of index 4 or more
    bool used[4] = {};
    std::int64_t high_count = 0;
    std::int64_t first_x = -1;  // the first of them in reading order
    std::int64_t first_y = -1;
};

// The census for these options (none under -q) and this palette. A palette
// whose known entries all run in the chosen order needs no count of the
// entries in use: no part of it can run otherwise.
IndexCensus start_census(const ConvertOptions& options, const PaletteHead& palette);

// Row y (rows in any order) of width indices at depth 1, 2, 4 or 8 bits.
void census_row(IndexCensus* census, std::size_t y, const unsigned char* row, unsigned depth, std::size_t width);

// Adds to *warnings, in this order:
// - a palette fact when entries 0 to 3 that the picture uses (and the file
//   gives colours for) are not light to dark in index order for -n, dark to
//   light for -r, equal neighbours allowed; in the 1-bit mode, where entry 0
//   is one level and 1 to 3 the other, entry 0 must be the lightest (-n) or
//   the darkest (-r) of them. Two entries at least must be used to compare.
//   Not under -c, where the colours decided the levels.
// - Fact::high_indices when the mode has no transparency and pixels have an
//   index of 4 or more: how many, and the first's x and y in reading order;
//   under -c Fact::transparent_pixels, since 4 is the transparent level. In
//   the 1-bit mode the fact says what they become in the palette order.
void add_conversion_warnings(const ConvertOptions& options, const PaletteHead& palette, const IndexCensus& census,
                             ConvertWarnings* warnings);

