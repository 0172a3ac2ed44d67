#include "batch/convert_image.h"

#include <utility>

#include "image/conversion_warnings.h"
#include "image/output_container.h"
#include "image/pixel_encoder.h"
#include "input/bmp_reader.h"

namespace {

Status convert(const ConvertOptions& options, Buffer file, Buffer* output, Diagnosis* diagnosis,
               ConvertWarnings* warnings) {
    BmpPlan plan{};
    Status status = plan_bmp(file.view(), options.mode, &plan, diagnosis);
    if (status != STATUS_OK) return status;

    // The data first: a picture too big for memory fails before any work.
    Buffer data;
    status = buffer_obtain(plan.mode.data_size, &data);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(plan.mode.data_size));
        return status;
    }
    IndexPicture picture{};
    status = extract_index_picture(file.view(), plan.layout, &picture, diagnosis);
    if (status != STATUS_OK) return status;
    if (warnings != nullptr) find_conversion_warnings(options, picture, warnings);
    encode_pixels(options, picture, data.bytes());
    // Neither is needed any more; the container's buffer may use their room.
    picture.pixels.reset();
    file.reset();
    status = build_container(options.mode, std::move(data), plan.mode.width, plan.mode.height, output);
    if (status == STATUS_NO_MEMORY) diagnose(diagnosis, Fact::no_memory);
    return status;
}

}  // namespace

Status convert_image(const ConvertOptions& options, Buffer file, Buffer* output, Diagnosis* diagnosis,
                     ConvertWarnings* warnings) {
    Diagnosis unused;
    if (diagnosis == nullptr) diagnosis = &unused;
    *diagnosis = Diagnosis{};
    if (warnings != nullptr) *warnings = ConvertWarnings{};
    output->reset();
    const Status status = convert(options, std::move(file), output, diagnosis, warnings);
    // A warning is only of an output that exists.
    if (status != STATUS_OK && warnings != nullptr) *warnings = ConvertWarnings{};
    return status;
}
