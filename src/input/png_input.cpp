/*
 * Turns a PNG held in memory into an IndexPicture in two steps. plan_png looks only at the header
 * and keeps what it learned in a PngPlan; extract_png_picture takes that plan with the same bytes
 * and decodes them. The by_colour flag stored in the plan then picks the path: indices go through
 * as they are, or a palette or RGBA pixels are mapped to levels. Since plan_png turns away every
 * type but indexed when by_colour is false, the RGBA path relies on a plan that passed it.
 */
#include "input/png_input.h"

#include <cstring>
#include <utility>

#include "input/colour_diagnosis.h"

namespace {

// A null text leaves the old one in place. strncpy writes no terminator when the text fills the
// field, so the last byte is set by hand and a longer text is cut.
void copy_text(const char* text, Diagnosis* diagnosis) {
    if (text == nullptr) return;
    std::strncpy(diagnosis->text, text, sizeof diagnosis->text - 1);
    diagnosis->text[sizeof diagnosis->text - 1] = '\0';
}

}  // namespace

void diagnose_png_error(Status status, const PngError& error, Diagnosis* diagnosis) {
    // Any other status leaves the diagnosis as the caller had it, since the libspng code and
    // reason belong to this failure alone.
    if (status == STATUS_CANNOT_READ) {
        diagnosis->fact = Fact::png_unreadable;
        diagnosis->values[0] = error.spng_code;
        copy_text(error.reason, diagnosis);
    }
}

Status plan_png(std::span<const unsigned char> file, Mode mode, bool by_colour, PngPlan* plan,
                Diagnosis* diagnosis) {
    PngError error{};
    *plan = PngPlan{};
    plan->by_colour = by_colour;
    Status status = png_read_header(file.data(), file.size(), &plan->header, &error);
    if (status != STATUS_OK) {
        diagnose_png_error(status, error, diagnosis);
        return status;
    }
    const PngHeader& header = plan->header;
    status = check_mode_dimensions(mode, header.width, header.height, diagnosis);
    if (status != STATUS_OK) return status;
    if (!by_colour && header.colour_type != PngColourType::indexed) {
        diagnosis->fact = Fact::png_needs_colours;
        diagnosis->values[0] = static_cast<std::int64_t>(header.colour_type);
        diagnosis->values[1] = header.bit_depth;
        return STATUS_BAD_DEPTH;
    }
    status = plan_mode(mode, header.width, header.height, &plan->mode, diagnosis);
    if (status != STATUS_OK) return status;
    // Checked last, so a picture that breaks both the mode's limits and this one is reported for
    // the mode's.
    const std::uint64_t decoded = png_decoded_bytes(header);
    if (decoded > PNG_MAX_DECODED_BYTES) {
        diagnosis->fact = Fact::png_too_large;
        diagnosis->values[0] = header.width;
        diagnosis->values[1] = header.height;
        diagnosis->values[2] = static_cast<std::int64_t>(decoded);
        diagnosis->values[3] = static_cast<std::int64_t>(PNG_MAX_DECODED_BYTES);
        return STATUS_TOO_LARGE;
    }
    return STATUS_OK;
}

Status extract_png_picture(std::span<const unsigned char> file, const PngPlan& plan, IndexPicture* picture,
                           ColourReport* colours, Diagnosis* diagnosis) {
    *colours = ColourReport{};
    // The size comes from the plan but the pixels from the decode below, so plan and file have to
    // belong together.
    picture->width = plan.mode.width;
    picture->height = plan.mode.height;
    picture->depth = 8;
    picture->pixels.reset();
    PngPicture png;
    PngError error{};
    Status status = png_decode(file.data(), file.size(), &png, &error);
    if (status != STATUS_OK) {
        diagnose_png_error(status, error, diagnosis);
        return status;
    }
    const std::uint32_t width = png.header.width;
    const std::uint32_t height = png.header.height;
    if (png.kind == PngPixels::indices) {
        if (plan.by_colour) {
            PaletteColour palette[256];
            for (std::size_t i = 0; i < 256; ++i) {
                palette[i] = PaletteColour{png.palette[i].r, png.palette[i].g, png.palette[i].b, png.palette_alpha[i]};
            }
            // The levels take the indices' place.
            unsigned char* indices = png.pixels.bytes();
            // Input and output are the same buffer, which fits because an index and a level both
            // take one byte.
            status = map_palette_colours(PalettePictureView{width, height, indices, palette, png.palette_count},
                                         indices, colours);
            if (status != STATUS_OK) {
                diagnose_colours(*colours, diagnosis);
                return status;
            }
        } else {
            // The palette's first four entries, for the warning about their order.
            const std::size_t known = png.palette_count < 4 ? png.palette_count : 4;
            // A palette of 2 entries gives 2 here, one of 200 gives 4.
            picture->palette_count = static_cast<std::int32_t>(known);
            for (std::size_t i = 0; i < known; ++i) {
                picture->palette[i][0] = png.palette[i].r;
                picture->palette[i][1] = png.palette[i].g;
                picture->palette[i][2] = png.palette[i].b;
            }
        }
        picture->pixels = std::move(png.pixels);
        return STATUS_OK;
    }
    Buffer levels;
    // RGBA has four bytes a pixel and the levels one, so a 32 by 32 picture goes from 4096 bytes
    // to 1024. Widening the first factor keeps the product from being formed in 32 bits.
    status = buffer_obtain(std::size_t{width} * height, &levels);
    if (status != STATUS_OK) return status;
    status = map_rgba_colours(RgbaPictureView{width, height, png.pixels.bytes()}, levels.bytes(), colours);
    if (status != STATUS_OK) {
        diagnose_colours(*colours, diagnosis);
        return status;
    }
    picture->pixels = std::move(levels);
    return STATUS_OK;
}
