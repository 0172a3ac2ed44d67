#include "batch/convert_image.h"

#include <utility>

#include "image/output_container.h"
#include "image/pixel_encoder.h"
#include "input/picture_reader.h"

Status convert_image(const ConvertOptions& options, Buffer file, Buffer* output, Diagnosis* diagnosis,
                     ConvertReport* report) {
    Diagnosis unused;
    if (diagnosis == nullptr) diagnosis = &unused;
    *diagnosis = Diagnosis{};
    ConvertReport unused_report;
    if (report == nullptr) report = &unused_report;
    *report = ConvertReport{};
    output->reset();
    PicturePlan plan{};
    Status status = plan_picture(file.view(), options, &plan, diagnosis);
    if (status != STATUS_OK) return status;

    // The data first: a picture too big for memory fails before any work.
    Buffer data;
    status = buffer_obtain(plan.mode.data_size, &data);
    if (status != STATUS_OK) return status;
    IndexPicture picture{};
    status = extract_picture(file.view(), plan, &picture, &report->colours, diagnosis);
    if (status != STATUS_OK) return status;
    // Neither the file nor, once encoded, the picture is needed any more;
    // the container's buffer may use their room.
    file.reset();
    encode_pixels(options, picture, data.bytes());
    picture.pixels.reset();
    return build_container(options.mode, std::move(data), plan.mode.width, plan.mode.height, output);
}
