// The colours -c maps in a picture of palette indices: those of its palette
// when it holds at most four, otherwise those of the entries its pixels use,
// noted row by row (input/colour_ranking.h has the rules).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/grey_levels.h"
#include "common/status.h"
#include "input/colour_ranking.h"
#include "input/picture_header.h"

struct PaletteMapping {
    std::uint32_t width = 0;
    std::uint8_t alpha_threshold = OPAQUE_ALPHA;
    std::uint16_t entries = 0;
    PaletteColour palette[256] = {};
    // Of a palette of more than four distinct opaque colours, only the
    // entries in use count: the first pixel of each, once seen.
    bool whole_palette = true;
    // The first pixels are noted whatever the palette holds (--colours
    // judges the entries in use alone).
    bool note_every_entry = false;
    std::uint64_t first_pixel[256] = {};
};

inline constexpr std::uint64_t ENTRY_UNUSED = ~std::uint64_t{0};

void start_palette_mapping(PaletteMapping* mapping, const PaletteColour* palette, std::uint16_t count,
                           std::uint32_t width, std::uint8_t alpha_threshold = OPAQUE_ALPHA);

// Whether the entry has a colour and is opaque by the mapping's threshold.
bool palette_entry_opaque(const PaletteMapping& mapping, std::size_t index);

// The distinct opaque colours -c maps of a palette picture after its last
// row, in palette order: those of the palette when it holds at most four,
// otherwise those of the entries in use. Up to `most` are written; the
// count returned may be larger.
std::size_t palette_colours_considered(const PaletteMapping& mapping, Rgb* colours, std::size_t most);

// Row y of indices, one byte each, rows in any order: which entries it uses.
void note_palette_row(PaletteMapping* mapping, std::uint32_t y, const unsigned char* indices);

// After the last row: indices (every row's, one byte each) become levels
// in place, and the report. STATUS_OK or STATUS_BAD_DEPTH.
Status finish_palette_mapping(const PaletteMapping& mapping, unsigned char* indices, std::size_t pixels,
                              ColourReport* report);
