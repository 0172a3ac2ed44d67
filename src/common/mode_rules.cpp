#include "common/mode_rules.h"

#include <limits>

#include "common/file_formats.h"

namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

}  // namespace

Status check_mode_dimensions(Mode mode, std::int64_t width, std::int64_t height) {
    const ModeFacts* facts = mode_facts(mode);
    if (facts == nullptr) return STATUS_BAD_OPTION;
    const bool fits = facts->fixed_side != 0
                          ? width == facts->fixed_side && height == facts->fixed_side
                          : width >= 0 && width % facts->width_multiple == 0;
    return fits ? STATUS_OK : facts->dimension_status;
}

std::int64_t mode_data_size_wide(Mode mode, std::int64_t width, std::int64_t height) {
    switch (mode) {
        case Mode::pgd_1bit:
            return (width * height) / 8;
        case Mode::pgd_2bit:
        case Mode::pid_icon:
            return (width * height) / 4;
        case Mode::pgd_2bit_mask:
            return ((width + 4) / 8) * height + (width * height) / 4;
        case Mode::psp_sprite:
            return static_cast<std::int64_t>(TILE_ROW_BYTES) * (width / TILE_SIDE) *
                   (TILE_SIDE * ((height + TILE_SIDE - 1) / TILE_SIDE));
    }
    return 0;
}

std::int32_t mode_data_size(Mode mode, std::int32_t width, std::int32_t height) {
    return static_cast<std::int32_t>(mode_data_size_wide(mode, width, height));
}

Status plan_mode(Mode mode, std::int64_t width, std::int64_t height, ModePlan* plan) {
    const ModeFacts* facts = mode_facts(mode);
    if (facts == nullptr) return STATUS_BAD_OPTION;
    if (width < 0 || height < 0 || width > kMaxCount || height > kMaxCount) return STATUS_TOO_LARGE;
    const std::int64_t data_size = mode_data_size_wide(mode, width, height);
    if (data_size > kMaxCount) return STATUS_TOO_LARGE;
    if (facts->pgd_header) {
        if (width > PGD_MAX_SIDE || height > PGD_MAX_SIDE) return STATUS_TOO_LARGE;
        if (data_size + static_cast<std::int64_t>(PGD_HEADER_BYTES) > kMaxCount) return STATUS_TOO_LARGE;
    }
    // Every value is proven to fit 32 signed bits above.
    *plan = ModePlan{mode, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                     static_cast<std::size_t>(data_size)};
    return STATUS_OK;
}
