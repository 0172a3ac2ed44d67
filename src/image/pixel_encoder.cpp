#include "image/pixel_encoder.h"

#include <cstddef>
#include <cstdint>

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

// Bytes of an index buffer that hold `pixels` pixels (an even number). Taken
// as a factor (j * index_bytes<Depth>(8)), never of a product, so that no
// unsigned wrap keeps the compiler from folding it into the addressing.
template <std::int32_t Depth>
constexpr std::size_t index_bytes(std::size_t pixels) {
    return pixels / (8 / Depth);
}

// Order 1 turns v into 3 - v, which for 0 to 3 is v ^ 3.
inline unsigned grey_value(unsigned index, unsigned flip) { return index ^ flip; }

// 3 for an index with a grey level, 0 for one without; used as a mask.
inline unsigned grey_mask(unsigned index) { return index < kFirstNonGrey ? 3u : 0u; }

template <std::int32_t Depth>
void one_bit_plane(Source pixels, Target data, std::size_t bytes, unsigned invert) {
    for (std::size_t j = 0; j < bytes; ++j) {
        const unsigned char* in = pixels + j * index_bytes<Depth>(8);
        for (int k = 0; k < 8; ++k) {
            const unsigned bit = get_pixel(in, Depth, k) != 0 ? 1u : 0u;
            set_pixel(data + j, 1, k, bit ^ invert);
        }
    }
}

// An index without a grey level gets value 0. Mode 3 writes nothing for it,
// which in the zero-filled plane comes to the same, so it shares this plane.
template <std::int32_t Depth>
void two_bit_plane(Source pixels, Target data, std::size_t bytes, unsigned flip) {
    for (std::size_t j = 0; j < bytes; ++j) {
        const unsigned char* in = pixels + j * index_bytes<Depth>(4);
        for (int k = 0; k < 4; ++k) {
            const unsigned index = get_pixel(in, Depth, k);
            set_pixel(data + j, 2, k, grey_value(index, flip) & grey_mask(index));
        }
    }
}

// Mask rows of mode 3: a bit of 1 for every pixel that has a grey level.
template <std::int32_t Depth>
void mask_plane(Source pixels, Target mask, std::size_t width, std::size_t height) {
    const std::size_t row_bytes = (width + 7) / 8;
    const std::size_t whole = width / 8;
    const std::size_t stride = index_bytes<Depth>(width);
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* row = pixels + y * stride;
        unsigned char* out = mask + y * row_bytes;
        for (std::size_t g = 0; g < whole; ++g) {
            const unsigned char* in = row + g * index_bytes<Depth>(8);
            for (int k = 0; k < 8; ++k) {
                set_pixel(out + g, 1, k, get_pixel(in, Depth, k) < kFirstNonGrey ? 1u : 0u);
            }
        }
        // A width of 4 mod 8 leaves half a byte; its low bits stay 0.
        if (whole != row_bytes) {
            const unsigned char* in = row + whole * index_bytes<Depth>(8);
            for (int k = 0; k < 4; ++k) {
                set_pixel(out + whole, 1, k, get_pixel(in, Depth, k) < kFirstNonGrey ? 1u : 0u);
            }
        }
    }
}

// 8 x 8 tiles, three bytes a tile row (high bit, low bit, mask), the leftmost
// pixel in bit 0. Rows below the picture that fill its last tile row are
// transparent.
template <std::int32_t Depth>
void sprite_tiles(Source pixels, Target data, std::size_t width, std::size_t height, unsigned flip) {
    const std::size_t tiles_across = width / 8;
    const std::size_t tile_rows_height = 8 * ((height + 7) / 8);
    const std::size_t stride = index_bytes<Depth>(width);
    for (std::size_t y = 0; y < tile_rows_height; ++y) {
        unsigned char* tile_row = data + TILE_BYTES * (y / 8) * tiles_across + TILE_ROW_BYTES * (y % 8);
        if (y >= height) {
            for (std::size_t t = 0; t < tiles_across; ++t) {
                for (int c = 0; c < 8; ++c) set_pixel(tile_row + TILE_BYTES * t, 1, 16 + 7 - c, 1);
            }
            continue;
        }
        const unsigned char* row = pixels + y * stride;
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
}

template <std::int32_t Depth>
void encode_at_depth(Mode mode, const IndexPicture& image, unsigned flip, unsigned char* data) {
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t height = static_cast<std::size_t>(image.height);
    const unsigned char* pixels = image.pixels.bytes();
    switch (mode) {
        case Mode::pgd_1bit:
            // The width is a multiple of 8: each output byte is eight whole pixels.
            one_bit_plane<Depth>(pixels, data, width * height / 8, flip & 1u);
            break;
        case Mode::pgd_2bit:
        case Mode::pid_icon:
            // The width is a multiple of 4: each output byte is four whole pixels.
            two_bit_plane<Depth>(pixels, data, width * height / 4, flip);
            break;
        case Mode::pgd_2bit_mask:
            two_bit_plane<Depth>(pixels, data, width * height / 4, flip);
            mask_plane<Depth>(pixels, data + width * height / 4, width, height);
            break;
        case Mode::psp_sprite:
            sprite_tiles<Depth>(pixels, data, width, height, flip);
            break;
    }
}

}  // namespace

void encode_pixels(const ConvertOptions& options, const IndexPicture& image, unsigned char* data) {
    if (image.width <= 0 || image.height <= 0) return;
    const unsigned flip = options.palette_order == PaletteOrder::reversed ? 3u : 0u;
    if (image.depth == 4) {
        encode_at_depth<4>(options.mode, image, flip, data);
    } else if (image.depth == 8) {
        encode_at_depth<8>(options.mode, image, flip, data);
    }
}
