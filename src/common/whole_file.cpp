#include "common/whole_file.h"

#include <cstdint>
#include <utility>

#include "platform/platform.h"

Status read_whole_file(const char* path, Buffer* out) {
    out->reset();
    OpenFile file;
    if (!file.open_read(path)) return STATUS_CANNOT_READ;
    // A length that cannot be taken is a file that cannot be read; only a
    // length this process cannot hold is a matter of memory.
    std::uint64_t length = 0;
    if (!file_length(file.handle(), &length)) return STATUS_CANNOT_READ;
    if (length > SIZE_MAX) return STATUS_NO_MEMORY;
    Buffer bytes;
    const Status status = buffer_obtain(static_cast<std::size_t>(length), &bytes);
    if (status != STATUS_OK) return status;
    if (length > 0) {
        // A read that stops short (a file that shrank while being read) would
        // leave zeros standing in for the picture.
        const std::int64_t delivered = file_read(file.handle(), bytes.bytes(), bytes.size());
        if (delivered < 0 || static_cast<std::uint64_t>(delivered) != length) return STATUS_CANNOT_READ;
    }
    *out = std::move(bytes);
    return STATUS_OK;
}

Status write_whole_file(const char* path, std::span<const unsigned char> bytes) {
    OpenFile file;
    if (!file.create(path)) return STATUS_CANNOT_CREATE;
    const bool written = bytes.empty() || file_write_all(file.handle(), bytes.data(), bytes.size());
    // A close that fails may have lost data: that is a failed write too.
    const bool closed = file.close();
    return written && closed ? STATUS_OK : STATUS_CANNOT_WRITE;
}
