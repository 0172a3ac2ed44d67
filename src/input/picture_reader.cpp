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
            plan->mode = plan->png.mode;
            return status;
        case PictureFileFormat::bmp:
            if (options.by_colour) {
                status = plan_bmp_colours(file, options.mode, &plan->bmp_colours);
                plan->mode = plan->bmp_colours.mode;
            } else {
                status = plan_bmp(file, options.mode, &plan->bmp);
                plan->mode = plan->bmp.mode;
            }
            return status;
        case PictureFileFormat::unknown:
            break;
    }
    diagnosis->fact = Fact::unknown_format;
    const FirstBytesText first = first_bytes_text(facts);
    static_assert(sizeof first.text <= sizeof diagnosis->text);
    std::memcpy(diagnosis->text, first.text, sizeof first.text);
    return STATUS_CANNOT_READ;
}

Status extract_picture(std::span<const unsigned char> file, const PicturePlan& plan, IndexPicture* picture,
                       ColourReport* colours, Diagnosis* diagnosis) {
    *colours = ColourReport{};
    if (plan.format == PictureFileFormat::png) return extract_png_picture(file, plan.png, picture, colours, diagnosis);
    if (plan.by_colour) return extract_bmp_colours(file, plan.bmp_colours, picture, colours, diagnosis);
    return extract_index_picture(file, plan.bmp.layout, picture);
}
