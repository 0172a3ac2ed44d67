#include "input/bmp_reader.h"

#include <cstring>

#include "input/rle_decoder.h"

Status plan_bmp(std::span<const unsigned char> file, Mode mode, BmpPlan* plan, Diagnosis* diagnosis) {
    BmpInfo info{};
    Status status = read_bmp_info(file, &info, diagnosis);
    if (status == STATUS_OK) status = check_bmp(mode, info, diagnosis);
    if (status == STATUS_OK) status = check_bmp_limits(mode, info, plan, diagnosis);
    if (status == STATUS_OK) status = check_bmp_rows(plan->layout, file.size(), diagnosis);
    if (status == STATUS_OK) plan->layout.palette_count = read_bmp_palette_head(file, info, plan->layout.palette);
    return status;
}

Status extract_index_picture(std::span<const unsigned char> file, const BmpLayout& layout, IndexPicture* picture,
                             Diagnosis* diagnosis) {
    picture->width = layout.width;
    picture->height = layout.height;
    picture->depth = layout.depth;
    picture->palette_count = layout.palette_count;
    std::memcpy(picture->palette, layout.palette, sizeof picture->palette);
    picture->pixels.reset();
    if (layout.compression != BMP_RGB) {
        const Status status = decode_rle(file.data() + layout.offset, file.size() - layout.offset, layout.width,
                                         layout.height, layout.depth, &picture->pixels, diagnosis);
        // The decoder counts from the start of its data; a person counts from the file's.
        if (diagnosis != nullptr && (diagnosis->fact == Fact::rle_broken || diagnosis->fact == Fact::rle_past_top ||
                                     diagnosis->fact == Fact::rle_unfinished)) {
            diagnosis->values[0] += static_cast<std::int64_t>(layout.offset);
        }
        return status;
    }
    const Status status = buffer_obtain(layout.index_bytes, &picture->pixels);
    if (status == STATUS_NO_MEMORY) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(layout.index_bytes));
    if (status != STATUS_OK || layout.row_bytes == 0) return status;
    const std::size_t height = static_cast<std::size_t>(layout.height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t stored = layout.bottom_up ? height - 1 - y : y;
        const unsigned char* from = file.data() + layout.offset + stored * layout.stride;
        std::memcpy(picture->pixels.bytes() + y * layout.row_bytes, from, layout.row_bytes);
    }
    return STATUS_OK;
}
