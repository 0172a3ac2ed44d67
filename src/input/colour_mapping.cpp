#include "input/colour_mapping.h"

#include "common/buffer.h"

namespace {

// Luminance of white, light grey and dark grey, and the points halfway
// between neighbouring levels.
constexpr std::uint32_t kWhiteLuminance = GREY_LEVEL_VALUE[LEVEL_WHITE] * 10000u;
constexpr std::uint32_t kLightGreyLuminance = GREY_LEVEL_VALUE[LEVEL_LIGHT_GREY] * 10000u;
constexpr std::uint32_t kDarkGreyLuminance = GREY_LEVEL_VALUE[LEVEL_DARK_GREY] * 10000u;
constexpr std::uint32_t kWhiteLightHalf = (kWhiteLuminance + kLightGreyLuminance) / 2;
constexpr std::uint32_t kGreysHalf = (kLightGreyLuminance + kDarkGreyLuminance) / 2;
constexpr std::uint32_t kDarkBlackHalf = kDarkGreyLuminance / 2;

constexpr std::size_t kMostRanked = 4;
constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;  // no 24-bit colour has it
constexpr std::size_t kColourBits = std::size_t{1} << 24;
constexpr std::size_t kBlock = 256;

std::uint32_t key_of(Rgb c) { return std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16); }

Rgb rgb_of(std::uint32_t key) {
    return Rgb{static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
               static_cast<std::uint8_t>(key >> 16)};
}

bool is_grey(Rgb c) { return c.r == c.g && c.g == c.b; }

// Nearest of 255, 170, 85, 0; no 8-bit value lies halfway between two.
std::uint8_t grey_level(std::uint8_t value) { return static_cast<std::uint8_t>((255 - value + 42) / 85); }

// Ties go to the lighter level.
std::uint8_t nearest_level(std::uint32_t lum) {
    if (lum >= kWhiteLightHalf) return LEVEL_WHITE;
    if (lum >= kGreysHalf) return LEVEL_LIGHT_GREY;
    if (lum >= kDarkBlackHalf) return LEVEL_DARK_GREY;
    return LEVEL_BLACK;
}

// Levels of at most four distinct colours, not all grey, by rank.
// levels[i] is colours[i]'s.
Status rank_colours(const Rgb* colours, std::size_t count, std::uint8_t* levels, ColourReport* report) {
    std::size_t order[kMostRanked];
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = i;
        while (at > 0 && luminance(colours[order[at - 1]]) < luminance(colours[i])) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = i;
    }
    for (std::size_t i = 1; i < count; ++i) {
        if (luminance(colours[order[i - 1]]) == luminance(colours[order[i]])) {
            report->rule = ColourRule::equal_luminance;
            report->equal[0] = colours[order[i - 1]];
            report->equal[1] = colours[order[i]];
            return STATUS_BAD_DEPTH;
        }
    }
    std::uint8_t by_rank[kMostRanked] = {LEVEL_WHITE, LEVEL_LIGHT_GREY, LEVEL_DARK_GREY, LEVEL_BLACK};
    if (count == 1) {
        by_rank[0] = nearest_level(luminance(colours[order[0]]));
    } else if (count == 2) {
        by_rank[1] = LEVEL_BLACK;
    } else if (count == 3) {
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

// The same for colours held as slot keys.
Status rank_keys(const std::uint32_t* keys, std::size_t count, std::uint8_t* levels, ColourReport* report) {
    Rgb colours[kMostRanked];
    for (std::size_t k = 0; k < count; ++k) colours[k] = rgb_of(keys[k]);
    return rank_colours(colours, count, levels, report);
}

// Writes each pixel's slot, the number of its colour among keys, or
// LEVEL_TRANSPARENT; false when an opaque pixel has a colour that is none
// of them (its slot is then wrong). No branch on the colours, so that the
// compiler can vectorise it and pictures whose colours change often cost
// no more than flat ones.
unsigned slot_of(const unsigned char* p, std::uint32_t k0, std::uint32_t k1, std::uint32_t k2, std::uint32_t k3,
                 unsigned* unknown) {
    const std::uint32_t key = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
    const unsigned opaque = p[3] >= OPAQUE_ALPHA;
    const unsigned m0 = key == k0, m1 = key == k1, m2 = key == k2, m3 = key == k3;
    *unknown |= opaque & ~(m0 | m1 | m2 | m3) & 1u;
    const unsigned slot = m1 | (m2 << 1) | (m3 * 3u);
    return opaque ? slot : LEVEL_TRANSPARENT;
}

// A whole block has a constant count, and then GCC vectorises the loop at
// -O2 too, where it takes only loops that need no scalar remainder.
bool assign_slots(const unsigned char* __restrict rgba, std::size_t begin, std::size_t end, const std::uint32_t* keys,
                  unsigned char* __restrict levels) {
    const std::uint32_t k0 = keys[0], k1 = keys[1], k2 = keys[2], k3 = keys[3];
    unsigned unknown = 0;
    const unsigned char* in = rgba + 4 * begin;
    unsigned char* out = levels + begin;
    if (end - begin == kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            out[i] = static_cast<unsigned char>(slot_of(in + 4 * i, k0, k1, k2, k3, &unknown));
        }
    } else {
        for (std::size_t i = 0; i < end - begin; ++i) {
            out[i] = static_cast<unsigned char>(slot_of(in + 4 * i, k0, k1, k2, k3, &unknown));
        }
    }
    return unknown == 0;
}

// The first samples in row order, with a colour that is not grey among
// them: when the first few are all greys, the last gives way to the first
// other colour, which lies after all of them.
struct SampleList {
    ColourSample samples[COLOUR_SAMPLES];
    std::size_t count = 0;
    bool has_other = false;
    ColourSample first_other{};
    bool other_seen = false;

    void add(Rgb colour, std::uint32_t x, std::uint32_t y) {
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

    void report_into(ColourReport* report) const {
        report->sample_count = static_cast<std::uint8_t>(count);
        for (std::size_t i = 0; i < count; ++i) report->samples[i] = samples[i];
        if (!has_other && other_seen && count > 0) report->samples[count - 1] = first_other;
    }
};

// How many distinct opaque colours the pixels use, for the message of a
// refused picture.
Status count_rgba_colours(const RgbaPictureView& picture, std::uint32_t* count) {
    Buffer seen{};
    const Status status = buffer_obtain(kColourBits / 8, &seen);
    if (status != STATUS_OK) return status;
    const std::size_t pixels = std::size_t{picture.width} * picture.height;
    const unsigned char* p = picture.rgba;
    std::uint32_t found = 0;
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        if (p[3] < OPAQUE_ALPHA) continue;
        const std::uint32_t key = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
        unsigned char& byte = seen.bytes()[key >> 3];
        const unsigned char bit = static_cast<unsigned char>(1u << (key & 7));
        if ((byte & bit) == 0) {
            byte = static_cast<unsigned char>(byte | bit);
            ++found;
        }
    }
    *count = found;
    return STATUS_OK;
}

void clear(ColourReport* report) { *report = ColourReport{}; }

}  // namespace

Status map_rgba_colours(const RgbaPictureView& picture, unsigned char* levels, ColourReport* report) {
    clear(report);
    const std::size_t pixels = std::size_t{picture.width} * picture.height;
    const unsigned char* rgba = picture.rgba;
    SampleList samples;
    auto sample = [&](std::uint32_t key, std::size_t i) {
        samples.add(rgb_of(key), static_cast<std::uint32_t>(i % picture.width),
                    static_cast<std::uint32_t>(i / picture.width));
    };
    auto refuse = [&]() {
        report->rule = ColourRule::too_many_colours;
        samples.report_into(report);
        const Status status = count_rgba_colours(picture, &report->distinct_count);
        return status == STATUS_OK ? STATUS_BAD_DEPTH : status;
    };

    // One pass over the pixels while there are at most four colours: each
    // pixel gets the number of its colour in order of appearance, which a
    // table turns into its level once the colours are known.
    // Unused slots hold a key no colour has.
    std::uint32_t keys[kMostRanked] = {kNoKey, kNoKey, kNoKey, kNoKey};
    std::size_t count = 0;
    bool any_other = false;
    std::size_t i = 0;
    bool greys_only = false;
    while (i < pixels) {
        const std::size_t end = pixels - i < kBlock ? pixels : i + kBlock;
        if (assign_slots(rgba, i, end, keys, levels)) {
            i = end;
            continue;
        }
        // New colours in this block: learn them, then assign it again.
        for (std::size_t j = i; j < end && !greys_only; ++j) {
            const unsigned char* p = rgba + 4 * j;
            if (p[3] < OPAQUE_ALPHA) continue;
            const std::uint32_t key = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
            std::size_t k = 0;
            while (k < count && keys[k] != key) ++k;
            if (k < count) continue;
            sample(key, j);
            const bool grey = p[0] == p[1] && p[1] == p[2];
            if (count == kMostRanked) {
                if (any_other || !grey) return refuse();
                greys_only = true;
            } else {
                keys[count++] = key;
                any_other = any_other || !grey;
            }
        }
        if (greys_only) break;
        assign_slots(rgba, i, end, keys, levels);
        i = end;
    }

    unsigned char grey_table[256];
    for (unsigned v = 0; v < 256; ++v) grey_table[v] = grey_level(static_cast<std::uint8_t>(v));
    if (greys_only) {
        // A fifth grey and no other colour yet: from this block on only
        // greys may come, each with its nearest level; the blocks before
        // get theirs from their slots.
        for (std::size_t j = 0; j < i; ++j) {
            if (levels[j] != LEVEL_TRANSPARENT) levels[j] = grey_table[keys[levels[j]] & 0xFF];
        }
        for (; i < pixels; ++i) {
            const unsigned char* p = rgba + 4 * i;
            if (p[3] < OPAQUE_ALPHA) {
                levels[i] = LEVEL_TRANSPARENT;
            } else if (p[0] == p[1] && p[1] == p[2]) {
                levels[i] = grey_table[p[0]];
            } else {
                sample(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16), i);
                return refuse();
            }
        }
        report->rule = ColourRule::greys;
        return STATUS_OK;
    }
    if (count == 0) {
        report->rule = ColourRule::all_transparent;
        return STATUS_OK;
    }

    unsigned char table[kMostRanked + 1];
    table[LEVEL_TRANSPARENT] = LEVEL_TRANSPARENT;
    if (!any_other) {
        report->rule = ColourRule::greys;
        for (std::size_t k = 0; k < count; ++k) table[k] = grey_table[keys[k] & 0xFF];
    } else {
        std::uint8_t colour_levels[kMostRanked];
        const Status status = rank_keys(keys, count, colour_levels, report);
        if (status != STATUS_OK) return status;
        for (std::size_t k = 0; k < count; ++k) table[k] = colour_levels[k];
    }
    for (std::size_t j = 0; j < pixels; ++j) levels[j] = table[levels[j]];
    return STATUS_OK;
}

Status map_palette_colours(const PalettePictureView& picture, unsigned char* levels, ColourReport* report) {
    clear(report);
    const std::size_t pixels = std::size_t{picture.width} * picture.height;
    const std::size_t entries = picture.palette_count < 256 ? picture.palette_count : 256;
    auto opaque = [&](std::size_t index) { return index < entries && picture.palette[index].alpha >= OPAQUE_ALPHA; };
    auto colour_at = [&](std::size_t index) {
        const PaletteColour& e = picture.palette[index];
        return Rgb{e.r, e.g, e.b};
    };

    // Distinct opaque colours, each with the first entry of it: of the
    // palette, or when that holds more than four, of the entries in use.
    bool considered[256] = {};
    std::size_t first_pixel[256];
    std::size_t distinct_in_palette = 0;
    {
        std::uint32_t seen[kMostRanked + 1];
        for (std::size_t i = 0; i < entries && distinct_in_palette <= kMostRanked; ++i) {
            if (!opaque(i)) continue;
            const std::uint32_t key = key_of(colour_at(i));
            std::size_t k = 0;
            while (k < distinct_in_palette && seen[k] != key) ++k;
            if (k == distinct_in_palette) seen[distinct_in_palette++] = key;
        }
    }
    const bool whole_palette = distinct_in_palette <= kMostRanked;
    constexpr std::size_t kUnused = static_cast<std::size_t>(-1);
    for (std::size_t i = 0; i < 256; ++i) first_pixel[i] = kUnused;
    if (whole_palette) {
        for (std::size_t i = 0; i < entries; ++i) considered[i] = opaque(i);
    } else {
        for (std::size_t i = 0; i < pixels; ++i) {
            const unsigned char index = picture.indices[i];
            if (first_pixel[index] == kUnused) first_pixel[index] = i;
        }
        for (std::size_t i = 0; i < entries; ++i) considered[i] = opaque(i) && first_pixel[i] != kUnused;
    }

    // Group the considered entries by colour, in order of first use.
    std::uint32_t keys[256];
    std::size_t firsts[256];
    std::size_t colour_of_entry[256];
    std::size_t count = 0;
    bool all_grey = true;
    for (std::size_t i = 0; i < entries; ++i) {
        if (!considered[i]) continue;
        const std::uint32_t key = key_of(colour_at(i));
        std::size_t k = 0;
        while (k < count && keys[k] != key) ++k;
        if (k == count) {
            keys[count] = key;
            firsts[count] = first_pixel[i];
            ++count;
            if (!is_grey(colour_at(i))) all_grey = false;
        } else if (first_pixel[i] < firsts[k]) {
            firsts[k] = first_pixel[i];
        }
        colour_of_entry[i] = k;
    }

    unsigned char table[256];
    for (std::size_t i = 0; i < 256; ++i) table[i] = LEVEL_TRANSPARENT;
    if (count == 0) {
        report->rule = ColourRule::all_transparent;
    } else if (all_grey) {
        report->rule = ColourRule::greys;
        for (std::size_t i = 0; i < entries; ++i) {
            if (considered[i]) table[i] = grey_level(picture.palette[i].r);
        }
    } else if (count > kMostRanked) {
        report->rule = ColourRule::too_many_colours;
        report->distinct_count = static_cast<std::uint32_t>(count);
        std::size_t order[256];
        for (std::size_t k = 0; k < count; ++k) {
            std::size_t at = k;
            while (at > 0 && firsts[order[at - 1]] > firsts[k]) {
                order[at] = order[at - 1];
                --at;
            }
            order[at] = k;
        }
        SampleList samples;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t at = firsts[order[k]];
            samples.add(rgb_of(keys[order[k]]), static_cast<std::uint32_t>(at % picture.width),
                        static_cast<std::uint32_t>(at / picture.width));
        }
        samples.report_into(report);
        return STATUS_BAD_DEPTH;
    } else {
        std::uint8_t colour_levels[kMostRanked];
        const Status status = rank_keys(keys, count, colour_levels, report);
        if (status != STATUS_OK) return status;
        for (std::size_t i = 0; i < entries; ++i) {
            if (considered[i]) table[i] = colour_levels[colour_of_entry[i]];
        }
    }
    for (std::size_t i = 0; i < pixels; ++i) levels[i] = table[picture.indices[i]];
    return STATUS_OK;
}
