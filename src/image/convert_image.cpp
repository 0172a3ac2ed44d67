#include "image/convert_image.h"

// Placeholder until the image stages land.
Status convert_image(const ConvertOptions&, Buffer* file, Buffer* output) {
    buffer_release(file);
    *output = Buffer{nullptr, 0};
    return STATUS_NO_MEMORY;
}
