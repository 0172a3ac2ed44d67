#include "common/buffer.h"

#include <cstdlib>

#include "platform/platform.h"

namespace {

// Every buffer is filled whole soon after it is obtained (a file read into
// it, rows copied, pixels encoded); from this size on large pages pay.
constexpr std::size_t kLargeBuffer = std::size_t{4} << 20;

}  // namespace

Status buffer_obtain(std::size_t size, Buffer* out) {
    out->bytes = nullptr;
    out->size = 0;
    if (size == 0) return STATUS_OK;
    void* bytes = std::calloc(size, 1);
    if (bytes == nullptr) return STATUS_NO_MEMORY;
    if (size >= kLargeBuffer) memory_hint_fill_whole(bytes, size);
    out->bytes = static_cast<unsigned char*>(bytes);
    out->size = size;
    return STATUS_OK;
}

void buffer_release(Buffer* buffer) {
    std::free(buffer->bytes);
    buffer->bytes = nullptr;
    buffer->size = 0;
}
