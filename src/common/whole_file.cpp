#include "common/whole_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/path_model.h"
#include "platform/platform.h"

void diagnose_file_error(Diagnosis* diagnosis, Fact fact, const FileSystem& files) {
    const SystemError error = files.last_error(files.context);
    if (fact == Fact::open_failed && error.reason == SystemReason::is_folder) fact = Fact::input_is_folder;
    diagnose(diagnosis, fact, static_cast<std::int64_t>(error.reason), error.code);
}

Status read_whole_file(const char* path, Buffer* out, Diagnosis* diagnosis) {
    out->reset();
    OpenFile file;
    if (!file.open_read(path)) {
        diagnose_file_error(diagnosis, Fact::open_failed);
        return STATUS_CANNOT_READ;
    }
    // A length that cannot be taken is a file that cannot be read; only a
    // length this process cannot hold is a matter of memory.
    std::uint64_t length = 0;
    if (!file_length(file.handle(), &length)) {
        diagnose_file_error(diagnosis, Fact::read_failed);
        return STATUS_CANNOT_READ;
    }
    const std::int64_t shown_length = length > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(length);
    if (length > SIZE_MAX) {
        diagnose(diagnosis, Fact::no_memory, shown_length);
        return STATUS_NO_MEMORY;
    }
    Buffer bytes;
    const Status status = buffer_obtain(static_cast<std::size_t>(length), &bytes);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, shown_length);
        return status;
    }
    if (length > 0) {
        // A read that stops short (a file that shrank while being read) would
        // leave zeros standing in for the picture.
        const std::int64_t delivered = file_read(file.handle(), bytes.bytes(), bytes.size());
        if (delivered < 0) {
            diagnose_file_error(diagnosis, Fact::read_failed);
            return STATUS_CANNOT_READ;
        }
        if (static_cast<std::uint64_t>(delivered) != length) {
            diagnose(diagnosis, Fact::read_short, delivered, shown_length);
            return STATUS_CANNOT_READ;
        }
    }
    *out = std::move(bytes);
    return STATUS_OK;
}

namespace {

// A file that cannot be created "for no such folder" in a folder that is
// there was refused by the folder itself (one of /proc, say): the system's
// own code is told then, never a folder that is missing.
void diagnose_create_error(Diagnosis* diagnosis, const char* path, const FileSystem& files) {
    const SystemError error = files.last_error(files.context);
    if (error.reason == SystemReason::no_such_folder) {
        const PathParts parts = split_path(path);
        char folder[3 * NAME_FIELD];
        std::snprintf(folder, sizeof folder, "%s%s", parts.drive, parts.dir);
        std::size_t length = std::strlen(folder);
        const bool root = length == 1 || (length == 3 && folder[1] == ':');
        if (length > 0 && !root && (folder[length - 1] == '/' || folder[length - 1] == '\\')) folder[--length] = '\0';
        if (length == 0) std::strcpy(folder, ".");
        PathKind kind = PathKind::missing;
        if (files.kind(files.context, folder, &kind) && kind == PathKind::folder) {
            diagnose(diagnosis, Fact::create_failed, static_cast<std::int64_t>(SystemReason::unknown), error.code);
            return;
        }
    }
    diagnose(diagnosis, Fact::create_failed, static_cast<std::int64_t>(error.reason), error.code);
}

struct WholeBytes {
    std::span<const unsigned char> bytes;
};

bool produce_whole(void* context, const ByteSink& sink) {
    const std::span<const unsigned char> bytes = static_cast<const WholeBytes*>(context)->bytes;
    return sink.write(sink.context, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The folder named as the path gives it ("." for a bare name), since the
// line is about why that folder refused.
void diagnose_no_temporary(Diagnosis* diagnosis, const char* path, const FileSystem& files) {
    // Only Windows has a path too long for a temporary beside its target.
    if (files.last_error(files.context).reason == SystemReason::name_too_long) {
        diagnose(diagnosis, Fact::temporary_name_too_long, static_cast<std::int64_t>(SHORT_TEMPORARY_NAME_BYTES),
                 static_cast<std::int64_t>(LONGEST_WINDOWS_PATH));
        return;
    }
    diagnose_file_error(diagnosis, Fact::temporary_not_created, files);
    const PathParts parts = split_path(path);
    char folder[NAME_FIELD];
    const std::size_t drive = std::strlen(parts.drive);
    const std::size_t dir = std::strlen(parts.dir);
    std::memcpy(folder, parts.drive, drive);
    std::memcpy(folder + drive, parts.dir, dir);
    std::size_t length = drive + dir;
    if (length == 0) folder[length++] = '.';
    diagnosis_set_name(diagnosis, 0, folder, length);
}

}  // namespace

Status write_file(const char* path, FileContent content, void* context, Diagnosis* diagnosis,
                  const FileSystem& files) {
    switch (files.replace(files.context, path, content, context)) {
        case Replaced::done: return STATUS_OK;
        case Replaced::not_created:
            diagnose_create_error(diagnosis, path, files);
            return STATUS_CANNOT_CREATE;
        case Replaced::no_temporary: diagnose_no_temporary(diagnosis, path, files); return STATUS_CANNOT_CREATE;
        case Replaced::not_written: break;
    }
    diagnose_file_error(diagnosis, Fact::write_failed, files);
    return STATUS_CANNOT_WRITE;
}

Status write_whole_file(const char* path, std::span<const unsigned char> bytes, Diagnosis* diagnosis,
                        const FileSystem& files) {
    WholeBytes whole{bytes};
    return write_file(path, produce_whole, &whole, diagnosis, files);
}
