#include "batch/convert_image.h"

#include <utility>

#include "image/output_container.h"
#include "image/pixel_encoder.h"
#include "input/bmp_reader.h"

Status convert_image(const ConvertOptions& options, Buffer file, Buffer* output, Diagnosis* diagnosis) {
    Diagnosis unused;
    if (diagnosis == nullptr) diagnosis = &unused;
    *diagnosis = Diagnosis{};
    output->reset();
    BmpPlan plan{};
    Status status = plan_bmp(file.view(), options.mode, &plan);
    if (status != STATUS_OK) return status;

    // The data first: a picture too big for memory fails before any work.
    Buffer data;
    status = buffer_obtain(plan.mode.data_size, &data);
    if (status != STATUS_OK) return status;
    IndexPicture picture{};
    status = extract_index_picture(file.view(), plan.layout, &picture);
    if (status != STATUS_OK) return status;
    encode_pixels(options, picture, data.bytes());
    // Neither is needed any more; the container's buffer may use their room.
    picture.pixels.reset();
    file.reset();
    return build_container(options.mode, std::move(data), plan.mode.width, plan.mode.height, output);
}
