#include "input/bmp_reader.h"

#include <cstring>

#include "input/rle_decoder.h"

Status plan_bmp(std::span<const unsigned char> file, Mode mode, BmpPlan* plan) {
    BmpInfo info{};
    Status status = read_bmp_info(file, &info);
    if (status == STATUS_OK) status = check_bmp(mode, info);
    if (status == STATUS_OK) status = check_bmp_limits(mode, info, plan);
    if (status == STATUS_OK) status = check_bmp_rows(plan->layout, file.size());
    return status;
}

Status extract_index_picture(std::span<const unsigned char> file, const BmpLayout& layout, IndexPicture* picture) {
    picture->width = layout.width;
    picture->height = layout.height;
    picture->depth = layout.depth;
    picture->pixels.reset();
    if (layout.compression != BMP_RGB) {
        return decode_rle(file.data() + layout.offset, file.size() - layout.offset, layout.width, layout.height,
                          layout.depth, &picture->pixels);
    }
    const Status status = buffer_obtain(layout.index_bytes, &picture->pixels);
    if (status != STATUS_OK || layout.row_bytes == 0) return status;
    const std::size_t height = static_cast<std::size_t>(layout.height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t stored = layout.bottom_up ? height - 1 - y : y;
        const unsigned char* from = file.data() + layout.offset + stored * layout.stride;
        std::memcpy(picture->pixels.bytes() + y * layout.row_bytes, from, layout.row_bytes);
    }
    return STATUS_OK;
}
