#include "input/bmp_layout.h"

#include "common/limits.h"

std::int64_t stored_row_stride(std::int64_t width, std::int64_t bit_count) {
    return ((width * bit_count + 31) / 32) * 4;
}

Status plan_bmp_layout(const BmpInfo& info, BmpLayout* layout, Diagnosis* diagnosis) {
    const std::int64_t width = info.width;
    const std::int64_t height = info.height;
    if (width < 0 || height < 0 || height > LIMITS.count) {
        diagnose(diagnosis, Fact::side_too_large, width, height, LIMITS.count);
        return STATUS_TOO_LARGE;
    }
    const std::int64_t stride = stored_row_stride(width, info.bit_count);
    if (stride * height > LIMITS.count) {
        diagnose(diagnosis, Fact::data_too_large, stride * height, LIMITS.count);
        return STATUS_TOO_LARGE;
    }
    const std::int64_t row_bytes = (width * info.bit_count + 7) / 8;
    if (row_bytes * height > LIMITS.count) {
        diagnose(diagnosis, Fact::data_too_large, row_bytes * height, LIMITS.count);
        return STATUS_TOO_LARGE;
    }
    // Every size is proven to fit 32 signed bits above.
    *layout = BmpLayout{info.width,
                        static_cast<std::int32_t>(height),
                        info.bit_count,
                        info.compression,
                        info.bottom_up,
                        info.pixel_offset,
                        static_cast<std::size_t>(stride),
                        static_cast<std::size_t>(row_bytes)};
    return STATUS_OK;
}

Status check_bmp_rows(const BmpLayout& layout, std::uint64_t file_size, Diagnosis* diagnosis) {
    const auto size = static_cast<std::int64_t>(file_size);
    if (layout.compression == BMP_RLE8 || layout.compression == BMP_RLE4) {
        // Run-length data always starts at the bottom row; its own codes
        // tell where it ends, and the decoder checks them. Bit fields are
        // plain rows and checked as such.
        if (!layout.bottom_up) {
            diagnose(diagnosis, Fact::rle_top_down);
            return STATUS_CANNOT_READ;
        }
        if (layout.offset <= file_size) return STATUS_OK;
        diagnose(diagnosis, Fact::rle_offset_past_end, static_cast<std::int64_t>(layout.offset), size);
        return STATUS_CANNOT_READ;
    }
    const std::size_t rows = static_cast<std::size_t>(layout.height);
    if (rows == 0 || layout.row_bytes == 0) return STATUS_OK;  // nothing is read
    // Within 64 bits: the offset has 32, the rows' bytes fit 31.
    const std::uint64_t end = std::uint64_t{layout.offset} + (rows - 1) * layout.stride + layout.row_bytes;
    if (end <= file_size) return STATUS_OK;
    diagnose(diagnosis, Fact::rows_past_end, static_cast<std::int64_t>(end), size);
    return STATUS_CANNOT_READ;
}
