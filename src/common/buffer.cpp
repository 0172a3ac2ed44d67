#include "common/buffer.h"

#include <cstdlib>

Status buffer_obtain(std::size_t size, Buffer* out) {
    out->bytes = nullptr;
    out->size = 0;
    if (size == 0) return STATUS_OK;
    void* bytes = std::calloc(size, 1);
    if (bytes == nullptr) return STATUS_NO_MEMORY;
    out->bytes = static_cast<unsigned char*>(bytes);
    out->size = size;
    return STATUS_OK;
}

void buffer_release(Buffer* buffer) {
    std::free(buffer->bytes);
    buffer->bytes = nullptr;
    buffer->size = 0;
}
