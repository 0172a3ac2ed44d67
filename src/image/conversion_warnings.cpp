#include "image/conversion_warnings.h"

#include <cstddef>
#include <cstring>

#include "common/file_formats.h"
#include "common/grey_levels.h"

namespace {

constexpr unsigned kGreyIndices = FIRST_TRANSPARENT_INDEX;

// Whether the known luminances run light to dark (or dark to light) in index
// order; -1 stands for an entry left out.
bool runs_in_order(const std::int64_t (&luminance)[kGreyIndices], bool light_to_dark, bool one_bit) {
    if (one_bit) {
        if (luminance[0] < 0) return true;
        for (unsigned i = 1; i < kGreyIndices; ++i) {
            if (luminance[i] < 0) continue;
            if (light_to_dark ? luminance[i] > luminance[0] : luminance[i] < luminance[0]) return false;
        }
        return true;
    }
    std::int64_t previous = -1;
    for (std::int64_t value : luminance) {
        if (value < 0) continue;
        if (previous >= 0 && (light_to_dark ? value > previous : value < previous)) return false;
        previous = value;
    }
    return true;
}

void add(ConvertWarnings* warnings, const Diagnosis& diagnosis) { add_warning(warnings, diagnosis); }

std::int64_t luminance_of(const PaletteHead& palette, unsigned i) {
    return luminance_0_255(Rgb{palette.colours[i][0], palette.colours[i][1], palette.colours[i][2]});
}

// Pixels of depth-bit indices from a byte: the values in reading order.
template <unsigned Depth>
void count_packed(IndexCensus* c, std::size_t y, const unsigned char* row, std::size_t width) {
    constexpr unsigned per_byte = 8 / Depth;
    constexpr unsigned mask = (1u << Depth) - 1;
    std::int64_t high = 0;
    unsigned seen = 0;  // bit v for value v below 4
    for (std::size_t x = 0; x < width; ++x) {
        const unsigned shift = 8 - Depth * static_cast<unsigned>(x % per_byte + 1);
        const unsigned v = (row[x / per_byte] >> shift) & mask;
        high += v >= kGreyIndices;
        seen |= v < kGreyIndices ? 1u << v : 0u;
    }
    for (unsigned v = 0; v < kGreyIndices; ++v) c->used[v] = c->used[v] || (seen >> v & 1u) != 0;
    if (high > 0 && c->count_high) {
        c->high_count += high;
        if (c->first_y < 0 || static_cast<std::int64_t>(y) < c->first_y) {
            for (std::size_t x = 0; x < width; ++x) {
                const unsigned shift = 8 - Depth * static_cast<unsigned>(x % per_byte + 1);
                if (((row[x / per_byte] >> shift) & mask) >= kGreyIndices) {
                    c->first_x = static_cast<std::int64_t>(x);
                    c->first_y = static_cast<std::int64_t>(y);
                    break;
                }
            }
        }
    }
}

// One byte an index: the compares vectorise.
void count_bytes(IndexCensus* c, std::size_t y, const unsigned char* row, std::size_t width) {
    std::int64_t high = 0;
    unsigned seen0 = 0, seen1 = 0, seen2 = 0, seen3 = 0;
    for (std::size_t x = 0; x < width; ++x) {
        const unsigned v = row[x];
        high += v >= kGreyIndices;
        seen0 |= v == 0;
        seen1 |= v == 1;
        seen2 |= v == 2;
        seen3 |= v == 3;
    }
    c->used[0] = c->used[0] || seen0 != 0;
    c->used[1] = c->used[1] || seen1 != 0;
    c->used[2] = c->used[2] || seen2 != 0;
    c->used[3] = c->used[3] || seen3 != 0;
    if (high > 0 && c->count_high) {
        c->high_count += high;
        if (c->first_y < 0 || static_cast<std::int64_t>(y) < c->first_y) {
            for (std::size_t x = 0; x < width; ++x) {
                if (row[x] >= kGreyIndices) {
                    c->first_x = static_cast<std::int64_t>(x);
                    c->first_y = static_cast<std::int64_t>(y);
                    break;
                }
            }
        }
    }
}

}  // namespace

IndexCensus start_census(const ConvertOptions& options, const PaletteHead& palette) {
    IndexCensus census;
    if (options.quiet) return census;
    const ModeFacts* facts = mode_facts(options.mode);
    census.count_high = facts != nullptr && !facts->mask;
    if (!options.by_colour && palette.count >= 2) {
        std::int64_t known[kGreyIndices] = {-1, -1, -1, -1};
        for (unsigned i = 0; i < kGreyIndices && static_cast<std::int32_t>(i) < palette.count; ++i) {
            known[i] = luminance_of(palette, i);
        }
        const bool normal = options.palette_order == PaletteOrder::normal;
        census.count_used = !runs_in_order(known, normal, options.mode == Mode::pgd_1bit);
    }
    return census;
}

void census_row(IndexCensus* census, std::size_t y, const unsigned char* row, unsigned depth, std::size_t width) {
    // Indices of one or two bits have a grey level each: only their use is
    // of interest, and only for a palette out of order.
    const bool high_possible = census->count_high && depth > 2;
    if (!census->count_used && !high_possible) return;
    switch (depth) {
        case 1: count_packed<1>(census, y, row, width); break;
        case 2: count_packed<2>(census, y, row, width); break;
        case 4: count_packed<4>(census, y, row, width); break;
        case 8: count_bytes(census, y, row, width); break;
        default: break;
    }
}

void add_conversion_warnings(const ConvertOptions& options, const PaletteHead& palette, const IndexCensus& census,
                             ConvertWarnings* warnings) {
    if (census.count_used) {
        std::int64_t luminance[kGreyIndices] = {-1, -1, -1, -1};
        int compared = 0;
        for (unsigned i = 0; i < kGreyIndices; ++i) {
            if (!census.used[i] || static_cast<std::int32_t>(i) >= palette.count) continue;
            luminance[i] = luminance_of(palette, i);
            ++compared;
        }
        const bool one_bit = options.mode == Mode::pgd_1bit;
        const bool normal = options.palette_order == PaletteOrder::normal;
        if (compared >= 2 && !runs_in_order(luminance, normal, one_bit)) {
            const bool other_fits = runs_in_order(luminance, !normal, one_bit);
            const Fact fact = !other_fits ? Fact::palette_out_of_order
                              : normal    ? Fact::palette_not_light_to_dark
                                          : Fact::palette_not_dark_to_light;
            Diagnosis d;
            diagnose(&d, fact, luminance[0], luminance[1], luminance[2], luminance[3]);
            add(warnings, d);
        }
    }
    if (census.count_high && census.high_count > 0) {
        Diagnosis d;
        // Under -c an index of 4 is a transparent pixel.
        // In the 1-bit mode they are set bits, which -r turns into white.
        const bool one_bit = options.mode == Mode::pgd_1bit;
        const bool reversed = options.palette_order == PaletteOrder::reversed;
        const Fact fact = options.by_colour ? (one_bit ? Fact::transparent_pixels_1bit : Fact::transparent_pixels)
                          : !one_bit        ? Fact::high_indices
                          : reversed        ? Fact::high_indices_1bit_reversed
                                            : Fact::high_indices_1bit;
        diagnose(&d, fact, census.high_count, census.first_x, census.first_y, static_cast<std::int64_t>(options.mode));
        add(warnings, d);
    }
}

void find_conversion_warnings(const ConvertOptions& options, const IndexPicture& picture, ConvertWarnings* warnings) {
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.bytes() == nullptr) return;
    if (picture.depth != 4 && picture.depth != 8) return;
    PaletteHead palette;
    palette.count = picture.palette_count;
    std::memcpy(palette.colours, picture.palette, sizeof palette.colours);
    IndexCensus census = start_census(options, palette);
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const unsigned depth = static_cast<unsigned>(picture.depth);
    const std::size_t row_bytes = (width * depth + 7) / 8;
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
        census_row(&census, y, picture.pixels.bytes() + y * row_bytes, depth, width);
    }
    add_conversion_warnings(options, palette, census, warnings);
}

bool find_empty_picture_warning(const ConvertOptions& options, std::int32_t width, std::int32_t height,
                                Diagnosis* warning) {
    if (width > 0 && height > 0) return false;
    const ModeFacts* facts = mode_facts(options.mode);
    // A .pgd keeps its header, so only a file of no bytes at all makes the
    // C source an empty array.
    const bool empty_array = options.output_form != OutputForm::binary && facts != nullptr && !facts->pgd_header;
    diagnose(warning, empty_array ? Fact::empty_picture_source : Fact::empty_picture, width, height, 0,
             static_cast<std::int64_t>(options.mode));
    return true;
}
