#include "batch/convert_image.h"

#include "input/bmp_checks.h"
#include "input/bmp_reader.h"
#include "image/output_container.h"
#include "image/pixel_encoder.h"

Status convert_image(const ConvertOptions& options, Buffer* file, Buffer* output) {
    *output = Buffer{nullptr, 0};
    const unsigned mode = options.mode;
    BmpInfo info{};
    Status status = read_bmp_info(*file, &info);
    if (status == STATUS_OK) status = check_bmp(mode, info);
    if (status == STATUS_OK) status = check_bmp_limits(mode, info);
    if (status == STATUS_OK) status = check_bmp_rows(info, file->size);
    if (status != STATUS_OK) {
        buffer_release(file);
        return status;
    }

    const std::int32_t data_size = mode_data_size(mode, info.width, info.height);
    Buffer data{nullptr, 0};
    status = buffer_obtain(static_cast<std::size_t>(data_size), &data);
    if (status != STATUS_OK) {
        buffer_release(file);
        return status;
    }
    IndexImage image{};
    status = extract_index_image(*file, info, &image);
    if (status != STATUS_OK) {
        buffer_release(&data);
        buffer_release(file);
        return status;
    }
    encode_pixels(options, image, data.bytes);
    buffer_release(&image.pixels);
    buffer_release(file);
    return build_container(mode, &data, data_size, image.width, image.height, output);
}
