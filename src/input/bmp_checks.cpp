/*
 * Decides whether a BMP header describes a picture that a mode can convert, and works out the
 * sizes that follow from it. check_bmp judges shape and storage, check_bmp_limits the arithmetic,
 * and check_bmp_rows whether the file holds the rows. The sums are done in 64 bits, so that a
 * product too big for 32 bits is compared with the limit instead of wrapping.
 */
#include "input/bmp_checks.h"

#include <limits>

namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxPgdSide = 65535;

bool is_pgd_mode(unsigned mode) { return mode >= 1 && mode <= 3; }

// Remainders alone would let negative widths through, since -8 % 8 is 0, so the sign is tested
// first. Width 0 passes in modes 1, 2, 3 and 5.
Status check_dimensions(unsigned mode, const BmpInfo& info) {
    switch (mode) {
        case 1:
            return (info.width < 0 || info.width % 8 != 0) ? STATUS_BAD_WIDTH_1BIT : STATUS_OK;
        case 2:
        case 3:
            // A multiple of 4 is enough, whatever the message says about 8.
            return (info.width < 0 || info.width % 4 != 0) ? STATUS_BAD_WIDTH_2BIT : STATUS_OK;
        case 4:
            return (info.width != 32 || info.height != 32 || info.height_too_large)
                       ? STATUS_NOT_ICON_SIZE
                       : STATUS_OK;
        case 5:
            return (info.width < 0 || info.width % 8 != 0) ? STATUS_BAD_WIDTH_2BIT : STATUS_OK;
        default:
            return STATUS_BAD_OPTION;
    }
}

}  // namespace

Status check_bmp(unsigned mode, const BmpInfo& info) {
    // A picture wrong in both shape and depth gets the status for its shape.
    Status status = check_dimensions(mode, info);
    if (status != STATUS_OK) return status;
    if (info.bit_count != 4 && info.bit_count != 8) return STATUS_BAD_DEPTH;
    // Compressed in any other way, the rows are not plain indices.
    const bool plain = info.compression == BMP_RGB ||
                       (info.compression == BMP_RLE8 && info.bit_count == 8) ||
                       (info.compression == BMP_RLE4 && info.bit_count == 4);
    return plain ? STATUS_OK : STATUS_BAD_DEPTH;
}

// 12 pixels of 4 bits are 48 bits: (48 + 31) / 32 gives 2 words, so 8 bytes.
std::int64_t stored_row_stride(std::int64_t width, std::int64_t bit_count) {
    return ((width * bit_count + 31) / 32) * 4;
}

std::int64_t mode_data_size_wide(unsigned mode, std::int64_t width, std::int64_t height) {
    switch (mode) {
        case 1:
            return (width * height) / 8;
        case 2:
        case 4:
            return (width * height) / 4;
        case 3:
            // Adding 4 rounds a multiple of 4 up to whole bytes: 12 x 2 gives 2 * 2 + 24 / 4 = 10.
            return ((width + 4) / 8) * height + (width * height) / 4;
        case 5:
            // The height is rounded up to a multiple of 8: 16 x 9 counts as 16 rows, 3 * 2 * 16 =
            // 96.
            return 3 * (width / 8) * (8 * ((height + 7) / 8));
        default:
            return 0;
    }
}

std::int32_t mode_data_size(unsigned mode, std::int32_t width, std::int32_t height) {
    // Only a size that check_bmp_limits accepts survives the narrowing.
    return static_cast<std::int32_t>(mode_data_size_wide(mode, width, height));
}

Status check_bmp_limits(unsigned mode, const BmpInfo& info) {
    if (info.height_too_large) return STATUS_TOO_LARGE;
    const std::int64_t width = info.width;
    const std::int64_t height = info.height;
    if (width < 0 || height < 0) return STATUS_TOO_LARGE;
    // Also keeps the divisor 8 / bit_count below from being 0, as it would be at 24 bits.
    if (info.bit_count != 4 && info.bit_count != 8) return STATUS_TOO_LARGE;
    const std::int64_t data_size = mode_data_size_wide(mode, width, height);
    if (data_size > kMaxCount) return STATUS_TOO_LARGE;
    if ((width * height) / (8 / info.bit_count) > kMaxCount) return STATUS_TOO_LARGE;
    if (stored_row_stride(width, info.bit_count) * height > kMaxCount) return STATUS_TOO_LARGE;
    if (is_pgd_mode(mode)) {
        if (width > kMaxPgdSide || height > kMaxPgdSide) return STATUS_TOO_LARGE;
        if (data_size + 20 > kMaxCount) return STATUS_TOO_LARGE;
    }
    return STATUS_OK;
}

Status check_bmp_rows(const BmpInfo& info, std::size_t file_size) {
    if (info.bit_count != 4 && info.bit_count != 8) return STATUS_CANNOT_READ;
    if (info.compression != BMP_RGB) {
        // Run-length data always starts at the bottom row; its own codes
        // tell where it ends, and the decoder checks them.
        if (!info.bottom_up) return STATUS_CANNOT_READ;
        return info.pixel_offset <= file_size ? STATUS_OK : STATUS_CANNOT_READ;
    }
    const std::int64_t height = info.height;
    const std::int64_t row_bytes = info.width / (8 / info.bit_count);
    if (height <= 0 || row_bytes <= 0) return STATUS_OK;  // nothing is read
    const std::int64_t stride = stored_row_stride(info.width, info.bit_count);
    // The last row needs no padding: at offset 118, two rows of 12 pixels at 4 bits end at 118 + 8
    // + 6 = 132.
    const std::uint64_t end = std::uint64_t{info.pixel_offset} +
                              static_cast<std::uint64_t>((height - 1) * stride + row_bytes);
    return end <= file_size ? STATUS_OK : STATUS_CANNOT_READ;
}
