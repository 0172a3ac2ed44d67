#include "view/binary_decoder.h"

#include <cstring>

#include "common/file_formats.h"
#include "view/view_status.h"

namespace {

std::uint32_t read_le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t read_le16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

// Planes are packed with the leftmost pixel in the most significant bits.
unsigned char two_bit(const unsigned char* plane, std::uint64_t i) {
    return static_cast<unsigned char>((plane[i / 4] >> (6 - 2 * (i % 4))) & 3u);
}

unsigned char one_bit(const unsigned char* plane, std::uint64_t i) {
    return static_cast<unsigned char>((plane[i / 8] >> (7 - i % 8)) & 1u);
}

// The .pgd mode whose header has these bits per pixel and mask flag.
const ModeFacts* pgd_mode_of(unsigned bits, unsigned has_mask) {
    for (const ModeFacts& facts : MODE_FACTS) {
        if (facts.pgd_header && facts.bits_per_pixel == bits && (facts.mask ? 1u : 0u) == has_mask) return &facts;
    }
    return nullptr;
}

Status obtain_picture(Mode format, std::int64_t width, std::int64_t height, Picture* out) {
    *out = Picture{format, false, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 0, Buffer{}};
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels > SIZE_MAX) return STATUS_NO_MEMORY;
    return buffer_obtain(static_cast<std::size_t>(pixels), &out->pixels);
}

}  // namespace

Status decode_pgd(const unsigned char* bytes, std::size_t count, Picture* out) {
    *out = Picture{};
    if (count < PGD_TAG_BYTES || std::memcmp(bytes, PGD_TAG, PGD_TAG_BYTES) != 0) return STATUS_NOT_GRIX_FILE;
    if (count < PGD_HEADER_BYTES) return STATUS_SIZE_MISMATCH;
    const std::uint32_t file_size = read_le32(bytes + PGD_FILE_SIZE_AT);
    const unsigned bits = bytes[PGD_BITS_AT];
    const unsigned has_mask = bytes[PGD_MASK_AT];
    const std::uint64_t width = read_le16(bytes + PGD_WIDTH_AT);
    const std::uint64_t height = read_le16(bytes + PGD_HEIGHT_AT);
    const std::uint32_t data_size = read_le32(bytes + PGD_DATA_SIZE_AT);

    const ModeFacts* facts = pgd_mode_of(bits, has_mask);
    if (facts == nullptr || width % static_cast<std::uint64_t>(facts->width_multiple) != 0) {
        return STATUS_NOT_GRIX_FILE;
    }
    const Mode format = facts->mode;
    // The value plane, and the mask plane of whole bytes a row behind it.
    const std::uint64_t expected =
        width * height * bits / 8 + (facts->mask ? height * ((width + 7) / 8) : 0);
    if (file_size != count || data_size != count - PGD_HEADER_BYTES || expected != data_size) {
        return STATUS_SIZE_MISMATCH;
    }

    Status status = obtain_picture(format, static_cast<std::int64_t>(width),
                                   static_cast<std::int64_t>(height), out);
    if (status != STATUS_OK) return status;
    const unsigned char* plane = bytes + PGD_HEADER_BYTES;
    const unsigned char* mask = plane + width * height / 4;
    const std::uint64_t mask_row = 8 * ((width + 7) / 8);
    unsigned char* pixel = out->pixels.bytes();
    for (std::uint64_t y = 0; y < height; ++y) {
        for (std::uint64_t x = 0; x < width; ++x, ++pixel) {
            const std::uint64_t i = y * width + x;
            if (format == Mode::pgd_1bit) {
                *pixel = one_bit(plane, i) != 0 ? 3 : 0;
            } else if (format == Mode::pgd_2bit || one_bit(mask, y * mask_row + x) != 0) {
                *pixel = two_bit(plane, i);
            } else {
                *pixel = PIXEL_TRANSPARENT;
                ++out->transparent;
            }
        }
    }
    return STATUS_OK;
}

Status decode_pid(const unsigned char* bytes, std::size_t count, Picture* out) {
    *out = Picture{};
    if (count != ICON_BYTES) return STATUS_SIZE_MISMATCH;
    Status status = obtain_picture(Mode::pid_icon, ICON_SIDE, ICON_SIDE, out);
    if (status != STATUS_OK) return status;
    for (std::uint64_t i = 0; i < ICON_SIDE * ICON_SIDE; ++i) out->pixels.bytes()[i] = two_bit(bytes, i);
    return STATUS_OK;
}

Status decode_psp(const unsigned char* bytes, std::size_t count, std::int64_t width, Picture* out) {
    *out = Picture{};
    if (width <= 0 || width % TILE_SIDE != 0 || width > INT32_MAX) return STATUS_NEEDS_WIDTH;
    const std::uint64_t tiles_across = static_cast<std::uint64_t>(width) / TILE_SIDE;
    const std::uint64_t row_bytes = TILE_ROW_BYTES * tiles_across;  // one pixel row through every tile
    if (count % row_bytes != 0) return STATUS_SIZE_MISMATCH;
    const std::uint64_t height = count / row_bytes;
    if (height % TILE_SIDE != 0 || height > INT32_MAX) return STATUS_SIZE_MISMATCH;

    Status status = obtain_picture(Mode::psp_sprite, width, static_cast<std::int64_t>(height), out);
    if (status != STATUS_OK) return status;
    const std::uint64_t w = static_cast<std::uint64_t>(width);
    unsigned char* pixel = out->pixels.bytes();
    for (std::uint64_t y = 0; y < height; ++y) {
        for (std::uint64_t x = 0; x < w; ++x, ++pixel) {
            const std::uint64_t tile = (y / TILE_SIDE) * tiles_across + x / TILE_SIDE;
            const unsigned char* row = bytes + TILE_BYTES * tile + TILE_ROW_BYTES * (y % TILE_SIDE);
            // Column c of a tile row is bit c: the leftmost pixel is the lowest bit.
            const unsigned column = static_cast<unsigned>(x % 8);
            if (((row[2] >> column) & 1u) != 0) {
                *pixel = PIXEL_TRANSPARENT;
                ++out->transparent;
            } else {
                *pixel = static_cast<unsigned char>(((row[0] >> column) & 1u) << 1 | ((row[1] >> column) & 1u));
            }
        }
    }
    return STATUS_OK;
}
