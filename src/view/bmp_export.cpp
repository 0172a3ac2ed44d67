#include "view/bmp_export.h"

#include <cstdint>

#include "common/bmp_format.h"

namespace {

constexpr std::uint64_t kHeaders = BMP_FILE_HEADER_BYTES + BMP_INFO_HEADER_SIZE;
constexpr std::uint64_t kPaletteEntries = 16;
constexpr std::uint64_t kPixelOffset = kHeaders + 4 * kPaletteEntries;

// Blue, green, red of the five used entries.
constexpr unsigned char kPalette[5][3] = {
    {0xFF, 0xFF, 0xFF}, {0xAA, 0xAA, 0xAA}, {0x55, 0x55, 0x55}, {0x00, 0x00, 0x00}, {0xFF, 0x00, 0xFF}};

void put16(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void put32(unsigned char* p, std::uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

}  // namespace

Status build_bmp(const Picture& picture, Buffer* out) {
    out->reset();
    const std::uint64_t width = static_cast<std::uint64_t>(picture.width);
    const std::uint64_t height = static_cast<std::uint64_t>(picture.height);
    const std::uint64_t stride = (width * 4 + 31) / 32 * 4;
    const std::uint64_t image = stride * height;
    const std::uint64_t total = kPixelOffset + image;
    if (total > INT32_MAX) return STATUS_TOO_LARGE;
    Status status = buffer_obtain(static_cast<std::size_t>(total), out);
    if (status != STATUS_OK) return status;

    unsigned char* b = out->bytes();
    b[0] = 'B';
    b[1] = 'M';
    put32(b + BMP_FILE_SIZE_AT, static_cast<std::uint32_t>(total));
    put32(b + BMP_PIXEL_OFFSET_AT, static_cast<std::uint32_t>(kPixelOffset));
    put32(b + BMP_INFO_SIZE_AT, BMP_INFO_HEADER_SIZE);
    put32(b + BMP_WIDTH_AT, static_cast<std::uint32_t>(width));
    put32(b + BMP_HEIGHT_AT, static_cast<std::uint32_t>(height));  // positive: bottom row first
    put16(b + BMP_PLANES_AT, 1);
    put16(b + BMP_BIT_COUNT_AT, 4);
    put32(b + BMP_COMPRESSION_AT, BMP_RGB);
    put32(b + BMP_IMAGE_SIZE_AT, static_cast<std::uint32_t>(image));
    put32(b + BMP_X_DENSITY_AT, 2835);  // 72 dpi
    put32(b + BMP_Y_DENSITY_AT, 2835);
    for (std::uint64_t i = 0; i < 5; ++i) {
        unsigned char* entry = b + kHeaders + 4 * i;
        entry[0] = kPalette[i][0];
        entry[1] = kPalette[i][1];
        entry[2] = kPalette[i][2];
    }
    for (std::uint64_t y = 0; y < height; ++y) {
        const unsigned char* source = picture.pixels.bytes() + y * width;
        unsigned char* row = b + kPixelOffset + (height - 1 - y) * stride;
        for (std::uint64_t x = 0; x < width; ++x) {
            const unsigned shift = (x % 2 == 0) ? 4 : 0;  // left pixel in the high nibble
            row[x / 2] = static_cast<unsigned char>(row[x / 2] | (source[x] & 0x0F) << shift);
        }
    }
    return STATUS_OK;
}
