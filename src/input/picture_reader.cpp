/*
 * Sends a whole file in memory to the PNG or BMP code by its first bytes, in two steps.
 * plan_picture checks the file and fills the one sub-plan that fits its format and the options;
 * extract_picture picks the same branch again from that plan. The second step needs the same file
 * and a plan that passed.
 */
#include "input/picture_reader.h"

#include <cstring>

#include "input/bmp_reader.h"

Status plan_picture(std::span<const unsigned char> file, const ConvertOptions& options, PicturePlan* plan,
                    Diagnosis* diagnosis) {
    *plan = PicturePlan{};
    plan->by_colour = options.by_colour;
    const PictureFormatFacts facts = recognise_picture_format(file.data(), file.size());
    plan->format = facts.format;
    Status status = STATUS_OK;
    switch (facts.format) {
        case PictureFileFormat::png:
            status = plan_png(file, options.mode, options.by_colour, &plan->png, diagnosis);
            // The mode's sizes are copied up so that a caller need not know which sub-plan was
            // filled. This happens on failure too, so they count only when the status is
            // STATUS_OK.
            plan->mode = plan->png.mode;
            return status;
        case PictureFileFormat::bmp:
            if (options.by_colour) {
                status = plan_bmp_colours(file, options.mode, &plan->bmp_colours, diagnosis);
                plan->mode = plan->bmp_colours.mode;
            } else {
                status = plan_bmp(file, options.mode, &plan->bmp, diagnosis);
                plan->mode = plan->bmp.mode;
            }
            return status;
        case PictureFileFormat::unknown:
            break;
    }
    if (file.empty()) {
        diagnose(diagnosis, Fact::empty_file);
        return STATUS_CANNOT_READ;
    }
    // Four bytes tell most formats and stay readable on the line.
    const std::size_t shown = facts.first_count < 4 ? facts.first_count : 4;
    std::int64_t first = 0;
    // Packed with the first byte highest: B alone gives 0x42.
    for (std::size_t i = 0; i < shown; ++i) first = (first << 8) | facts.first[i];
    diagnose(diagnosis, Fact::unknown_format, static_cast<std::int64_t>(shown), first);
    if (const char* name = other_format_name(facts)) {
        std::strncpy(diagnosis->text, name, sizeof diagnosis->text - 1);
    }
    return STATUS_CANNOT_READ;
}

Status extract_picture(std::span<const unsigned char> file, const PicturePlan& plan, IndexPicture* picture,
                       ColourReport* colours, Diagnosis* diagnosis) {
    *colours = ColourReport{};
    // Whatever is not PNG is taken as BMP below, so a plan of unknown format must not get here.
    if (plan.format == PictureFileFormat::png) return extract_png_picture(file, plan.png, picture, colours, diagnosis);
    if (plan.by_colour) return extract_bmp_colours(file, plan.bmp_colours, picture, colours, diagnosis);
    return extract_index_picture(file, plan.bmp.layout, picture, diagnosis);
}
