/*
 * Moves a whole file between disk and memory in one call each way, turning each step that can fail
 * into a status. Once a handle is open, both functions close it whatever happens next.
 */
#include "view/whole_file.h"

#include <cstdint>

#include "platform/platform.h"

Status read_whole_file(const char* path, Buffer* out) {
    *out = Buffer{nullptr, 0};
    FileHandle file;
    if (!file_open_read(path, &file)) return STATUS_CANNOT_READ;
    std::uint64_t length = 0;
    Status status = STATUS_OK;
    if (!file_length(file, &length)) {
        status = STATUS_CANNOT_READ;
    } else if (length > SIZE_MAX) {
        status = STATUS_NO_MEMORY;
    } else {
        status = buffer_obtain(static_cast<std::size_t>(length), out);
    }
    // An empty file succeeds without a read.
    if (status == STATUS_OK && length > 0) {
        // A file that shrank while being read is not trusted either.
        std::int64_t got = file_read(file, out->bytes, out->size);
        if (got < 0 || static_cast<std::uint64_t>(got) != length) status = STATUS_CANNOT_READ;
    }
    file_close(file);
    // Works for every failure after the open, even before a buffer was obtained, because *out was
    // emptied at the top.
    if (status != STATUS_OK) buffer_release(out);
    return status;
}

Status write_whole_file(const char* path, const Buffer& bytes) {
    FileHandle file;
    if (!file_create(path, &file)) return STATUS_CANNOT_CREATE;
    bool written = bytes.size == 0 || file_write_all(file, bytes.bytes, bytes.size);
    // Runs after a failed write too, so the handle is not leaked.
    bool closed = file_close(file);
    return (written && closed) ? STATUS_OK : STATUS_CANNOT_WRITE;
}
