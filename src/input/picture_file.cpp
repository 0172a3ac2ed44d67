#include "input/picture_file.h"

#include <utility>

#include "common/whole_file.h"

Status open_picture_file(const char* path, PictureFile* picture, Diagnosis* diagnosis,
                         std::uint64_t whole_read_bytes, const FileSystem& files) {
    picture->bytes.reset();
    picture->source = PictureSource{};
    // The length comes with the look that tells a file from a folder: one
    // question to the system fewer for each picture of a batch.
    std::uint64_t length = 0;
    if (!picture->file.open(files, path, &length)) {
        diagnose_file_error(diagnosis, Fact::open_failed, files);
        return STATUS_CANNOT_READ;
    }
    if (length > whole_read_bytes) {
        picture->source = file_source(files, picture->file.handle(), length);
        return STATUS_OK;
    }
    Buffer bytes;
    Status status = buffer_obtain(static_cast<std::size_t>(length), &bytes);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(length));
        return status;
    }
    if (length > 0) {
        // A read that stops short (a file that shrank while being read) would
        // leave zeros standing in for the picture.
        const std::int64_t delivered = files.read_at(files.context, picture->file.handle(), 0, bytes.bytes(), bytes.size());
        if (delivered < 0) {
            diagnose_file_error(diagnosis, Fact::read_failed, files);
            return STATUS_CANNOT_READ;
        }
        if (static_cast<std::uint64_t>(delivered) != length) {
            diagnose(diagnosis, Fact::read_short, delivered, static_cast<std::int64_t>(length));
            return STATUS_CANNOT_READ;
        }
    }
    picture->file.close();
    picture->bytes = std::move(bytes);
    picture->source = memory_source(picture->bytes.view());
    return STATUS_OK;
}
