#include "common/buffer.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

// Every buffer is filled whole soon after it is obtained (a file read into
// it, rows copied, pixels encoded); from this size on large pages pay.
constexpr std::size_t kLargeBuffer = std::size_t{4} << 20;

}  // namespace

Buffer& Buffer::operator=(Buffer&& other) noexcept {
    if (this != &other) {
        reset();
        bytes_ = other.bytes_;
        size_ = other.size_;
        other.bytes_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

void Buffer::reset() {
    std::free(bytes_);
    bytes_ = nullptr;
    size_ = 0;
}

Status buffer_obtain(std::size_t size, Buffer* out) {
    out->reset();
    if (size == 0) return STATUS_OK;
    void* bytes = std::calloc(size, 1);
    if (bytes == nullptr) return STATUS_NO_MEMORY;
    if (size >= kLargeBuffer) memory_hint_fill_whole(bytes, size);
    out->bytes_ = static_cast<unsigned char*>(bytes);
    out->size_ = size;
    return STATUS_OK;
}

Status buffer_copy(std::span<const unsigned char> bytes, Buffer* out) {
    const Status status = buffer_obtain(bytes.size(), out);
    if (status == STATUS_OK && !bytes.empty()) std::memcpy(out->bytes(), bytes.data(), bytes.size());
    return status;
}
