#include "image/conversion_warnings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/file_formats.h"
#include "common/grey_levels.h"
#include "image/packed_pixels.h"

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

std::int64_t luminance_of(const PaletteHead& palette, unsigned i) {
    return luminance_0_255(Rgb{palette.colours[i][0], palette.colours[i][1], palette.colours[i][2]});
}

bool all_used(const IndexCensus& c) { return c.used[0] && c.used[1] && c.used[2] && c.used[3]; }

// How many of the indices in count bytes are 4 or more, a word of 8 bytes at
// a time: flags(word) gives each byte of it the number of such indices in
// that byte (at most per_byte), and the bytes are summed lane by lane,
// emptied before a lane can pass 255.
template <unsigned PerByte, typename Flags>
std::uint64_t count_by_words(const unsigned char* row, std::size_t count, Flags flags) {
    std::uint64_t total = 0;
    std::size_t x = 0;
    while (count - x >= 8) {
        std::uint64_t lanes = 0;
        const std::size_t words = std::min<std::size_t>((count - x) / 8, 255 / PerByte);
        for (std::size_t w = 0; w < words; ++w, x += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + x, sizeof word);
            lanes += flags(word);
        }
        const std::uint64_t pairs = (lanes & 0x00FF00FF00FF00FFu) + ((lanes >> 8) & 0x00FF00FF00FF00FFu);
        total += (pairs * 0x0001000100010001u) >> 48;
    }
    return total;
}

// Bytes of one index each: 1 in each byte that is 4 or more.
std::uint64_t count_past_grey(const unsigned char* row, std::size_t count) {
    std::uint64_t total = count_by_words<1>(row, count, bytes_past_grey);
    for (std::size_t x = count / 8 * 8; x < count; ++x) total += row[x] >= kGreyIndices ? 1u : 0u;
    return total;
}

// Bytes of two 4-bit indices: 0, 1 or 2 in each byte.
std::uint64_t count_nibbles_past_grey(const unsigned char* row, std::size_t count) {
    std::uint64_t total = count_by_words<2>(row, count, [](std::uint64_t word) {
        const std::uint64_t t = word & 0xCCCCCCCCCCCCCCCCu;
        const std::uint64_t flags = ((t | (t >> 1)) >> 2) & 0x1111111111111111u;
        return (flags & 0x0F0F0F0F0F0F0F0Fu) + ((flags >> 4) & 0x0F0F0F0F0F0F0F0Fu);
    });
    for (std::size_t x = count / 8 * 8; x < count; ++x) {
        total += ((row[x] >> 4) >= kGreyIndices ? 1u : 0u) + ((row[x] & 15u) >= kGreyIndices ? 1u : 0u);
    }
    return total;
}

// Pixels of depth-bit indices from a byte: the values in reading order.
// Indices of 1 or 2 bits are never past the greys; at 4 bits they are
// counted by whole bytes, the last index of an odd width on its own.
template <unsigned Depth>
void count_packed(IndexCensus* c, std::size_t y, const unsigned char* row, std::size_t width) {
    constexpr unsigned per_byte = 8 / Depth;
    constexpr unsigned mask = (1u << Depth) - 1;
    const auto index_at = [row](std::size_t x) {
        const unsigned shift = 8 - Depth * static_cast<unsigned>(x % per_byte + 1);
        return (row[x / per_byte] >> shift) & mask;
    };
    if (c->count_used && !all_used(*c)) {
        unsigned seen = 0;  // bit v for value v below 4
        for (std::size_t x = 0; x < width && seen != 15u; ++x) {
            const unsigned v = index_at(x);
            seen |= v < kGreyIndices ? 1u << v : 0u;
        }
        for (unsigned v = 0; v < kGreyIndices; ++v) c->used[v] = c->used[v] || (seen >> v & 1u) != 0;
    }
    if constexpr (Depth == 4) {
        if (!c->count_high) return;
        std::uint64_t high = count_nibbles_past_grey(row, width / 2);
        if (width % 2 != 0 && index_at(width - 1) >= kGreyIndices) ++high;
        if (high == 0) return;
        c->high_count += static_cast<std::int64_t>(high);
        if (c->first_y < 0 || static_cast<std::int64_t>(y) < c->first_y) {
            for (std::size_t x = 0; x < width; ++x) {
                if (index_at(x) >= kGreyIndices) {
                    c->first_x = static_cast<std::int64_t>(x);
                    c->first_y = static_cast<std::int64_t>(y);
                    break;
                }
            }
        }
    }
}

// One byte an index. The entries in use are looked for only until all four
// are found, which is at once in most pictures; one loop doing every count
// for every pixel made the warnings cost as much as the conversion.
void count_bytes(IndexCensus* c, std::size_t y, const unsigned char* row, std::size_t width) {
    // Once every entry has been seen, no row can add to it.
    if (c->count_used && !all_used(*c)) {
        for (unsigned v = 0; v < kGreyIndices; ++v) {
            if (c->used[v]) continue;
            const unsigned char value = static_cast<unsigned char>(v);
            unsigned char any = 0;
            for (std::size_t x = 0; x < width; ++x) any |= static_cast<unsigned char>(row[x] == value);
            c->used[v] = any != 0;
        }
    }
    if (!c->count_high) return;
    const std::uint64_t high = count_past_grey(row, width);
    if (high == 0) return;
    c->high_count += static_cast<std::int64_t>(high);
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
            add_warning(warnings, d);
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
        add_warning(warnings, d);
    }
}

