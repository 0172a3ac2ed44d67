#include "output/source_writer.h"

#include <cstring>

#include "common/file_formats.h"
#include "common/path_model.h"
#include "common/whole_file.h"
#include "output/source_text.h"
#include "platform/platform.h"

namespace {

bool write_to_file(void* context, const char* bytes, std::size_t count) {
    return file_write_all(static_cast<const OpenFile*>(context)->handle(), bytes, count);
}

}  // namespace

bool source_path_of(const char* path, char source_path[NAME_FIELD]) {
    PathParts source_parts = split_path(path);
    std::strcpy(source_parts.ext, SOURCE_EXTENSION);
    return make_path(source_parts, source_path);
}

Status write_source_file(const char* path, const unsigned char* bytes, std::int32_t count,
                         const ConvertOptions& options, Diagnosis* diagnosis) {
    const PathParts parts = split_path(path);
    char source_path[NAME_FIELD];
    if (!source_path_of(path, source_path)) {
        const std::size_t length = std::strlen(parts.drive) + std::strlen(parts.dir) + std::strlen(parts.fname) +
                                   std::strlen(SOURCE_EXTENSION);
        diagnose(diagnosis, Fact::output_path_too_long, static_cast<std::int64_t>(length), NAME_FIELD - 1);
        return STATUS_CANNOT_CREATE;
    }

    OpenFile file;
    if (!file.create(source_path)) {
        diagnose_file_error(diagnosis, Fact::create_failed);
        return STATUS_CANNOT_CREATE;
    }
    // The text carries its own CR LF line ends, so the file is written as is.
    const bool written = format_source_text(parts.fname, parts.ext, bytes, count, options.output_form,
                                            write_to_file, &file);
    if (!written) diagnose_file_error(diagnosis, Fact::write_failed);
    // A close that fails may have lost data: that is a failed write too.
    const bool closed = file.close();
    if (written && !closed) diagnose_file_error(diagnosis, Fact::write_failed);
    return written && closed ? STATUS_OK : STATUS_CANNOT_WRITE;
}
