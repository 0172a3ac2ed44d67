#include "image/pixel_encoder.h"

#include <cstdint>

#include "image/packed_pixels.h"

namespace {

// An index of 4 or more has no grey level.
constexpr unsigned kFirstNonGrey = 4;

unsigned grey_value(unsigned index, bool reversed) { return reversed ? 3 - index : index; }

// The depth of the indices is a template argument so that every get_pixel
// sees a constant depth.
template <std::int32_t Depth>
void encode_one_bit(const IndexImage& image, bool reversed, unsigned char* data) {
    const std::int64_t count = std::int64_t{image.width} * image.height;
    for (std::int64_t i = 0; i < count; ++i) {
        const unsigned bit = get_pixel(image.pixels.bytes, Depth, i) != 0 ? 1u : 0u;
        set_pixel(data, 1, i, reversed ? bit ^ 1u : bit);
    }
}

template <std::int32_t Depth>
void encode_two_bit(const IndexImage& image, bool reversed, unsigned char* data) {
    const std::int64_t count = std::int64_t{image.width} * image.height;
    for (std::int64_t i = 0; i < count; ++i) {
        const unsigned index = get_pixel(image.pixels.bytes, Depth, i);
        set_pixel(data, 2, i, index < kFirstNonGrey ? grey_value(index, reversed) : 0u);
    }
}

template <std::int32_t Depth>
void encode_two_bit_masked(const IndexImage& image, bool reversed, unsigned char* data) {
    const std::int64_t width = image.width;
    const std::int64_t height = image.height;
    unsigned char* mask = data + (width * height) / 4;
    const std::int64_t mask_row = 8 * ((width + 7) / 8);
    for (std::int64_t y = 0; y < height; ++y) {
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t i = y * width + x;
            const unsigned index = get_pixel(image.pixels.bytes, Depth, i);
            if (index >= kFirstNonGrey) continue;
            set_pixel(data, 2, i, grey_value(index, reversed));
            set_pixel(mask, 1, y * mask_row + x, 1);
        }
    }
}

// 8 x 8 tiles, three bytes a tile row (high bit, low bit, mask), the leftmost
// pixel in bit 0. Rows below the picture that fill its last tile row are
// transparent.
template <std::int32_t Depth>
void encode_sprite(const IndexImage& image, bool reversed, unsigned char* data) {
    const std::int64_t width = image.width;
    const std::int64_t height = image.height;
    const std::int64_t tiles_across = width / 8;
    const std::int64_t tile_rows_height = 8 * ((height + 7) / 8);
    for (std::int64_t y = 0; y < tile_rows_height; ++y) {
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t tile = (y / 8) * tiles_across + x / 8;
            const std::int64_t bit = 24 * (8 * tile + y % 8) + 7 - x % 8;
            const unsigned index =
                y < height ? get_pixel(image.pixels.bytes, Depth, y * width + x) : kFirstNonGrey;
            if (index >= kFirstNonGrey) {
                set_pixel(data, 1, bit + 16, 1);
                continue;
            }
            const unsigned value = grey_value(index, reversed);
            set_pixel(data, 1, bit, value >> 1);
            set_pixel(data, 1, bit + 8, value & 1u);
        }
    }
}

template <std::int32_t Depth>
void encode_at_depth(unsigned mode, const IndexImage& image, bool reversed, unsigned char* data) {
    switch (mode) {
        case 1:
            encode_one_bit<Depth>(image, reversed, data);
            break;
        case 2:
        case 4:
            encode_two_bit<Depth>(image, reversed, data);
            break;
        case 3:
            encode_two_bit_masked<Depth>(image, reversed, data);
            break;
        case 5:
            encode_sprite<Depth>(image, reversed, data);
            break;
        default:
            break;
    }
}

}  // namespace

void encode_pixels(const ConvertOptions& options, const IndexImage& image, unsigned char* data) {
    if (image.width <= 0 || image.height <= 0) return;
    const bool reversed = options.palette_order != 0;
    if (image.depth == 4) {
        encode_at_depth<4>(options.mode, image, reversed, data);
    } else if (image.depth == 8) {
        encode_at_depth<8>(options.mode, image, reversed, data);
    }
}
