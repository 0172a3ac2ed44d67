/*
 * Decides whether a picture's width and height can become a mode's file, and how many bytes of
 * pixel data that takes. The widths, sides and statuses come from the record mode_facts returns,
 * so the checks hold only arithmetic. check_mode_dimensions has to run first, since plan_mode does
 * not repeat the mode's width rule. plan_mode then works in 64 bits and narrows to 32 only once
 * the limits hold.
 */
#include "common/mode_rules.h"

#include "common/file_formats.h"
#include "common/limits.h"

Status check_mode_dimensions(Mode mode, std::int64_t width, std::int64_t height, Diagnosis* diagnosis) {
    const ModeFacts* facts = mode_facts(mode);
    if (facts == nullptr) return STATUS_BAD_OPTION;
    // The sign needs its own test: -8 % 8 is 0, so the remainder alone would accept -8. Height
    // matters only where the side is fixed.
    const bool fits = facts->fixed_side != 0
                          ? width == facts->fixed_side && height == facts->fixed_side
                          : width >= 0 && width % facts->width_multiple == 0;
    if (fits) return STATUS_OK;
    const auto mode_value = static_cast<std::int64_t>(mode);
    if (facts->fixed_side != 0) {
        diagnose(diagnosis, Fact::not_icon_size, width, height, facts->fixed_side, mode_value);
    } else {
        diagnose(diagnosis, Fact::width_not_multiple, width, facts->width_multiple, 0, mode_value);
    }
    return facts->dimension_status;
}

std::int64_t mode_data_size_wide(Mode mode, std::int64_t width, std::int64_t height) {
    switch (mode) {
        case Mode::pgd_1bit:
            return (width * height) / 8;
        case Mode::pgd_2bit:
        case Mode::pid_icon:
            return (width * height) / 4;
        case Mode::pgd_2bit_mask:
            // Adding 4 rounds the mask row up to whole bytes because accepted widths are multiples
            // of 4: 12 x 2 gives 2 * 2 mask bytes plus 24 / 4, 10 in all.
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

Status plan_mode(Mode mode, std::int64_t width, std::int64_t height, ModePlan* plan, Diagnosis* diagnosis) {
    const ModeFacts* facts = mode_facts(mode);
    if (facts == nullptr) return STATUS_BAD_OPTION;
    const auto mode_value = static_cast<std::int64_t>(mode);
    // This has to precede the size: with both sides below 2^31, the products in
    // mode_data_size_wide stay within 64 bits.
    if (width < 0 || height < 0 || width > LIMITS.count || height > LIMITS.count) {
        diagnose(diagnosis, Fact::side_too_large, width, height, LIMITS.count, mode_value);
        return STATUS_TOO_LARGE;
    }
    const std::int64_t data_size = mode_data_size_wide(mode, width, height);
    if (data_size > LIMITS.count) {
        diagnose(diagnosis, Fact::data_too_large, data_size, LIMITS.count, 0, mode_value);
        return STATUS_TOO_LARGE;
    }
    if (facts->pgd_header) {
        if (width > PGD_MAX_SIDE || height > PGD_MAX_SIDE) {
            diagnose(diagnosis, Fact::side_past_pgd, width, height, PGD_MAX_SIDE, mode_value);
            return STATUS_TOO_LARGE;
        }
        const std::int64_t file_size = data_size + static_cast<std::int64_t>(PGD_HEADER_BYTES);
        if (file_size > LIMITS.count) {
            diagnose(diagnosis, Fact::data_too_large, file_size, LIMITS.count, 0, mode_value);
            return STATUS_TOO_LARGE;
        }
    }
    // Every value is proven to fit 32 signed bits above.
    *plan = ModePlan{mode, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                     static_cast<std::size_t>(data_size)};
    return STATUS_OK;
}
