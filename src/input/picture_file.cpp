#include "input/picture_file.h"

#include <utility>

#include "common/whole_file.h"
#include "input/picture_format.h"
#include "input/picture_readers.h"

namespace {

// An animation's frames are decoded one at a time into the reader's
// canvas, so its file need not lie in memory beside them and the output:
// one of more than this is read in pieces however small. Below it the one
// request of a whole read is worth more than the bytes.
constexpr std::uint64_t kAnimationWholeReadBytes = std::uint64_t{256} << 10;

// Whether the open file's first bytes are those of a format of several
// frames. A file that cannot be read here is left to the whole read to
// refuse with its reason.
bool starts_an_animation(const FileSystem& files, FileHandle file) {
    unsigned char first[PICTURE_FIRST_BYTES] = {};
    const std::int64_t delivered = files.read_at(files.context, file, 0, first, sizeof first);
    if (delivered <= 0) return false;
    const PictureReader* reader = find_picture_reader(first, static_cast<std::size_t>(delivered));
    return reader != nullptr && reader->animated;
}

}  // namespace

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
    if (length > whole_read_bytes ||
        (length > kAnimationWholeReadBytes && starts_an_animation(files, picture->file.handle()))) {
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
