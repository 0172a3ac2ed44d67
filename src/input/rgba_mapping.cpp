#include "input/rgba_mapping.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;  // no 24-bit colour has it
constexpr std::size_t kColourBits = std::size_t{1} << 24;
constexpr std::size_t kBlock = 256;

// The pixel as one 32-bit word, R in its low byte and A in its high one,
// whatever the machine's byte order: one load where it is little-endian,
// which lets the loop below run four or more pixels to an instruction.
std::uint32_t pixel_word(const unsigned char* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t word;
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
    const std::uint32_t key = word & 0xFFFFFFu;
    const std::uint32_t opaque = 0u - ((word >> 24) >= threshold ? 1u : 0u);  // all ones or none
    const std::uint32_t m0 = key == k0 ? 1u : 0u, m1 = key == k1 ? 1u : 0u, m2 = key == k2 ? 1u : 0u,
                        m3 = key == k3 ? 1u : 0u;
    *unknown |= opaque & ((m0 | m1 | m2 | m3) ^ 1u);
    const std::uint32_t slot = m1 | (m2 << 1) | (m3 * 3u);
    return (slot & opaque) | (LEVEL_TRANSPARENT & ~opaque);
}

template <std::size_t Count>
std::uint32_t assign_block(const unsigned char* __restrict in, std::size_t count, const std::uint32_t* keys,
                           std::uint32_t threshold, unsigned char* __restrict out) {
    const std::uint32_t k0 = keys[0], k1 = keys[1], k2 = keys[2], k3 = keys[3];
    std::uint32_t unknown = 0;
    const std::size_t n = Count != 0 ? Count : count;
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

std::uint32_t key_at(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
}

}  // namespace

void start_rgba_mapping(RgbaMapping* mapping, std::uint32_t width, std::uint8_t alpha_threshold) {
    *mapping = RgbaMapping{};
    mapping->width = width;
    mapping->alpha_threshold = alpha_threshold;
    // Unused slots hold a key no colour has.
    for (std::uint32_t& key : mapping->keys) key = kNoKey;
}

void fix_rgba_colours(RgbaMapping* mapping, const Rgb* colours, std::size_t count) {
    mapping->greys_past_four = false;
    mapping->count = 0;
    for (std::size_t k = 0; k < count && k < MOST_RANKED; ++k) {
        mapping->keys[mapping->count++] = colour_key(colours[k]);
        mapping->any_other = mapping->any_other || !is_grey(colours[k]);
    }
    // No slot is left free: the next colour is one too many.
    mapping->full = true;
}

Rgb rgba_slot_colour(const RgbaMapping& mapping, std::size_t slot) { return key_colour(mapping.keys[slot]); }

// Each pixel gets the number of its colour in order of appearance, which a
// table turns into its level once the colours are known; in blocks, so that
// a block whose colours are all known is one branch-free pass.
bool map_rgba_row(RgbaMapping* m, std::uint32_t y, const unsigned char* rgba, unsigned char* levels) {
    if (m->refused) return false;
    const std::size_t width = m->width;
    unsigned char* out = levels + std::size_t{y} * width;
    std::size_t x = 0;
    while (!m->greys_only && x < width) {
        const std::size_t end = width - x < kBlock ? width : x + kBlock;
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
            m->samples.add(key_colour(key), static_cast<std::uint32_t>(j), y);
            const bool grey = p[0] == p[1] && p[1] == p[2];
            if (m->count == MOST_RANKED || m->full) {
                if (m->any_other || !grey || !m->greys_past_four) {
                    m->refused = true;
                    return false;
                }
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
            for (std::size_t j = 0; j < before; ++j) {
                if (levels[j] != LEVEL_TRANSPARENT) levels[j] = GREY_LEVEL_OF.level[m->keys[levels[j]] & 0xFF];
            }
            break;
        }
        assign_slots(rgba, x, end, m->keys, m->alpha_threshold, out);
        x = end;
    }
    if (!m->greys_only) return true;
    for (; x < width; ++x) {
        const unsigned char* p = rgba + 4 * x;
        if (p[3] < m->alpha_threshold) {
            out[x] = LEVEL_TRANSPARENT;
        } else if (p[0] == p[1] && p[1] == p[2]) {
            out[x] = GREY_LEVEL_OF.level[p[0]];
        } else {
            m->samples.add(key_colour(key_at(p)), static_cast<std::uint32_t>(x), y);
            m->refused = true;
            return false;
        }
    }
    return true;
}

Status finish_rgba_mapping(const RgbaMapping& m, unsigned char* levels, std::size_t pixels, ColourReport* report) {
    *report = ColourReport{};
    if (m.refused) {
        report->rule = ColourRule::too_many_colours;
        m.samples.report_into(report);
        return STATUS_BAD_DEPTH;
    }
    if (m.greys_only) {
        report->rule = ColourRule::greys;
        return STATUS_OK;
    }
    if (m.count == 0) {
        report->rule = ColourRule::all_transparent;
        return STATUS_OK;
    }
    unsigned char table[MOST_RANKED + 1];
    table[LEVEL_TRANSPARENT] = LEVEL_TRANSPARENT;
    if (!m.any_other) {
        report->rule = ColourRule::greys;
        for (std::size_t k = 0; k < m.count; ++k) table[k] = GREY_LEVEL_OF.level[m.keys[k] & 0xFF];
    } else {
        std::uint8_t colour_levels[MOST_RANKED];
        const Status status = rank_colour_keys(m.keys, m.count, colour_levels, report);
        if (status != STATUS_OK) return status;
        for (std::size_t k = 0; k < m.count; ++k) table[k] = colour_levels[k];
    }
    for (std::size_t j = 0; j < pixels; ++j) levels[j] = table[levels[j]];
    return STATUS_OK;
}

Status start_colour_count(ColourCounter* counter, Diagnosis* diagnosis) {
    counter->found = 0;
    const Status status = buffer_obtain(kColourBits / 8, &counter->seen);
    if (status != STATUS_OK) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(kColourBits / 8));
    return status;
}

void count_colours_row(ColourCounter* counter, const unsigned char* rgba, std::uint32_t width) {
    unsigned char* seen = counter->seen.bytes();
    if (seen == nullptr) return;
    const unsigned char* p = rgba;
    for (std::uint32_t x = 0; x < width; ++x, p += 4) {
        if (p[3] < counter->alpha_threshold) continue;
        const std::uint32_t key = key_at(p);
        unsigned char& byte = seen[key >> 3];
        const unsigned char bit = static_cast<unsigned char>(1u << (key & 7));
        if ((byte & bit) == 0) {
            byte = static_cast<unsigned char>(byte | bit);
            ++counter->found;
        }
    }
}
