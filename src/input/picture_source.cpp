#include "input/picture_source.h"

#include "common/whole_file.h"

const unsigned char* source_bytes(const PictureSource& source, std::uint64_t offset, std::size_t count,
                                  unsigned char* scratch, Status* status, Diagnosis* diagnosis) {
    if (!source_holds(source, offset, count)) {
        diagnose(diagnosis, Fact::read_short, static_cast<std::int64_t>(source.size),
                 static_cast<std::int64_t>(offset + count));
        *status = STATUS_CANNOT_READ;
        return nullptr;
    }
    *status = STATUS_OK;
    if (source.memory != nullptr) return source.memory + offset;
    // Null means a failure: no bytes still need a place to point at, also
    // when the caller had no scratch to give for them.
    static const unsigned char nothing = 0;
    if (count == 0) return scratch != nullptr ? scratch : &nothing;
    const FileSystem& files = *source.files;
    const std::int64_t delivered = files.read_at(files.context, source.file, offset, scratch, count);
    if (delivered < 0) {
        diagnose_file_error(diagnosis, Fact::read_failed, files);
        *status = STATUS_CANNOT_READ;
        return nullptr;
    }
    if (static_cast<std::uint64_t>(delivered) != count) {
        // The file is shorter than it was when its size was taken.
        diagnose(diagnosis, Fact::read_short, static_cast<std::int64_t>(offset) + delivered,
                 static_cast<std::int64_t>(source.size));
        *status = STATUS_CANNOT_READ;
        return nullptr;
    }
    return scratch;
}
