#include "batch/convert_image.h"

#include <utility>

#include "image/conversion_warnings.h"
#include "image/output_container.h"
#include "image/pixel_encoder.h"
#include "input/colour_diagnosis.h"
#include "input/picture_input.h"

namespace {

Status convert(const ConvertOptions& options, Buffer file, ConvertedImage* output, Diagnosis* diagnosis,
               ConvertReport* report, bool warn) {
    const PictureSource source = memory_source(file.view());
    PicturePlan plan{};
    Status status = plan_picture(source, options, &plan, diagnosis);
    if (status != STATUS_OK) return status;

    // The data first: a picture too big for memory fails before any work.
    Buffer data;
    status = buffer_obtain(plan.mode.data_size, &data);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(plan.mode.data_size));
        return status;
    }
    IndexPicture picture{};
    status = read_index_picture(source, plan, &picture, &report->colours, diagnosis);
    if (status != STATUS_OK) return status;
    if (warn) {
        ConvertWarnings& warnings = report->warnings;
        if (warn_ranked_colours(report->colours, &warnings.items[warnings.count])) ++warnings.count;
        find_conversion_warnings(options, picture, &warnings);
        if (warnings.count < MAX_WARNINGS &&
            find_empty_picture_warning(options, plan.mode.width, plan.mode.height, &warnings.items[warnings.count])) {
            ++warnings.count;
        }
    }
    // Neither the file nor, once encoded, the picture is needed any more;
    // the container's buffer may use their room.
    file.reset();
    encode_pixels(options, picture, data.bytes());
    picture.pixels.reset();
    status = build_container(options.mode, std::move(data), plan.mode.width, plan.mode.height, &output->bytes);
    if (status == STATUS_NO_MEMORY) diagnose(diagnosis, Fact::no_memory);
    if (status != STATUS_OK) return status;
    output->plan = plan.mode;
    output->header_bytes = output->bytes.size() - plan.mode.data_size;
    return STATUS_OK;
}

}  // namespace

Status convert_image(const ConvertOptions& options, Buffer file, ConvertedImage* output, Diagnosis* diagnosis,
                     ConvertReport* report) {
    Diagnosis unused;
    if (diagnosis == nullptr) diagnosis = &unused;
    *diagnosis = Diagnosis{};
    // The warnings cost a pass over the pixels: only for a caller that asks.
    const bool warn = report != nullptr && !options.quiet;
    ConvertReport unused_report;
    if (report == nullptr) report = &unused_report;
    *report = ConvertReport{};
    *output = ConvertedImage{};
    const Status status = convert(options, std::move(file), output, diagnosis, report, warn);
    // Memory can run out in any stage; the ones that know more say so.
    if (status == STATUS_NO_MEMORY && diagnosis->fact == Fact::none) diagnose(diagnosis, Fact::no_memory);
    // A warning is only of an output that exists.
    if (status != STATUS_OK) report->warnings = ConvertWarnings{};
    return status;
}
