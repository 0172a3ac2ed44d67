/*
 * Turns palette indices into grey levels through a table of 256 places, so that colours are judged
 * once per entry and pixels are only looked up. start_palette_mapping copies the palette and
 * settles whether all of it counts, note_palette_row records where each entry is first used, and
 * finish_palette_mapping groups the entries by colour, chooses a rule and rewrites the indices.
 * PaletteMapping carries the state between them, so the start comes first and the finish after the
 * last row.
 */
#include "input/palette_mapping.h"

bool palette_entry_opaque(const PaletteMapping& mapping, std::size_t index) {
    // The bound is tested first, so an index past the palette never reaches the array. An alpha
    // equal to the threshold is opaque.
    return index < mapping.entries && mapping.palette[index].alpha >= mapping.alpha_threshold;
}

namespace {

Rgb colour_of_entry(const PaletteMapping& m, std::size_t index) {
    const PaletteColour& e = m.palette[index];
    return Rgb{e.r, e.g, e.b};
}

// Of a palette that holds more than four colours, only the entries in use.
bool entry_considered(const PaletteMapping& m, std::size_t index) {
    return palette_entry_opaque(m, index) && (m.whole_palette || m.first_pixel[index] != ENTRY_UNUSED);
}

}  // namespace

// Resets the whole struct, so a caller that wants note_every_entry sets it after this call and
// before the first row.
void start_palette_mapping(PaletteMapping* mapping, const PaletteColour* palette, std::uint16_t count,
                           std::uint32_t width, std::uint8_t alpha_threshold) {
    *mapping = PaletteMapping{};
    mapping->width = width;
    mapping->alpha_threshold = alpha_threshold;
    mapping->entries = count < 256 ? count : 256;
    for (std::size_t i = 0; i < mapping->entries; ++i) mapping->palette[i] = palette[i];
    // The reset left 0 here, which is the place of the first pixel; the unused mark is the
    // greatest 64-bit value, so any real place is less.
    for (std::uint64_t& first : mapping->first_pixel) first = ENTRY_UNUSED;
    // Distinct opaque colours of the palette, up to one more than are mapped.
    std::uint32_t seen[MOST_RANKED + 1];
    std::size_t distinct = 0;
    // Stops at one colour more than can be ranked: that settles whole_palette, and seen has no
    // room for another.
    for (std::size_t i = 0; i < mapping->entries && distinct <= MOST_RANKED; ++i) {
        if (!palette_entry_opaque(*mapping, i)) continue;
        const std::uint32_t key = colour_key(colour_of_entry(*mapping, i));
        std::size_t k = 0;
        while (k < distinct && seen[k] != key) ++k;
        if (k == distinct) seen[distinct++] = key;
    }
    mapping->whole_palette = distinct <= MOST_RANKED;
}

void note_palette_row(PaletteMapping* mapping, std::uint32_t y, const unsigned char* indices) {
    // With the whole palette counted, neither the choice of entries nor the rules below need the
    // places.
    if (mapping->whole_palette && !mapping->note_every_entry) return;
    // Rows may come in any order: the first use is the least place.
    const std::uint64_t start = std::uint64_t{y} * mapping->width;
    for (std::uint32_t x = 0; x < mapping->width; ++x) {
        std::uint64_t& first = mapping->first_pixel[indices[x]];
        if (start + x < first) first = start + x;
    }
}

std::size_t palette_colours_considered(const PaletteMapping& m, Rgb* colours, std::size_t most) {
    std::uint32_t keys[256];
    std::size_t count = 0;
    for (std::size_t i = 0; i < m.entries; ++i) {
        if (!entry_considered(m, i)) continue;
        const std::uint32_t key = colour_key(colour_of_entry(m, i));
        std::size_t k = 0;
        while (k < count && keys[k] != key) ++k;
        if (k < count) continue;
        // Colours past most are still counted and kept in keys, so that a repeat of one is not
        // counted twice.
        if (count < most) colours[count] = key_colour(key);
        keys[count++] = key;
    }
    return count;
}

Status finish_palette_mapping(const PaletteMapping& m, unsigned char* indices, std::size_t pixels,
                              ColourReport* report) {
    *report = ColourReport{};
    const std::size_t entries = m.entries;
    // The considered entries: of the palette, or when that holds more than
    // four colours, of the entries in use.
    bool considered[256] = {};
    for (std::size_t i = 0; i < entries; ++i) {
        considered[i] = entry_considered(m, i);
    }

    // Group the considered entries by colour, in order of first use.
    std::uint32_t keys[256];
    std::uint64_t firsts[256];
    std::size_t colour_of[256];
    std::size_t count = 0;
    bool all_grey = true;
    for (std::size_t i = 0; i < entries; ++i) {
        if (!considered[i]) continue;
        const std::uint32_t key = colour_key(colour_of_entry(m, i));
        std::size_t k = 0;
        while (k < count && keys[k] != key) ++k;
        if (k == count) {
            keys[count] = key;
            firsts[count] = m.first_pixel[i];
            ++count;
            if (!is_grey(colour_of_entry(m, i))) all_grey = false;
        } else if (m.first_pixel[i] < firsts[k]) {
            firsts[k] = m.first_pixel[i];
        }
        colour_of[i] = k;
    }

    unsigned char table[256];
    // What no rule fills stays transparent: entries below the threshold and indices past the
    // palette.
    for (std::size_t i = 0; i < 256; ++i) table[i] = LEVEL_TRANSPARENT;
    if (count == 0) {
        report->rule = ColourRule::all_transparent;
    } else if (all_grey) {
        report->rule = ColourRule::greys;
        for (std::size_t i = 0; i < entries; ++i) {
            // The three channels of a grey are equal, so red alone gives the level.
            if (considered[i]) table[i] = GREY_LEVEL_OF.level[m.palette[i].r];
        }
    } else if (count > MOST_RANKED) {
        report->rule = ColourRule::too_many_colours;
        report->distinct_count = static_cast<std::uint32_t>(count);
        std::size_t order[256];
        for (std::size_t k = 0; k < count; ++k) {
            std::size_t at = k;
            // Insertion by first place: order lists the colours as the picture shows them, row by
            // row, while keys stay in palette order.
            while (at > 0 && firsts[order[at - 1]] > firsts[k]) {
                order[at] = order[at - 1];
                --at;
            }
            order[at] = k;
        }
        SampleList samples;
        // A place is y * width + x, taken apart again below: at width 4, place 7 is x 3, y 1. A
        // width of 0 would divide by zero.
        const std::uint64_t width = m.width != 0 ? m.width : 1;
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint64_t at = firsts[order[k]];
            samples.add(key_colour(keys[order[k]]), static_cast<std::uint32_t>(at % width),
                        static_cast<std::uint32_t>(at / width));
        }
        samples.report_into(report);
        return STATUS_BAD_DEPTH;
    } else {
        std::uint8_t colour_levels[MOST_RANKED];
        const Status status = rank_colour_keys(keys, count, colour_levels, report);
        if (status != STATUS_OK) return status;
        for (std::size_t i = 0; i < entries; ++i) {
            if (considered[i]) table[i] = colour_levels[colour_of[i]];
        }
    }
    // Every failing return comes before this loop, so a refused picture keeps its indices. The
    // table has a place for each byte value, so no index needs a check.
    for (std::size_t i = 0; i < pixels; ++i) indices[i] = table[indices[i]];
    return STATUS_OK;
}
