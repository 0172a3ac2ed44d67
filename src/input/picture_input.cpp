#include "input/picture_input.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/file_formats.h"
#include "common/limits.h"

namespace {

Status refuse_unknown(const PictureSource& source, Diagnosis* diagnosis) {
    if (source.size == 0) {
        diagnose(diagnosis, Fact::empty_file);
        return STATUS_CANNOT_READ;
    }
    unsigned char first[PICTURE_FIRST_BYTES] = {};
    const std::size_t count = source.size < PICTURE_FIRST_BYTES ? static_cast<std::size_t>(source.size)
                                                                 : PICTURE_FIRST_BYTES;
    Status status = STATUS_OK;
    const unsigned char* bytes = source_bytes(source, 0, count, first, &status, diagnosis);
    if (bytes == nullptr) return status;
    const PictureFormatFacts facts = recognise_picture_format(bytes, count);
#if !defined(GRIX_HAVE_GIFLIB)
    const char* other = other_format_name(facts);
    if (other != nullptr && std::strcmp(other, "GIF") == 0) {
        diagnose(diagnosis, Fact::gif_not_built);
        return STATUS_CANNOT_READ;
    }
#endif
    // Four bytes tell most formats and stay readable on the line.
    const std::size_t shown = facts.first_count < 4 ? facts.first_count : 4;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < shown; ++i) value = (value << 8) | facts.first[i];
    diagnose(diagnosis, Fact::unknown_format, static_cast<std::int64_t>(shown), value);
    diagnosis_set_text(diagnosis, other_format_name(facts));
    return STATUS_CANNOT_READ;
}

// The first of the limits, from the header alone: a few bytes can claim
// more pixels than any machine holds.
Status check_pixel_budget(const PictureHeader& header, std::uint64_t max_pixels, Diagnosis* diagnosis) {
    if (max_pixels == 0) return STATUS_OK;
    const std::uint64_t width = static_cast<std::uint64_t>(header.width);
    const std::uint64_t height = static_cast<std::uint64_t>(header.height);
    // Sides proven at most 2^32 by the mode's rules and the readers: the
    // product fits 64 bits. An animation's sides are 16-bit counts, and its
    // frames at most LIMITS.animation_frames: every frame together fits too.
    const std::uint64_t pixels = width * height;
    const auto shown = [](std::uint64_t v) { return static_cast<std::int64_t>(v > INT64_MAX ? INT64_MAX : v); };
    if (header.frame_count > 1) {
        if (pixels * header.frame_count <= max_pixels) return STATUS_OK;
        diagnose(diagnosis, Fact::animation_over_budget, header.width, header.height, header.frame_count,
                 shown(max_pixels));
        return STATUS_TOO_LARGE;
    }
    if (pixels <= max_pixels) return STATUS_OK;
    diagnose(diagnosis, Fact::pixels_over_budget, header.width, header.height, shown(pixels), shown(max_pixels));
    return STATUS_TOO_LARGE;
}

// Each side on its own, whatever the budget lets through: a picture of no
// pixels still has its width, and a row takes memory by its width alone.
// The sides of a sheet are the whole picture's, whose rows pass through
// whatever its cells are. Asked last, so that a picture another rule
// refuses is told that rule.
Status check_sides(const PictureHeader& header, Diagnosis* diagnosis) {
    if (header.width <= LIMITS.side && header.height <= LIMITS.side) return STATUS_OK;
    diagnose(diagnosis, Fact::side_over_limit, header.width, header.height, LIMITS.side);
    return STATUS_TOO_LARGE;
}

// Under -c the picture waits whole while its colours are learnt: its size
// as one byte an index, or four an RGBA pixel, stays within a signed 32-bit
// count.
Status check_gathered_size(const PicturePlan& plan, Diagnosis* diagnosis) {
    if (!plan.by_colour) return STATUS_OK;
    const std::uint64_t pixels = std::uint64_t{plan.width} * plan.height;
    const std::uint64_t bytes = pixels * (plan.header.pixels == RowPixels::rgba ? 4 : 1);
    if (bytes <= static_cast<std::uint64_t>(LIMITS.count)) return STATUS_OK;
    diagnose(diagnosis, Fact::data_too_large, static_cast<std::int64_t>(bytes), LIMITS.count);
    return STATUS_TOO_LARGE;
}


// What would fill the picture where the grid asked for does not: each
// hint changes one thing, so that the user sees which.
void hint_fitting_grids(const ConvertOptions& options, const PictureHeader& header, Diagnosis* diagnosis) {
    char value[32];
    std::uint32_t found = 0;
    if (nearest_fitting_margin(options.sheet, header.width, header.height, &found)) {
        std::snprintf(value, sizeof value, "%u", static_cast<unsigned>(found));
        diagnosis_add_hint(diagnosis, HintKind::sheet_margin, value, std::strlen(value));
    }
    if (nearest_fitting_spacing(options.sheet, header.width, header.height, &found)) {
        std::snprintf(value, sizeof value, "%u", static_cast<unsigned>(found));
        diagnosis_add_hint(diagnosis, HintKind::sheet_spacing, value, std::strlen(value));
    }
    std::uint32_t height = 0;
    if (nearest_fitting_cell(options.sheet, options.mode, header.width, header.height, &found, &height)) {
        std::snprintf(value, sizeof value, "%ux%u", static_cast<unsigned>(found), static_cast<unsigned>(height));
        diagnosis_add_hint(diagnosis, HintKind::sheet_cell, value, std::strlen(value));
    }
}

// A sheet's cells must fill the picture exactly: what is left over is told
// with the mode's status for dimensions it cannot take.
Status check_sheet(const ConvertOptions& options, const PictureHeader& header, PicturePlan* plan,
                   Diagnosis* diagnosis) {
    std::int64_t left_x = 0;
    std::int64_t left_y = 0;
    if (lay_out_sheet(options.sheet, header.width, header.height, &plan->cells, &left_x, &left_y)) return STATUS_OK;
    const ModeFacts* facts = mode_facts(options.mode);
    // Where the margins take a whole side or more, what is "left over" is
    // no number a person can use (none, or less than none): the line says
    // how much room the margins leave instead.
    const std::int64_t room_x = header.width - 2 * std::int64_t{options.sheet.margin};
    const std::int64_t room_y = header.height - 2 * std::int64_t{options.sheet.margin};
    const bool no_room = room_x <= 0 || room_y <= 0;
    diagnose(diagnosis, no_room ? Fact::sheet_no_room : Fact::sheet_not_whole, header.width, header.height,
             options.sheet.cell_width, options.sheet.cell_height);
    diagnosis_set_value(diagnosis, 4, options.sheet.margin);
    diagnosis_set_value(diagnosis, 5, options.sheet.spacing);
    diagnosis_set_value(diagnosis, 6, no_room ? std::max<std::int64_t>(room_x, 0) : left_x);
    diagnosis_set_value(diagnosis, 7, no_room ? std::max<std::int64_t>(room_y, 0) : left_y);
    hint_fitting_grids(options, header, diagnosis);
    return facts != nullptr ? facts->dimension_status : STATUS_BAD_OPTION;
}

Status check_cell_count(const PicturePlan& plan, Diagnosis* diagnosis) {
    const std::uint64_t cells = sheet_cells(plan.cells);
    if (cells <= LIMITS.sheet_cells) return STATUS_OK;
    diagnose(diagnosis, Fact::sheet_too_many_cells, static_cast<std::int64_t>(cells),
             static_cast<std::int64_t>(LIMITS.sheet_cells));
    return STATUS_TOO_LARGE;
}

}  // namespace

Status plan_picture(const PictureSource& source, const ConvertOptions& options, PicturePlan* plan,
                    Diagnosis* diagnosis) {
    *plan = PicturePlan{};
    plan->by_colour = options.by_colour;
    plan->sheet = options.sheet.cell_width != 0;
    plan->reader = find_source_reader(source);
    if (plan->reader == nullptr) return refuse_unknown(source, diagnosis);
    Status status = plan->reader->read_header(source, &plan->header, diagnosis);
    if (status != STATUS_OK) return status;
    const PictureHeader& header = plan->header;
    plan->animation = header.frame_count > 1;
    if (plan->animation && plan->sheet) {
        diagnose(diagnosis, Fact::sheet_of_animation, header.frame_count);
        return STATUS_BAD_OPTION;
    }
    if (options.by_colour && header.rgba_on_request) plan->header.pixels = RowPixels::rgba;
    // A sheet's outputs are its cells: the mode's rule is theirs.
    const std::int64_t out_width = plan->sheet ? options.sheet.cell_width : header.width;
    const std::int64_t out_height = plan->sheet ? options.sheet.cell_height : header.height;
    status = check_mode_dimensions(options.mode, out_width, out_height, diagnosis);
    if (status == STATUS_OK && plan->sheet) status = check_sheet(options, header, plan, diagnosis);
    if (status != STATUS_OK) return status;
    const Diagnosis& refusal = options.by_colour ? header.not_by_colour : header.not_by_index;
    if (refusal.fact != Fact::none) {
        if (diagnosis != nullptr) *diagnosis = refusal;
        return STATUS_BAD_DEPTH;
    }
    status = check_pixel_budget(header, options.max_pixels, diagnosis);
    if (status == STATUS_OK && plan->sheet) status = check_cell_count(*plan, diagnosis);
    if (status == STATUS_OK) status = plan_mode(options.mode, out_width, out_height, &plan->mode, diagnosis);
    // The whole picture's rows still pass through, whatever its cells are;
    // an animation's rows are every frame's.
    const std::int64_t rows = header.height * header.frame_count;
    if (status == STATUS_OK && plan_has_frames(*plan) &&
        (header.width > LIMITS.count || rows > LIMITS.count ||
         header.width * header.frame_count > LIMITS.count)) {
        diagnose(diagnosis, Fact::side_too_large, header.width, rows, LIMITS.count);
        status = STATUS_TOO_LARGE;
    }
    if (status != STATUS_OK) return status;
    plan->width = static_cast<std::uint32_t>(header.width);
    plan->height = static_cast<std::uint32_t>(rows);
    if (plan->animation) {
        plan->frame_height = static_cast<std::uint32_t>(header.height);
        plan->cells = SheetLayout{1, header.frame_count, plan->width, plan->frame_height, 0, 0};
    } else if (!plan->sheet) {
        plan->cells = SheetLayout{1, 1, plan->width, plan->height, 0, 0};
    }
    status = plan->reader->check_limits(source, header, diagnosis);
    if (status == STATUS_OK) status = check_gathered_size(*plan, diagnosis);
    if (status == STATUS_OK) status = plan->reader->check_rows(source, header, diagnosis);
    if (status == STATUS_OK) status = check_sides(header, diagnosis);
    return status;
}
