/*
 * Turns a picture's one-byte pixels into a complete uncompressed 4-bit BMP in a single buffer. The
 * sizes are computed in 64 bits first, so a picture that is too large is refused before memory is
 * obtained. Headers, palette and rows then go straight to their offsets, and the pixel values
 * serve unchanged as palette indices.
 */
#include "view/bmp_export.h"

#include <cstdint>

#include "common/bmp_format.h"
#include "common/little_endian.h"
#include "view/export_palette.h"

namespace {

constexpr std::uint64_t kHeaders = BMP_FILE_HEADER_BYTES + BMP_INFO_HEADER_SIZE;
constexpr std::uint64_t kPaletteEntries = 16;
// 54 bytes of headers and 16 entries of 4 bytes put the first row at byte 118.
constexpr std::uint64_t kPixelOffset = kHeaders + BMP_PALETTE_ENTRY_BYTES * kPaletteEntries;

}  // namespace

Status build_bmp(const Picture& picture, Buffer* out, Diagnosis* diagnosis) {
    out->reset();
    const std::uint64_t width = static_cast<std::uint64_t>(picture.width);
    const std::uint64_t height = static_cast<std::uint64_t>(picture.height);
    // Rounds a row's bits up to whole 32-bit words, as BMP rows require: 3 pixels are 12 bits and
    // take 4 bytes.
    const std::uint64_t stride = (width * 4 + 31) / 32 * 4;
    const std::uint64_t image = stride * height;
    const std::uint64_t total = kPixelOffset + image;
    // Readers take the header's sizes as signed 32-bit numbers.
    if (total > INT32_MAX) {
        diagnose(diagnosis, Fact::bmp_too_large, picture.width, picture.height, static_cast<std::int64_t>(total),
                 INT32_MAX);
        return STATUS_TOO_LARGE;
    }
    Status status = buffer_obtain(static_cast<std::size_t>(total), out);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(total));
        return status;
    }

    unsigned char* b = out->bytes();
    b[0] = 'B';
    b[1] = 'M';
    put_u32le(b + BMP_FILE_SIZE_AT, static_cast<std::uint32_t>(total));
    put_u32le(b + BMP_PIXEL_OFFSET_AT, static_cast<std::uint32_t>(kPixelOffset));
    put_u32le(b + BMP_INFO_SIZE_AT, BMP_INFO_HEADER_SIZE);
    put_u32le(b + BMP_WIDTH_AT, static_cast<std::uint32_t>(width));
    put_u32le(b + BMP_HEIGHT_AT, static_cast<std::uint32_t>(height));  // positive: bottom row first
    put_u16le(b + BMP_PLANES_AT, 1);
    put_u16le(b + BMP_BIT_COUNT_AT, 4);
    put_u32le(b + BMP_COMPRESSION_AT, BMP_RGB);
    put_u32le(b + BMP_IMAGE_SIZE_AT, static_cast<std::uint32_t>(image));
    put_u32le(b + BMP_X_DENSITY_AT, 2835);  // 72 dpi
    put_u32le(b + BMP_Y_DENSITY_AT, 2835);
    // Writes just the colours in use, in BMP's blue, green, red order; the other entries and each
    // fourth byte keep the buffer's zeros.
    for (unsigned i = 0; i < EXPORT_PALETTE_ENTRIES; ++i) {
        unsigned char* entry = b + kHeaders + BMP_PALETTE_ENTRY_BYTES * i;
        const Rgb colour = export_palette_colour(i);
        entry[0] = colour.b;
        entry[1] = colour.g;
        entry[2] = colour.r;
    }
    for (std::uint64_t y = 0; y < height; ++y) {
        const unsigned char* source = picture.pixels.bytes() + y * width;
        // Row 0 goes last: with a height of 2 and a stride of 4 it starts at 118 + 4.
        unsigned char* row = b + kPixelOffset + (height - 1 - y) * stride;
        for (std::uint64_t x = 0; x < width; ++x) {
            const unsigned shift = (x % 2 == 0) ? 4 : 0;  // left pixel in the high nibble
            // The OR keeps the left neighbour's nibble, so the row must start out zeroed. Pixels 3
            // and 4 give 0x34.
            row[x / 2] = static_cast<unsigned char>(row[x / 2] | (source[x] & 0x0F) << shift);
        }
    }
    return STATUS_OK;
}
