/*
 * Turns picture colours into four grey levels or transparent, for RGBA pixels and for palette
 * indices. Both routes share a shape: a start call resets a mapping struct, each row is fed to it,
 * and a finish call picks a rule, fills the report and rewrites the pixel buffer through a small
 * lookup table. RGBA rows first store slot numbers, because a colour's level depends on colours
 * that may come later; palette rows only note where each index is first used. Colours travel as
 * 24-bit keys, so comparing two is one integer comparison. When colours are not all grey and
 * number at most four, both routes end in rank_colours.
 */
#include "input/colour_mapping.h"

#include <bit>
#include <cstring>

#include "common/buffer.h"

namespace {

// Luminance of white, light grey and dark grey, and the points halfway
// between neighbouring levels.
constexpr std::uint32_t kWhiteLuminance = GREY_LEVEL_VALUE[LEVEL_WHITE] * 10000u;
// The factor 10000 puts the grey values on the scale of luminance(), so that comparisons stay in
// integers. With levels 255, 170, 85 and 0 the halfway points below come to 2125000, 1275000 and
// 425000.
constexpr std::uint32_t kLightGreyLuminance = GREY_LEVEL_VALUE[LEVEL_LIGHT_GREY] * 10000u;
constexpr std::uint32_t kDarkGreyLuminance = GREY_LEVEL_VALUE[LEVEL_DARK_GREY] * 10000u;
constexpr std::uint32_t kWhiteLightHalf = (kWhiteLuminance + kLightGreyLuminance) / 2;
constexpr std::uint32_t kGreysHalf = (kLightGreyLuminance + kDarkGreyLuminance) / 2;
constexpr std::uint32_t kDarkBlackHalf = kDarkGreyLuminance / 2;

constexpr std::size_t kMostRanked = 4;
constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;  // no 24-bit colour has it
constexpr std::size_t kColourBits = std::size_t{1} << 24;
// Pixels per pass of assign_slots. A block with a new colour is scanned and assigned a second
// time, so this also bounds the work repeated for it.
constexpr std::size_t kBlock = 256;

// R goes in the low byte, the same layout as key_at and the low 24 bits of pixel_word, so keys
// from all three compare directly. Rgb{1, 2, 3} becomes 0x030201.
std::uint32_t key_of(Rgb c) { return std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16); }

Rgb rgb_of(std::uint32_t key) {
    return Rgb{static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
               static_cast<std::uint8_t>(key >> 16)};
}

bool is_grey(Rgb c) { return c.r == c.g && c.g == c.b; }

// Nearest of 255, 170, 85, 0; no 8-bit value lies halfway between two.
constexpr std::uint8_t grey_level(std::uint8_t value) { return static_cast<std::uint8_t>((255 - value + 42) / 85); }

struct GreyTable {
    unsigned char level[256];
};

// Built at compile time from grey_level, whose division changes exactly at the midpoints: 213
// gives 84 / 85 = 0, 212 gives 85 / 85 = 1, and 0 gives 297 / 85 = 3. The results serve directly
// as level numbers, white being 0.
constexpr GreyTable make_grey_table() {
    GreyTable table{};
    for (unsigned v = 0; v < 256; ++v) table.level[v] = grey_level(static_cast<std::uint8_t>(v));
    return table;
}

constexpr GreyTable kGreys = make_grey_table();

// Ties go to the lighter level.
std::uint8_t nearest_level(std::uint32_t lum) {
    // The tests run from light to dark, so each one may assume the luminance is below the bounds
    // above it.
    if (lum >= kWhiteLightHalf) return LEVEL_WHITE;
    if (lum >= kGreysHalf) return LEVEL_LIGHT_GREY;
    if (lum >= kDarkBlackHalf) return LEVEL_DARK_GREY;
    return LEVEL_BLACK;
}

}  // namespace

// Sorts the colour numbers by luminance, refuses ties, then hands out levels by rank. count must
// not exceed kMostRanked, the size of the local arrays. On a tie, levels is left unwritten.
Status rank_colours(const Rgb* colours, std::size_t count, std::uint8_t* levels, ColourReport* report) {
    std::size_t order[kMostRanked];
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = i;
        // Insertion sort, lightest first. order holds positions in colours rather than the
        // colours, so that the levels can be written back in the caller's order.
        while (at > 0 && luminance(colours[order[at - 1]]) < luminance(colours[i])) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = i;
    }
    // After sorting, equal luminances are neighbours, so comparing adjacent pairs finds any tie.
    // Two tied colours have no order by which to give them different levels.
    for (std::size_t i = 1; i < count; ++i) {
        if (luminance(colours[order[i - 1]]) == luminance(colours[order[i]])) {
            report->rule = ColourRule::equal_luminance;
            report->equal[0] = colours[order[i - 1]];
            report->equal[1] = colours[order[i]];
            return STATUS_BAD_DEPTH;
        }
    }
    // This is the full assignment for four colours; smaller counts overwrite the ranks that
    // differ. Two colours become white and black, and three keep white and black at the ends.
    std::uint8_t by_rank[kMostRanked] = {LEVEL_WHITE, LEVEL_LIGHT_GREY, LEVEL_DARK_GREY, LEVEL_BLACK};
    if (count == 1) {
        by_rank[0] = nearest_level(luminance(colours[order[0]]));
    } else if (count == 2) {
        by_rank[1] = LEVEL_BLACK;
    } else if (count == 3) {
        // Only the middle colour is measured against a fixed point; the outer two get white and
        // black however close their luminances are.
        by_rank[1] = luminance(colours[order[1]]) >= kGreysHalf ? LEVEL_LIGHT_GREY : LEVEL_DARK_GREY;
        by_rank[2] = LEVEL_BLACK;
    }
    report->rule = ColourRule::ranked;
    report->ranked_count = static_cast<std::uint8_t>(count);
    for (std::size_t rank = 0; rank < count; ++rank) {
        levels[order[rank]] = by_rank[rank];
        report->ranked[rank] = RankedColour{colours[order[rank]], by_rank[rank]};
    }
    return STATUS_OK;
}

namespace {

// The same for colours held as slot keys.
Status rank_keys(const std::uint32_t* keys, std::size_t count, std::uint8_t* levels, ColourReport* report) {
    // The keys must be real colours: only the first count slots may be passed, since an unused
    // slot's kNoKey would unpack as white.
    Rgb colours[kMostRanked];
    for (std::size_t k = 0; k < count; ++k) colours[k] = rgb_of(keys[k]);
    return rank_colours(colours, count, levels, report);
}

// The pixel as one 32-bit word, R in its low byte and A in its high one,
// whatever the machine's byte order: one load where it is little-endian,
// which lets the loop below run four or more pixels to an instruction.
std::uint32_t pixel_word(const unsigned char* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t word;
        // memcpy reads the four bytes without requiring p to be aligned for a 32-bit load.
        std::memcpy(&word, p, sizeof word);
        return word;
    } else {
        return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
               (std::uint32_t{p[3]} << 24);
    }
}

// Each pixel's slot from its word; ORs into unknown when an opaque pixel's
// colour is none of the keys. Masks instead of branches, so that the loop
// runs several pixels to an instruction.
inline std::uint32_t slot_of(std::uint32_t word, std::uint32_t k0, std::uint32_t k1, std::uint32_t k2,
                             std::uint32_t k3, std::uint32_t threshold, std::uint32_t* unknown) {
    // Dropping alpha leaves at most 0xFFFFFF, so an unused slot holding kNoKey can never match.
    const std::uint32_t key = word & 0xFFFFFFu;
    const std::uint32_t opaque = 0u - ((word >> 24) >= threshold ? 1u : 0u);  // all ones or none
    const std::uint32_t m0 = key == k0 ? 1u : 0u, m1 = key == k1 ? 1u : 0u, m2 = key == k2 ? 1u : 0u,
                        m3 = key == k3 ? 1u : 0u;
    *unknown |= opaque & ((m0 | m1 | m2 | m3) ^ 1u);
    // The keys must be distinct, so that at most one match flag is set: a match with k2 gives 0 |
    // 2 | 0 = 2, with k3 gives 3. A match with k0 and no match at all both give 0, which is why
    // unknown is tracked separately.
    const std::uint32_t slot = m1 | (m2 << 1) | (m3 * 3u);
    // Selects without a branch: the slot where opaque is all ones, LEVEL_TRANSPARENT where it is
    // zero.
    return (slot & opaque) | (LEVEL_TRANSPARENT & ~opaque);
}

// A nonzero Count fixes the loop length at compile time and count is ignored; Count 0 means the
// length is taken from count.
template <std::size_t Count>
std::uint32_t assign_block(const unsigned char* __restrict in, std::size_t count, const std::uint32_t* keys,
                           std::uint32_t threshold, unsigned char* __restrict out) {
    const std::uint32_t k0 = keys[0], k1 = keys[1], k2 = keys[2], k3 = keys[3];
    std::uint32_t unknown = 0;
    const std::size_t n = Count != 0 ? Count : count;
    // There is no early exit on an unknown colour: the flag gathers over the whole block, and the
    // caller decides afterwards whether to redo it.
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<unsigned char>(slot_of(pixel_word(in + 4 * i), k0, k1, k2, k3, threshold, &unknown));
    }
    return unknown;
}

// Writes each pixel's slot, the number of its colour among keys, or
// LEVEL_TRANSPARENT; false when an opaque pixel has a colour that is none
// of them (its slot is then wrong). A whole block has a constant count, and
// then GCC vectorises the loop at -O2 too, where it takes only loops that
// need no scalar remainder.
bool assign_slots(const unsigned char* __restrict rgba, std::size_t begin, std::size_t end, const std::uint32_t* keys,
                  unsigned threshold, unsigned char* __restrict levels) {
    const unsigned char* in = rgba + 4 * begin;
    unsigned char* out = levels + begin;
    const std::uint32_t unknown = end - begin == kBlock ? assign_block<kBlock>(in, kBlock, keys, threshold, out)
                                                        : assign_block<0>(in, end - begin, keys, threshold, out);
    return unknown == 0;
}

// The largest 64-bit value, so any real pixel position is less than it and the first use replaces
// it in a plain minimum.
constexpr std::uint64_t kUnused = ENTRY_UNUSED;

std::uint32_t key_at(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
}

}  // namespace

// Expects each distinct colour once, in row order; it does not look for duplicates itself. The
// first colour that is not grey is remembered even when the list is already full.
void SampleList::add(Rgb colour, std::uint32_t x, std::uint32_t y) {
    const bool grey = is_grey(colour);
    if (!grey && !other_seen) {
        other_seen = true;
        first_other = ColourSample{colour, x, y};
    }
    if (count < COLOUR_SAMPLES) {
        samples[count++] = ColourSample{colour, x, y};
        if (!grey) has_other = true;
    }
}

void SampleList::report_into(ColourReport* report) const {
    report->sample_count = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i) report->samples[i] = samples[i];
    // An other colour missing from the list can only have come after it filled up. With five greys
    // followed by a red, the fifth grey is replaced by the red, and the samples stay in row order.
    if (!has_other && other_seen && count > 0) report->samples[count - 1] = first_other;
}

// ---- RGBA pictures ------------------------------------------------------------

void start_rgba_mapping(RgbaMapping* mapping, std::uint32_t width, std::uint8_t alpha_threshold) {
    *mapping = RgbaMapping{};
    mapping->width = width;
    mapping->alpha_threshold = alpha_threshold;
    // Unused slots hold a key no colour has.
    for (std::uint32_t& key : mapping->keys) key = kNoKey;
}

// Relies on start_rgba_mapping having filled the remaining slots with kNoKey. Clearing
// greys_past_four makes an unlisted grey refuse the picture too, instead of switching to nearest
// greys. Colours past the fourth are ignored.
void fix_rgba_colours(RgbaMapping* mapping, const Rgb* colours, std::size_t count) {
    mapping->greys_past_four = false;
    mapping->count = 0;
    for (std::size_t k = 0; k < count && k < kMostRanked; ++k) {
        mapping->keys[mapping->count++] = key_of(colours[k]);
        mapping->any_other = mapping->any_other || !is_grey(colours[k]);
    }
    // No slot is left free: the next colour is one too many.
    mapping->full = true;
}

Rgb rgba_slot_colour(const RgbaMapping& mapping, std::size_t slot) { return rgb_of(mapping.keys[slot]); }

// Each pixel gets the number of its colour in order of appearance, which a
// table turns into its level once the colours are known; in blocks, so that
// a block whose colours are all known is one branch-free pass.
bool map_rgba_row(RgbaMapping* m, std::uint32_t y, const unsigned char* rgba, unsigned char* levels) {
    // Refusal is permanent: later rows return at once and write nothing.
    if (m->refused) return false;
    const std::size_t width = m->width;
    unsigned char* out = levels + std::size_t{y} * width;
    std::size_t x = 0;
    // Runs while pixels are stored as slots. Once greys_only is set, in this row or an earlier
    // one, the loop at the end of the function writes final levels instead.
    while (!m->greys_only && x < width) {
        const std::size_t end = width - x < kBlock ? width : x + kBlock;
        // A failed pass has still written the block, with wrong slots for the unknown colours.
        // That is harmless because the block is written again below, either as slots or as grey
        // levels.
        if (assign_slots(rgba, x, end, m->keys, m->alpha_threshold, out)) {
            x = end;
            continue;
        }
        // New colours in this block: learn them, then assign it again.
        for (std::size_t j = x; j < end && !m->greys_only; ++j) {
            const unsigned char* p = rgba + 4 * j;
            if (p[3] < m->alpha_threshold) continue;
            const std::uint32_t key = key_at(p);
            std::size_t k = 0;
            while (k < m->count && m->keys[k] != key) ++k;
            if (k < m->count) continue;
            // Sampled before the slot limit is checked, so that the colour that causes a refusal
            // is in the report as well.
            m->samples.add(rgb_of(key), static_cast<std::uint32_t>(j), y);
            const bool grey = p[0] == p[1] && p[1] == p[2];
            if (m->count == kMostRanked || m->full) {
                // Only a fifth grey after four greys, with greys_past_four on, gets past this
                // test. A red after four greys, or a grey after three greys and a red, refuses the
                // picture.
                if (m->any_other || !grey || !m->greys_past_four) {
                    m->refused = true;
                    return false;
                }
                // The fifth grey gets no slot. Setting the flag ends the learning loop, and the
                // block is then finished from the pixels' own values.
                m->greys_only = true;
            } else {
                m->keys[m->count++] = key;
                m->any_other = m->any_other || !grey;
            }
        }
        if (m->greys_only) {
            // A fifth grey and no other colour yet: every pixel before this
            // block gets its grey's level from its slot, and from here on
            // only greys may come, each with its nearest level.
            const std::size_t before = std::size_t{y} * width + x;
            // Converts everything from the start of the picture, so levels must still hold all
            // earlier rows. With width 300, y 2 and x 256, that is 856 pixels. Each slot leads to
            // its key, whose low byte is the grey value: 200 gives 97 / 85 = level 1.
            for (std::size_t j = 0; j < before; ++j) {
                if (levels[j] != LEVEL_TRANSPARENT) levels[j] = kGreys.level[m->keys[levels[j]] & 0xFF];
            }
            // x stays at the start of the block, so the loop below overwrites the wrong slots that
            // the failed pass left there.
            break;
        }
        // The result needs no check: every opaque colour of the block now has a slot.
        assign_slots(rgba, x, end, m->keys, m->alpha_threshold, out);
        x = end;
    }
    if (!m->greys_only) return true;
    // Starts at 0 for rows after the switch, and at the unfinished block in the row where it
    // happened. What is written here is final, not a slot.
    for (; x < width; ++x) {
        const unsigned char* p = rgba + 4 * x;
        if (p[3] < m->alpha_threshold) {
            out[x] = LEVEL_TRANSPARENT;
        } else if (p[0] == p[1] && p[1] == p[2]) {
            out[x] = kGreys.level[p[0]];
        } else {
            // The first colour that is not grey ends the mapping here, and it is sampled first so
            // that the report can show it.
            m->samples.add(rgb_of(key_at(p)), static_cast<std::uint32_t>(x), y);
            m->refused = true;
            return false;
        }
    }
    return true;
}

// The order of the checks matters, since each one tells what the buffer holds: after a refusal
// nothing of use, after greys_only finished levels, otherwise slots that still need the table.
Status finish_rgba_mapping(const RgbaMapping& m, unsigned char* levels, std::size_t pixels, ColourReport* report) {
    *report = ColourReport{};
    if (m.refused) {
        report->rule = ColourRule::too_many_colours;
        m.samples.report_into(report);
        return STATUS_BAD_DEPTH;
    }
    // The levels were already written row by row; sending them through a slot table would map them
    // a second time.
    if (m.greys_only) {
        report->rule = ColourRule::greys;
        return STATUS_OK;
    }
    // No slot was ever given out, so every byte mapped is already LEVEL_TRANSPARENT.
    if (m.count == 0) {
        report->rule = ColourRule::all_transparent;
        return STATUS_OK;
    }
    // One entry for each slot and one for LEVEL_TRANSPARENT, which therefore passes through the
    // final loop unchanged.
    unsigned char table[kMostRanked + 1];
    table[LEVEL_TRANSPARENT] = LEVEL_TRANSPARENT;
    // Greys are matched by value and not ranked, so several may share a level: 250 and 240 both
    // become white, where ranking would make one of them black.
    if (!m.any_other) {
        report->rule = ColourRule::greys;
        for (std::size_t k = 0; k < m.count; ++k) table[k] = kGreys.level[m.keys[k] & 0xFF];
    } else {
        std::uint8_t colour_levels[kMostRanked];
        const Status status = rank_keys(m.keys, m.count, colour_levels, report);
        // On a tie the buffer is left holding slots, not levels.
        if (status != STATUS_OK) return status;
        for (std::size_t k = 0; k < m.count; ++k) table[k] = colour_levels[k];
    }
    // Replaces slots by levels in place, so it must run only once on a buffer.
    for (std::size_t j = 0; j < pixels; ++j) levels[j] = table[levels[j]];
    return STATUS_OK;
}

// Sets up the bitmap and the count but leaves alpha_threshold alone; the caller has to give it the
// value the mapping used, or the two would disagree on which pixels are opaque.
Status start_colour_count(ColourCounter* counter, Diagnosis* diagnosis) {
    counter->found = 0;
    const Status status = buffer_obtain(kColourBits / 8, &counter->seen);
    if (status != STATUS_OK) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(kColourBits / 8));
    return status;
}

void count_colours_row(ColourCounter* counter, const unsigned char* rgba, std::uint32_t width) {
    unsigned char* seen = counter->seen.bytes();
    // Without a bitmap nothing is counted and found keeps its value.
    if (seen == nullptr) return;
    const unsigned char* p = rgba;
    for (std::uint32_t x = 0; x < width; ++x, p += 4) {
        if (p[3] < counter->alpha_threshold) continue;
        const std::uint32_t key = key_at(p);
        // The upper bits of the key choose the byte and the low three the bit: key 10 is bit 2 of
        // byte 1. A bit already set means the colour has been counted.
        unsigned char& byte = seen[key >> 3];
        const unsigned char bit = static_cast<unsigned char>(1u << (key & 7));
        if ((byte & bit) == 0) {
            byte = static_cast<unsigned char>(byte | bit);
            ++counter->found;
        }
    }
}

Status map_rgba_colours(const RgbaPictureView& picture, unsigned char* levels, ColourReport* report) {
    RgbaMapping mapping;
    start_rgba_mapping(&mapping, picture.width);
    const std::size_t row_bytes = std::size_t{picture.width} * 4;
    // Stops at the first refused row. The width test avoids stepping through the rows of a picture
    // that has no pixels.
    for (std::uint32_t y = 0; y < picture.height && picture.width > 0; ++y) {
        if (!map_rgba_row(&mapping, y, picture.rgba + y * row_bytes, levels)) break;
    }
    const std::size_t pixels = std::size_t{picture.width} * picture.height;
    const Status status = finish_rgba_mapping(mapping, levels, pixels, report);
    if (report->rule != ColourRule::too_many_colours) return status;
    // Mapping stopped at the refused colour, so the total needs a second pass over the whole
    // picture. Both passes use the default alpha threshold and so agree on what is opaque.
    ColourCounter counter;
    const Status counted = start_colour_count(&counter);
    // A failed allocation replaces the colour status, but the report keeps its rule and samples,
    // with distinct_count still 0.
    if (counted != STATUS_OK) return counted;
    for (std::uint32_t y = 0; y < picture.height; ++y) count_colours_row(&counter, picture.rgba + y * row_bytes, picture.width);
    report->distinct_count = counter.found;
    return status;
}

// ---- Palette pictures ---------------------------------------------------------

namespace {

// The bound is tested first, so an index past the palette counts as transparent and its alpha is
// not consulted.
bool opaque_entry(const PaletteMapping& m, std::size_t index) {
    return index < m.entries && m.palette[index].alpha >= m.alpha_threshold;
}

Rgb colour_of_entry(const PaletteMapping& m, std::size_t index) {
    const PaletteColour& e = m.palette[index];
    return Rgb{e.r, e.g, e.b};
}

}  // namespace

bool palette_entry_opaque(const PaletteMapping& mapping, std::size_t index) { return opaque_entry(mapping, index); }

void start_palette_mapping(PaletteMapping* mapping, const PaletteColour* palette, std::uint16_t count,
                           std::uint32_t width, std::uint8_t alpha_threshold) {
    *mapping = PaletteMapping{};
    mapping->width = width;
    mapping->alpha_threshold = alpha_threshold;
    // The palette is copied into the struct, so the caller's array is not needed after this call;
    // entries past 256 could not be reached by a one-byte index.
    mapping->entries = count < 256 ? count : 256;
    for (std::size_t i = 0; i < mapping->entries; ++i) mapping->palette[i] = palette[i];
    for (std::uint64_t& first : mapping->first_pixel) first = kUnused;
    // Distinct opaque colours of the palette, up to one more than are mapped.
    std::uint32_t seen[kMostRanked + 1];
    std::size_t distinct = 0;
    // Stops at the fifth distinct colour: knowing that there are more than four settles
    // whole_palette, and seen has room for just five.
    for (std::size_t i = 0; i < mapping->entries && distinct <= kMostRanked; ++i) {
        if (!opaque_entry(*mapping, i)) continue;
        const std::uint32_t key = key_of(colour_of_entry(*mapping, i));
        std::size_t k = 0;
        while (k < distinct && seen[k] != key) ++k;
        if (k == distinct) seen[distinct++] = key;
    }
    mapping->whole_palette = distinct <= kMostRanked;
}

void note_palette_row(PaletteMapping* mapping, std::uint32_t y, const unsigned char* indices) {
    // When the whole palette counts, usage does not affect the mapping, so the scan is skipped
    // unless the caller asked for it.
    if (mapping->whole_palette && !mapping->note_every_entry) return;
    // Rows may come in any order: the first use is the least place.
    const std::uint64_t start = std::uint64_t{y} * mapping->width;
    for (std::uint32_t x = 0; x < mapping->width; ++x) {
        // first_pixel has a place for every byte value, so an index past the palette is noted too;
        // opaque_entry leaves it out later. Positions count across rows: x 5 in row 2 of width 100
        // is 205.
        std::uint64_t& first = mapping->first_pixel[indices[x]];
        if (start + x < first) first = start + x;
    }
}

// Uses the same choice of entries as finish_palette_mapping. All distinct keys are kept locally
// even past most, so that the count returned has no duplicates in it.
std::size_t palette_colours_considered(const PaletteMapping& m, Rgb* colours, std::size_t most) {
    std::uint32_t keys[256];
    std::size_t count = 0;
    for (std::size_t i = 0; i < m.entries; ++i) {
        if (!opaque_entry(m, i) || (!m.whole_palette && m.first_pixel[i] == kUnused)) continue;
        const std::uint32_t key = key_of(colour_of_entry(m, i));
        std::size_t k = 0;
        while (k < count && keys[k] != key) ++k;
        if (k < count) continue;
        if (count < most) colours[count] = rgb_of(key);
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
        considered[i] = opaque_entry(m, i) && (m.whole_palette || m.first_pixel[i] != kUnused);
    }

    // Group the considered entries by colour, in order of first use.
    std::uint32_t keys[256];
    // Earliest position of each colour over all entries that share it. Only the too_many_colours
    // branch reads it, and that branch needs more than four colours, so whole_palette is false and
    // the rows have been noted.
    std::uint64_t firsts[256];
    std::size_t colour_of[256];
    std::size_t count = 0;
    bool all_grey = true;
    // Colours are numbered here in palette order; ordering by first use happens only where the
    // samples are made.
    for (std::size_t i = 0; i < entries; ++i) {
        if (!considered[i]) continue;
        const std::uint32_t key = key_of(colour_of_entry(m, i));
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
        // Right in both cases: for a new colour, k is the number it has just been given.
        colour_of[i] = k;
    }

    unsigned char table[256];
    // Filling all 256 entries makes any byte a valid lookup: indices past the palette and entries
    // not considered come out transparent.
    for (std::size_t i = 0; i < 256; ++i) table[i] = LEVEL_TRANSPARENT;
    if (count == 0) {
        report->rule = ColourRule::all_transparent;
    } else if (all_grey) {
        // Applies to any number of greys, which is why it is tested before the limit of four.
        report->rule = ColourRule::greys;
        for (std::size_t i = 0; i < entries; ++i) {
            if (considered[i]) table[i] = kGreys.level[m.palette[i].r];
        }
    } else if (count > kMostRanked) {
        report->rule = ColourRule::too_many_colours;
        report->distinct_count = static_cast<std::uint32_t>(count);
        std::size_t order[256];
        for (std::size_t k = 0; k < count; ++k) {
            std::size_t at = k;
            // Sorts by first use. The positions differ between colours, because one pixel holds
            // one index and so one colour.
            while (at > 0 && firsts[order[at - 1]] > firsts[k]) {
                order[at] = order[at - 1];
                --at;
            }
            order[at] = k;
        }
        SampleList samples;
        const std::uint64_t width = m.width != 0 ? m.width : 1;
        for (std::size_t k = 0; k < count; ++k) {
            // Splits the position back into a pixel: 205 in a picture of width 100 is x 5, y 2. A
            // colour shared by several entries is reported at its earliest pixel.
            const std::uint64_t at = firsts[order[k]];
            samples.add(rgb_of(keys[order[k]]), static_cast<std::uint32_t>(at % width),
                        static_cast<std::uint32_t>(at / width));
        }
        samples.report_into(report);
        // Returns before the table is applied, so the indices are left as they were; the tie below
        // does the same.
        return STATUS_BAD_DEPTH;
    } else {
        std::uint8_t colour_levels[kMostRanked];
        const Status status = rank_keys(keys, count, colour_levels, report);
        if (status != STATUS_OK) return status;
        for (std::size_t i = 0; i < entries; ++i) {
            // Entries with the same colour share one number and so get the same level.
            if (considered[i]) table[i] = colour_levels[colour_of[i]];
        }
    }
    for (std::size_t i = 0; i < pixels; ++i) indices[i] = table[indices[i]];
    return STATUS_OK;
}

Status map_palette_colours(const PalettePictureView& picture, unsigned char* levels, ColourReport* report) {
    PaletteMapping mapping;
    start_palette_mapping(&mapping, picture.palette, picture.palette_count, picture.width);
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        note_palette_row(&mapping, y, picture.indices + std::size_t{y} * picture.width);
    }
    const std::size_t pixels = std::size_t{picture.width} * picture.height;
    // finish_palette_mapping works in place, so the indices are copied first unless the caller
    // passed the same buffer, whose indices are then overwritten. The two buffers must be
    // identical or not overlap at all, as memcpy requires.
    if (levels != picture.indices && pixels > 0) std::memcpy(levels, picture.indices, pixels);
    return finish_palette_mapping(mapping, levels, pixels, report);
}
