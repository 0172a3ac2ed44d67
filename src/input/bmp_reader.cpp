#include "input/bmp_reader.h"

#include <cstring>

#include "input/rle_decoder.h"

namespace {

struct Signature {
    const char* bytes;
    std::size_t length;
    const char* name;
};

// What a file that is no BMP may be, for the line that says so.
constexpr Signature kOtherFormats[] = {
    {"\x89PNG", 4, "PNG"},
    {"GIF8", 4, "GIF"},
    {"\xFF\xD8\xFF", 3, "JPEG"},
    {"PMBP", 4, ".pgd"},
};

// A file whose picture was refused and that does not start with "BM" is
// more likely another kind of file than a broken BMP: that is the fact.
void diagnose_other_format(std::span<const unsigned char> file, Diagnosis* diagnosis) {
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') return;
    if (file.empty()) return;  // the header's check said so already
    const std::size_t shown = file.size() < 4 ? file.size() : 4;
    std::int64_t first = 0;
    for (std::size_t i = 0; i < shown; ++i) first = (first << 8) | file[i];
    diagnose(diagnosis, Fact::not_bmp, static_cast<std::int64_t>(shown), first);
    for (const Signature& other : kOtherFormats) {
        if (file.size() >= other.length && std::memcmp(file.data(), other.bytes, other.length) == 0) {
            diagnosis->fact = Fact::not_bmp_known;
            std::strcpy(diagnosis->text, other.name);
            return;
        }
    }
}

}  // namespace

Status plan_bmp(std::span<const unsigned char> file, Mode mode, BmpPlan* plan, Diagnosis* diagnosis) {
    BmpInfo info{};
    Status status = read_bmp_info(file, &info, diagnosis);
    if (status == STATUS_OK) status = check_bmp(mode, info, diagnosis);
    if (status == STATUS_OK) status = check_bmp_limits(mode, info, plan, diagnosis);
    if (status == STATUS_OK) status = check_bmp_rows(plan->layout, file.size(), diagnosis);
    if (status == STATUS_OK) {
        plan->layout.palette_count = read_bmp_palette_head(file, info, plan->layout.palette);
    } else if (status != STATUS_NO_MEMORY && status != STATUS_BAD_OPTION && diagnosis != nullptr) {
        diagnose_other_format(file, diagnosis);
    }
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
