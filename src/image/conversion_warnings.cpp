#include "image/conversion_warnings.h"

#include <cstddef>

#include "common/file_formats.h"
#include "common/grey_levels.h"
#include "image/packed_pixels.h"

namespace {

constexpr unsigned kGreyIndices = FIRST_TRANSPARENT_INDEX;

struct IndexUse {
    bool used[kGreyIndices] = {};
    std::int64_t high_count = 0;  // pixels of index 4 or more
};

// One count per byte value, then the pixels read off the counts: a pass that
// costs one increment a byte, however large the picture.
IndexUse count_indices(const IndexPicture& picture) {
    IndexUse use;
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t height = static_cast<std::size_t>(picture.height);
    const std::size_t depth = static_cast<std::size_t>(picture.depth);
    const std::size_t row_bytes = (width * depth + 7) / 8;
    // At depth 4 an odd width leaves the low half of each row's last byte
    // outside the picture; that byte is counted apart.
    const bool half_byte = depth == 4 && width % 2 != 0;
    const std::size_t whole_bytes = half_byte ? row_bytes - 1 : row_bytes;
    std::int64_t counts[256] = {};
    std::int64_t last_high = 0;
    const unsigned char* pixels = picture.pixels.bytes();
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* row = pixels + y * row_bytes;
        for (std::size_t i = 0; i < whole_bytes; ++i) ++counts[row[i]];
        if (half_byte) {
            const unsigned index = row[whole_bytes] >> 4;
            if (index < kGreyIndices) {
                use.used[index] = true;
            } else {
                ++last_high;
            }
        }
    }
    use.high_count = last_high;
    for (unsigned value = 0; value < 256; ++value) {
        if (counts[value] == 0) continue;
        if (depth == 8) {
            if (value < kGreyIndices) {
                use.used[value] = true;
            } else {
                use.high_count += counts[value];
            }
            continue;
        }
        for (unsigned index : {value >> 4, value & 0x0Fu}) {
            if (index < kGreyIndices) {
                use.used[index] = true;
            } else {
                use.high_count += counts[value];
            }
        }
    }
    return use;
}

// The first pixel of index 4 or more, top row first, left to right.
void first_high_pixel(const IndexPicture& picture, std::int64_t* x, std::int64_t* y) {
    const std::size_t row_bytes = (static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.depth) + 7) / 8;
    for (std::int32_t row = 0; row < picture.height; ++row) {
        const unsigned char* at = picture.pixels.bytes() + static_cast<std::size_t>(row) * row_bytes;
        for (std::int32_t column = 0; column < picture.width; ++column) {
            const unsigned index = picture.depth == 8 ? at[column] : get_pixel(at, 4, column);
            if (index >= kGreyIndices) {
                *x = column;
                *y = row;
                return;
            }
        }
    }
}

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

void add(ConvertWarnings* warnings, const Diagnosis& diagnosis) {
    if (warnings->count < MAX_WARNINGS) warnings->items[warnings->count++] = diagnosis;
}

}  // namespace

void find_conversion_warnings(const ConvertOptions& options, const IndexPicture& picture, ConvertWarnings* warnings) {
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.bytes() == nullptr) return;
    if (picture.depth != 4 && picture.depth != 8) return;
    const IndexUse use = count_indices(picture);

    std::int64_t luminance[kGreyIndices] = {-1, -1, -1, -1};
    int compared = 0;
    for (unsigned i = 0; i < kGreyIndices; ++i) {
        if (!use.used[i] || static_cast<std::int32_t>(i) >= picture.palette_count) continue;
        luminance[i] = luminance_0_255(Rgb{picture.palette[i][0], picture.palette[i][1], picture.palette[i][2]});
        ++compared;
    }
    // Under -c the colours decided the levels: their order is no question.
    if (compared >= 2 && !options.by_colour) {
        const bool one_bit = options.mode == Mode::pgd_1bit;
        const bool normal = options.palette_order == PaletteOrder::normal;
        if (!runs_in_order(luminance, normal, one_bit)) {
            const bool other_fits = runs_in_order(luminance, !normal, one_bit);
            const Fact fact = !other_fits ? Fact::palette_out_of_order
                              : normal    ? Fact::palette_not_light_to_dark
                                          : Fact::palette_not_dark_to_light;
            Diagnosis d;
            diagnose(&d, fact, luminance[0], luminance[1], luminance[2], luminance[3]);
            add(warnings, d);
        }
    }

    const ModeFacts* facts = mode_facts(options.mode);
    if (facts != nullptr && !facts->mask && use.high_count > 0) {
        std::int64_t x = 0;
        std::int64_t y = 0;
        first_high_pixel(picture, &x, &y);
        Diagnosis d;
        // Under -c an index of 4 is a transparent pixel.
        // In the 1-bit mode they are set bits, which -r turns into white.
        const bool one_bit = options.mode == Mode::pgd_1bit;
        const bool reversed = options.palette_order == PaletteOrder::reversed;
        const Fact fact = options.by_colour ? (one_bit ? Fact::transparent_pixels_1bit : Fact::transparent_pixels)
                          : !one_bit        ? Fact::high_indices
                          : reversed        ? Fact::high_indices_1bit_reversed
                                            : Fact::high_indices_1bit;
        diagnose(&d, fact, use.high_count, x, y, static_cast<std::int64_t>(options.mode));
        add(warnings, d);
    }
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
