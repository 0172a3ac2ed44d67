#include "view/binary_decoder.h"

#include <cstring>

#include "view/view_status.h"

namespace {

constexpr std::uint64_t kPgdHeader = 20;
constexpr std::uint64_t kIconSize = 256;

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

Status obtain_picture(PictureFormat format, std::int64_t width, std::int64_t height, Picture* out) {
    *out = Picture{format, false, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                   0, Buffer{nullptr, 0}};
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels > SIZE_MAX) return STATUS_NO_MEMORY;
    return buffer_obtain(static_cast<std::size_t>(pixels), &out->pixels);
}

}  // namespace

Status decode_pgd(const unsigned char* bytes, std::size_t count, Picture* out) {
    *out = Picture{};
    if (count < 4 || std::memcmp(bytes, "PMBP", 4) != 0) return STATUS_NOT_GRIX_FILE;
    if (count < kPgdHeader) return STATUS_SIZE_MISMATCH;
    const std::uint32_t file_size = read_le32(bytes + 4);
    const unsigned bits = bytes[8];
    const unsigned has_mask = bytes[9];
    const std::uint64_t width = read_le16(bytes + 10);
    const std::uint64_t height = read_le16(bytes + 12);
    const std::uint32_t data_size = read_le32(bytes + 16);

    PictureFormat format;
    std::uint64_t expected;
    if (bits == 1 && has_mask == 0) {
        if (width % 8 != 0) return STATUS_NOT_GRIX_FILE;
        format = PictureFormat::pgd_1bit;
        expected = width * height / 8;
    } else if (bits == 2 && (has_mask == 0 || has_mask == 1)) {
        if (width % 4 != 0) return STATUS_NOT_GRIX_FILE;
        format = has_mask != 0 ? PictureFormat::pgd_2bit_mask : PictureFormat::pgd_2bit;
        expected = width * height / 4 + (has_mask != 0 ? height * ((width + 7) / 8) : 0);
    } else {
        return STATUS_NOT_GRIX_FILE;
    }
    if (file_size != count || data_size != count - kPgdHeader || expected != data_size) {
        return STATUS_SIZE_MISMATCH;
    }

    Status status = obtain_picture(format, static_cast<std::int64_t>(width),
                                   static_cast<std::int64_t>(height), out);
    if (status != STATUS_OK) return status;
    const unsigned char* plane = bytes + kPgdHeader;
    const unsigned char* mask = plane + width * height / 4;
    const std::uint64_t mask_row = 8 * ((width + 7) / 8);
    unsigned char* pixel = out->pixels.bytes;
    for (std::uint64_t y = 0; y < height; ++y) {
        for (std::uint64_t x = 0; x < width; ++x, ++pixel) {
            const std::uint64_t i = y * width + x;
            if (format == PictureFormat::pgd_1bit) {
                *pixel = one_bit(plane, i) != 0 ? 3 : 0;
            } else if (format == PictureFormat::pgd_2bit || one_bit(mask, y * mask_row + x) != 0) {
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
    if (count != kIconSize) return STATUS_SIZE_MISMATCH;
    Status status = obtain_picture(PictureFormat::pid_icon, 32, 32, out);
    if (status != STATUS_OK) return status;
    for (std::uint64_t i = 0; i < 32 * 32; ++i) out->pixels.bytes[i] = two_bit(bytes, i);
    return STATUS_OK;
}

Status decode_psp(const unsigned char* bytes, std::size_t count, std::int64_t width, Picture* out) {
    *out = Picture{};
    if (width <= 0 || width % 8 != 0 || width > INT32_MAX) return STATUS_NEEDS_WIDTH;
    const std::uint64_t tiles_across = static_cast<std::uint64_t>(width) / 8;
    const std::uint64_t row_bytes = 3 * tiles_across;  // one pixel row through every tile
    if (count % row_bytes != 0) return STATUS_SIZE_MISMATCH;
    const std::uint64_t height = count / row_bytes;
    if (height % 8 != 0 || height > INT32_MAX) return STATUS_SIZE_MISMATCH;

    Status status = obtain_picture(PictureFormat::psp_sprite, width, static_cast<std::int64_t>(height), out);
    if (status != STATUS_OK) return status;
    const std::uint64_t w = static_cast<std::uint64_t>(width);
    unsigned char* pixel = out->pixels.bytes;
    for (std::uint64_t y = 0; y < height; ++y) {
        for (std::uint64_t x = 0; x < w; ++x, ++pixel) {
            const std::uint64_t tile = (y / 8) * tiles_across + x / 8;
            const unsigned char* row = bytes + 24 * tile + 3 * (y % 8);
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
