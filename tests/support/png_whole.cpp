/*
 * Collects the rows that png_decode_rows hands out one by one into a single picture.
 * decode_png_whole reads the header, settles the pixel form from it, then passes two callbacks
 * that reach the picture through a shared Gathering.
 */
#include "support/png_whole.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "common/buffer.h"
#include "input/picture_source.h"

namespace {

struct Gathering {
    PngPicture* picture;
    unsigned bits;  // of an index in the rows
};

Status take_palette(void* context, const PngPicture& palette) {
    PngPicture& picture = *static_cast<Gathering*>(context)->picture;
    picture.palette_count = palette.palette_count;
    std::memcpy(picture.palette, palette.palette, sizeof picture.palette);
    std::memcpy(picture.palette_alpha, palette.palette_alpha, sizeof picture.palette_alpha);
    return STATUS_OK;
}

// The buffer comes with the first row, once the decoder has judged the
// header, so that a picture it refuses never asks for it.
Status take_row(void* context, std::uint32_t y, const unsigned char* pixels) {
    const Gathering& gathering = *static_cast<Gathering*>(context);
    PngPicture& picture = *gathering.picture;
    // An empty buffer marks the first row; later rows reuse what was obtained then.
    if (picture.pixels.size() == 0) {
        const Status status = buffer_obtain(static_cast<std::size_t>(png_decoded_bytes(picture.header)), &picture.pixels);
        if (status != STATUS_OK) return status;
    }
    const std::size_t width = picture.header.width;
    if (picture.kind == PngPixels::rgba) {
        // Widening y first keeps the offset from wrapping at 32 bits.
        std::memcpy(picture.pixels.bytes() + std::size_t{y} * width * 4, pixels, width * 4);
        return STATUS_OK;
    }
    unsigned char* out = picture.pixels.bytes() + std::size_t{y} * width;
    const unsigned bits = gathering.bits;
    const unsigned mask = (1u << bits) - 1;
    for (std::size_t x = 0; x < width; ++x) {
        const std::size_t bit = x * bits;
        // Leftmost index sits in the highest bits: with 2 bits and x = 5, bit is 10, so byte 1 is
        // shifted right by 4 and masked with 3.
        out[x] = static_cast<unsigned char>((pixels[bit / 8] >> (8 - bits - bit % 8)) & mask);
    }
    return STATUS_OK;
}

}  // namespace

Status decode_png_whole(const unsigned char* bytes, std::size_t size, PngPicture* picture, PngError* error) {
    *picture = PngPicture{};
    const PictureSource source = memory_source(std::span<const unsigned char>(bytes, size));
    // Filled aside and moved out only at the end, so a failure midway leaves *picture as reset
    // above.
    PngPicture whole;
    Status status = png_read_header(source, &whole.header, error);
    if (status != STATUS_OK) return status;
    whole.kind = whole.header.colour_type == PngColourType::indexed ? PngPixels::indices : PngPixels::rgba;
    // Header and kind must be set before decoding starts, since take_row sizes the buffer and
    // chooses its copy by them.
    Gathering gathering{&whole, png_row_index_bits(whole.header)};
    status = png_decode_rows(source, PngRowSink{&gathering, take_palette, take_row}, error);
    if (status != STATUS_OK) return status;
    *picture = std::move(whole);
    return STATUS_OK;
}
