#include "input/colour_mapping.h"

#include "common/buffer.h"

namespace {

// Luminance of white, light grey and dark grey, and the points halfway
// between neighbouring levels.
constexpr std::uint32_t kLightGreyLuminance = 170u * 10000u;
constexpr std::uint32_t kDarkGreyLuminance = 85u * 10000u;
constexpr std::uint32_t kWhiteLuminance = 255u * 10000u;
constexpr std::uint32_t kWhiteLightHalf = (kWhiteLuminance + kLightGreyLuminance) / 2;
constexpr std::uint32_t kGreysHalf = (kLightGreyLuminance + kDarkGreyLuminance) / 2;
constexpr std::uint32_t kDarkBlackHalf = kDarkGreyLuminance / 2;

constexpr std::size_t kMostRanked = 4;
constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;  // no 24-bit colour has it
constexpr std::size_t kColourBits = std::size_t{1} << 24;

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
        unsigned char& byte = seen.bytes[key >> 3];
        const unsigned char bit = static_cast<unsigned char>(1u << (key & 7));
        if ((byte & bit) == 0) {
            byte = static_cast<unsigned char>(byte | bit);
            ++found;
        }
    }
    buffer_release(&seen);
    *count = found;
    return STATUS_OK;
}

void clear(ColourReport* report) { *report = ColourReport{}; }

}  // namespace

Status map_rgba_colours(const RgbaPictureView& picture, unsigned char* levels, ColourReport* report) {
    clear(report);
    const std::size_t pixels = std::size_t{picture.width} * picture.height;
    const unsigned char* rgba = picture.rgba;

    // The colours the pixels use: other colours in a short list, greys in a
    // set of 256 bits. The scan stops as soon as the picture is refused.
    std::uint32_t others[kMostRanked + 1];
    std::size_t other_count = 0;
    std::uint64_t grey_seen[4] = {0, 0, 0, 0};
    std::size_t grey_count = 0;
    SampleList samples;
    std::uint32_t last = kNoKey;
    bool refused = false;
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = rgba + 4 * i;
        if (p[3] < OPAQUE_ALPHA) continue;
        const std::uint32_t key = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
        if (key == last) continue;
        last = key;
        if (p[0] == p[1] && p[1] == p[2]) {
            std::uint64_t& word = grey_seen[p[0] >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (p[0] & 63);
            if (word & bit) continue;
            word |= bit;
            ++grey_count;
        } else {
            std::size_t k = 0;
            while (k < other_count && others[k] != key) ++k;
            if (k < other_count) continue;
            others[other_count++] = key;
        }
        samples.add(rgb_of(key), static_cast<std::uint32_t>(i % picture.width),
                    static_cast<std::uint32_t>(i / picture.width));
        if (other_count > 0 && grey_count + other_count > kMostRanked) {
            refused = true;
            break;
        }
    }

    if (refused) {
        report->rule = ColourRule::too_many_colours;
        samples.report_into(report);
        const Status status = count_rgba_colours(picture, &report->distinct_count);
        return status == STATUS_OK ? STATUS_BAD_DEPTH : status;
    }
    if (grey_count + other_count == 0) {
        report->rule = ColourRule::all_transparent;
        for (std::size_t i = 0; i < pixels; ++i) levels[i] = LEVEL_TRANSPARENT;
        return STATUS_OK;
    }
    if (other_count == 0) {
        report->rule = ColourRule::greys;
        unsigned char table[256];
        for (unsigned v = 0; v < 256; ++v) table[v] = grey_level(static_cast<std::uint8_t>(v));
        for (std::size_t i = 0; i < pixels; ++i) {
            const unsigned char* p = rgba + 4 * i;
            levels[i] = p[3] < OPAQUE_ALPHA ? LEVEL_TRANSPARENT : table[p[0]];
        }
        return STATUS_OK;
    }

    Rgb colours[kMostRanked];
    std::uint32_t keys[kMostRanked];
    std::size_t count = 0;
    for (std::size_t k = 0; k < other_count; ++k) keys[count++] = others[k];
    for (unsigned v = 0; v < 256; ++v) {
        if (grey_seen[v >> 6] & (std::uint64_t{1} << (v & 63))) keys[count++] = key_of(Rgb{
            static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)});
    }
    for (std::size_t k = 0; k < count; ++k) colours[k] = rgb_of(keys[k]);
    std::uint8_t colour_levels[kMostRanked];
    const Status status = rank_colours(colours, count, colour_levels, report);
    if (status != STATUS_OK) return status;

    std::uint32_t last_key = keys[0];
    unsigned char last_level = colour_levels[0];
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = rgba + 4 * i;
        if (p[3] < OPAQUE_ALPHA) {
            levels[i] = LEVEL_TRANSPARENT;
            continue;
        }
        const std::uint32_t key = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
        if (key != last_key) {
            std::size_t k = 0;
            while (keys[k] != key) ++k;  // every opaque colour is one of them
            last_key = key;
            last_level = colour_levels[k];
        }
        levels[i] = last_level;
    }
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
        Rgb colours[kMostRanked];
        for (std::size_t k = 0; k < count; ++k) colours[k] = rgb_of(keys[k]);
        std::uint8_t colour_levels[kMostRanked];
        const Status status = rank_colours(colours, count, colour_levels, report);
        if (status != STATUS_OK) return status;
        for (std::size_t i = 0; i < entries; ++i) {
            if (considered[i]) table[i] = colour_levels[colour_of_entry[i]];
        }
    }
    for (std::size_t i = 0; i < pixels; ++i) levels[i] = table[picture.indices[i]];
    return STATUS_OK;
}
