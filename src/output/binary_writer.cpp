#include "output/binary_writer.h"

#include <cstddef>

#include "platform/platform.h"

Status write_binary_file(const char* path, const unsigned char* bytes, std::int32_t count) {
    FileHandle file;
    if (!file_create(path, &file)) return STATUS_CANNOT_CREATE;
    const bool written = count <= 0 || file_write_all(file, bytes, static_cast<std::size_t>(count));
    // A close that fails may have lost data: that is a failed write too.
    const bool closed = file_close(file);
    return written && closed ? STATUS_OK : STATUS_CANNOT_WRITE;
}
