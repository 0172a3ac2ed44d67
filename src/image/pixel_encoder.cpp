#include "image/pixel_encoder.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/file_formats.h"
#include "common/grey_levels.h"
#include "image/packed_pixels.h"

namespace {

constexpr unsigned kFirstNonGrey = FIRST_TRANSPARENT_INDEX;

// The loops below work one output byte at a time and hand get_pixel and
// set_pixel the byte where that byte's pixels begin, so every call sees a
// constant depth and a constant pixel number: the shifts and masks fold away,
// the writes to one byte merge and the loops vectorise. Offsets are unsigned
// so that the compiler need not allow for negative ones, and the input and
// output buffers never overlap, which the restrict parameters say.
using Source = const unsigned char* __restrict;
using Target = unsigned char* __restrict;

// Bytes of an index row that hold `pixels` pixels (a multiple of 8 / Depth).
template <std::int32_t Depth>
constexpr std::size_t index_bytes(std::size_t pixels) {
    return pixels * Depth / 8;
}

// Order 1 turns v into 3 - v, which for 0 to 3 is v ^ 3.
inline unsigned grey_value(unsigned index, unsigned flip) { return index ^ flip; }

// 3 for an index with a grey level, 0 for one without; used as a mask.
inline unsigned grey_mask(unsigned index) { return index < kFirstNonGrey ? 3u : 0u; }

template <std::int32_t Depth>
void one_bit_row(Source row, Target out, std::size_t bytes, unsigned invert) {
    for (std::size_t j = 0; j < bytes; ++j) {
        const unsigned char* in = row + j * index_bytes<Depth>(8);
        for (int k = 0; k < 8; ++k) {
            const unsigned bit = get_pixel(in, Depth, k) != 0 ? 1u : 0u;
            set_pixel(out + j, 1, k, bit ^ invert);
        }
    }
}

// An index without a grey level gets value 0. Mode 3 writes nothing for it,
// which in the zero-filled plane comes to the same, so it shares this plane.
template <std::int32_t Depth>
void two_bit_row(Source row, Target out, std::size_t bytes, unsigned flip) {
    if constexpr (Depth == 1) {
        // At 1 bit every other group of four starts in the middle of a byte.
        for (std::size_t j = 0; j < bytes; ++j) {
            const unsigned char* in = row + j / 2;
            const std::int64_t first = static_cast<std::int64_t>(4 * (j % 2));
            for (int k = 0; k < 4; ++k) {
                const unsigned index = get_pixel(in, Depth, first + k);
                set_pixel(out + j, 2, k, grey_value(index, flip) & grey_mask(index));
            }
        }
    } else {
        // A constant pixel number on a byte's own start is what lets the
        // shifts fold and the loop vectorise: 30 times the speed at 4 bits.
        for (std::size_t j = 0; j < bytes; ++j) {
            const unsigned char* in = row + j * index_bytes<Depth>(4);
            for (int k = 0; k < 4; ++k) {
                const unsigned index = get_pixel(in, Depth, k);
                set_pixel(out + j, 2, k, grey_value(index, flip) & grey_mask(index));
            }
        }
    }
}

// A mask row of mode 3: a bit of 1 for every pixel that has a grey level.
template <std::int32_t Depth>
void mask_row(Source row, Target out, std::size_t width) {
    const std::size_t whole = width / 8;
    for (std::size_t g = 0; g < whole; ++g) {
        const unsigned char* in = row + g * index_bytes<Depth>(8);
        for (int k = 0; k < 8; ++k) {
            set_pixel(out + g, 1, k, get_pixel(in, Depth, k) < kFirstNonGrey ? 1u : 0u);
        }
    }
    // A width of 4 mod 8 leaves half a byte; its low bits stay 0.
    if (width % 8 != 0) {
        const unsigned char* in = row + whole * index_bytes<Depth>(8);
        for (int k = 0; k < 4; ++k) {
            set_pixel(out + whole, 1, k, get_pixel(in, Depth, k) < kFirstNonGrey ? 1u : 0u);
        }
    }
}

// One pixel row of 8 x 8 tiles, three bytes a tile row (high bit, low bit,
// mask), the leftmost pixel in bit 0.
template <std::int32_t Depth>
void sprite_row(Source row, Target tile_row, std::size_t tiles_across, unsigned flip) {
    for (std::size_t t = 0; t < tiles_across; ++t) {
        const unsigned char* in = row + t * index_bytes<Depth>(8);
        unsigned char* out = tile_row + TILE_BYTES * t;
        for (int c = 0; c < 8; ++c) {
            const unsigned index = get_pixel(in, Depth, c);
            const unsigned value = grey_value(index, flip) & grey_mask(index);
            set_pixel(out, 1, 7 - c, value >> 1);
            set_pixel(out, 1, 8 + 7 - c, value & 1u);
            set_pixel(out, 1, 16 + 7 - c, index < kFirstNonGrey ? 0u : 1u);
        }
    }
}

unsigned char* sprite_tile_row(const RowEncoder& e, std::size_t y) {
    return e.data + TILE_BYTES * (y / 8) * (e.width / 8) + TILE_ROW_BYTES * (y % 8);
}

template <std::int32_t Depth>
void encode_row_at_depth_by_pixel(const RowEncoder& e, std::size_t y, const unsigned char* row) {
    const std::size_t w = e.width;
    switch (e.mode) {
        case Mode::pgd_1bit:
            // The width is a multiple of 8: each output byte is eight whole pixels.
            one_bit_row<Depth>(row, e.data + y * (w / 8), w / 8, e.flip & 1u);
            break;
        case Mode::pgd_2bit:
        case Mode::pid_icon:
            // The width is a multiple of 4: each output byte is four whole pixels.
            two_bit_row<Depth>(row, e.data + y * (w / 4), w / 4, e.flip);
            break;
        case Mode::pgd_2bit_mask:
            two_bit_row<Depth>(row, e.data + y * (w / 4), w / 4, e.flip);
            mask_row<Depth>(row, e.data + e.height * (w / 4) + y * ((w + 7) / 8), w);
            break;
        case Mode::psp_sprite:
            sprite_row<Depth>(row, sprite_tile_row(e, y), w / 8, e.flip);
            break;
    }
}

// ---- Rows of one byte an index, eight pixels at a time ---------------------
//
// Eight indices read as one 64-bit word, the left pixel in its low byte (a
// little-endian load), are judged all at once: a byte is 1 in `ones` when
// the test holds for its pixel. A multiply gathers one bit of each byte, or
// two bits of four bytes, into the order the output wants.

constexpr std::uint64_t kLowBits = 0x0101010101010101u;

std::uint64_t word_at(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// 1 in each byte that is not 0.
std::uint64_t not_zero(std::uint64_t word) {
    std::uint64_t t = (word | (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    t = (t | (t >> 2)) & 0x0303030303030303u;
    return (t | (t >> 1)) & kLowBits;
}

// Bit 0 of each byte, the first byte's in bit 7 of the result.
unsigned char gather_bits(std::uint64_t ones) {
    return static_cast<unsigned char>((ones * 0x8040201008040201u) >> 56);
}

// Bits 0 and 1 of each of four bytes, the first byte's in bits 7 and 6.
unsigned char gather_pairs(std::uint32_t pairs) { return static_cast<unsigned char>((pairs * 0x40100401u) >> 24); }

void one_bit_bytes(Source row, Target out, std::size_t bytes, unsigned invert) {
    const unsigned char flip = invert != 0 ? 0xFF : 0x00;
    for (std::size_t j = 0; j < bytes; ++j) {
        out[j] = static_cast<unsigned char>(gather_bits(not_zero(word_at(row + 8 * j))) ^ flip);
    }
}

// Two output bytes from eight indices: grey values, 0 for the rest.
void two_bit_bytes(Source row, Target out, std::size_t bytes, unsigned flip) {
    const std::uint64_t flips = kLowBits * flip;
    std::size_t j = 0;
    for (; j + 1 < bytes; j += 2) {
        const std::uint64_t word = word_at(row + 4 * j);
        const std::uint64_t grey = (bytes_past_grey(word) ^ kLowBits) * 3u;
        const std::uint64_t values = ((word & (kLowBits * 3u)) ^ flips) & grey;
        out[j] = gather_pairs(static_cast<std::uint32_t>(values));
        out[j + 1] = gather_pairs(static_cast<std::uint32_t>(values >> 32));
    }
    for (; j < bytes; ++j) {
        const unsigned char* in = row + 4 * j;
        unsigned char byte = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned index = in[k];
            byte = static_cast<unsigned char>(byte | ((grey_value(index, flip) & grey_mask(index)) << (6 - 2 * k)));
        }
        out[j] = byte;
    }
}

void mask_bytes(Source row, Target out, std::size_t width) {
    const std::size_t whole = width / 8;
    for (std::size_t g = 0; g < whole; ++g) out[g] = gather_bits(bytes_past_grey(word_at(row + 8 * g)) ^ kLowBits);
    if (width % 8 != 0) {
        unsigned char byte = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            if (row[8 * whole + k] < kFirstNonGrey) byte = static_cast<unsigned char>(byte | (0x80u >> k));
        }
        out[whole] = byte;
    }
}

// Bit 0 of each byte, the first byte's in bit 0 of the result: the sprite's
// order, its leftmost pixel in the low bit.
unsigned char gather_bits_low_first(std::uint64_t ones) {
    return static_cast<unsigned char>((ones * 0x0102040810204080u) >> 56);
}

// Each tile's row of eight indices as its three bytes: the high bits of the
// grey values, their low bits, and the mask of indices without a level.
void sprite_bytes(Source row, Target tile_row, std::size_t tiles_across, unsigned flip) {
    std::size_t t = 0;
#if defined(__SSE2__)
    // Two tiles at a time: a byte's top bit, gathered, is the byte's bit of
    // a tile row in the sprite's order, the leftmost pixel in bit 0: a
    // quarter of the time of the words. A shift of the 16-bit lanes moves
    // no value's bit into the top bit of its neighbour.
    const __m128i past_bits = _mm_set1_epi8(static_cast<char>(0xFC));
    const __m128i flips16 = _mm_set1_epi8(static_cast<char>(flip));
    for (; t + 1 < tiles_across; t += 2) {
        const __m128i indices = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 8 * t));
        const __m128i grey = _mm_cmpeq_epi8(_mm_and_si128(indices, past_bits), _mm_setzero_si128());
        const __m128i values = _mm_and_si128(_mm_xor_si128(indices, flips16), grey);
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(values, 6)));
        const auto low = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(values, 7)));
        const auto past = static_cast<unsigned>(_mm_movemask_epi8(grey)) ^ 0xFFFFu;
        unsigned char* out = tile_row + TILE_BYTES * t;
        out[0] = static_cast<unsigned char>(high);
        out[1] = static_cast<unsigned char>(low);
        out[2] = static_cast<unsigned char>(past);
        out[TILE_BYTES] = static_cast<unsigned char>(high >> 8);
        out[TILE_BYTES + 1] = static_cast<unsigned char>(low >> 8);
        out[TILE_BYTES + 2] = static_cast<unsigned char>(past >> 8);
    }
#endif
    const std::uint64_t flips = kLowBits * flip;
    for (; t < tiles_across; ++t) {
        const std::uint64_t word = word_at(row + 8 * t);
        const std::uint64_t past = bytes_past_grey(word);
        const std::uint64_t values = ((word & (kLowBits * 3u)) ^ flips) & ((past ^ kLowBits) * 3u);
        unsigned char* out = tile_row + TILE_BYTES * t;
        out[0] = gather_bits_low_first((values >> 1) & kLowBits);
        out[1] = gather_bits_low_first(values & kLowBits);
        out[2] = gather_bits_low_first(past);
    }
}

// Where the machine loads words little-endian, rows of bytes take the word
// path; elsewhere the pixel loops below.
constexpr bool kWordRows = std::endian::native == std::endian::little;

template <std::int32_t Depth>
void encode_row_at_depth(const RowEncoder& e, std::size_t y, const unsigned char* row) {
    if constexpr (Depth == 8 && kWordRows) {
        const std::size_t w = e.width;
        switch (e.mode) {
            case Mode::pgd_1bit: one_bit_bytes(row, e.data + y * (w / 8), w / 8, e.flip & 1u); return;
            case Mode::pgd_2bit:
            case Mode::pid_icon: two_bit_bytes(row, e.data + y * (w / 4), w / 4, e.flip); return;
            case Mode::pgd_2bit_mask:
                two_bit_bytes(row, e.data + y * (w / 4), w / 4, e.flip);
                mask_bytes(row, e.data + e.height * (w / 4) + y * ((w + 7) / 8), w);
                return;
            case Mode::psp_sprite: sprite_bytes(row, sprite_tile_row(e, y), w / 8, e.flip); return;
        }
    }
    encode_row_at_depth_by_pixel<Depth>(e, y, row);
}

// Rows of 1 or 2 bits hold no index past 3: where the mode's bits are the
// row's own, the row is the output row, turned over for the reversed order.
bool copy_row(const RowEncoder& e, std::size_t y, const unsigned char* row, unsigned depth) {
    const std::size_t w = e.width;
    const bool two_bit_plane = e.mode == Mode::pgd_2bit || e.mode == Mode::pid_icon || e.mode == Mode::pgd_2bit_mask;
    if (depth == 2 && two_bit_plane) {
        unsigned char* out = e.data + y * (w / 4);
        const unsigned char flip = e.flip != 0 ? 0xFF : 0x00;
        for (std::size_t j = 0; j < w / 4; ++j) out[j] = static_cast<unsigned char>(row[j] ^ flip);
        if (e.mode == Mode::pgd_2bit_mask) {
            unsigned char* mask = e.data + e.height * (w / 4) + y * ((w + 7) / 8);
            std::memset(mask, 0xFF, w / 8);
            if (w % 8 != 0) mask[w / 8] = 0xF0;
        }
        return true;
    }
    if (depth == 1 && e.mode == Mode::pgd_1bit) {
        unsigned char* out = e.data + y * (w / 8);
        const unsigned char invert = (e.flip & 1u) != 0 ? 0xFF : 0x00;
        for (std::size_t j = 0; j < w / 8; ++j) out[j] = static_cast<unsigned char>(row[j] ^ invert);
        return true;
    }
    return false;
}

}  // namespace

RowEncoder row_encoder(const ConvertOptions& options, std::size_t width, std::size_t height, unsigned char* data) {
    const unsigned flip = options.palette_order == PaletteOrder::reversed ? 3u : 0u;
    return RowEncoder{options.mode, flip, width, height, data};
}

void encode_row(const RowEncoder& encoder, std::size_t y, const unsigned char* row, unsigned depth) {
    if (encoder.width == 0 || copy_row(encoder, y, row, depth)) return;
    switch (depth) {
        case 1: encode_row_at_depth<1>(encoder, y, row); break;
        case 2: encode_row_at_depth<2>(encoder, y, row); break;
        case 4: encode_row_at_depth<4>(encoder, y, row); break;
        case 8: encode_row_at_depth<8>(encoder, y, row); break;
        default: break;
    }
}

void finish_rows(const RowEncoder& encoder) {
    if (encoder.mode != Mode::psp_sprite || encoder.width == 0) return;
    const std::size_t tile_rows_height = 8 * ((encoder.height + 7) / 8);
    for (std::size_t y = encoder.height; y < tile_rows_height; ++y) {
        unsigned char* tile_row = sprite_tile_row(encoder, y);
        for (std::size_t t = 0; t < encoder.width / 8; ++t) tile_row[TILE_BYTES * t + 2] = 0xFF;
    }
}
