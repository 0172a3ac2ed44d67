#include "output/source_writer.h"

#include <cstring>

#include "common/file_formats.h"
#include "common/path_model.h"
#include "output/source_text.h"
#include "platform/platform.h"

namespace {

bool write_to_file(void* context, const char* bytes, std::size_t count) {
    return file_write_all(static_cast<const OpenFile*>(context)->handle(), bytes, count);
}

}  // namespace

Status write_source_file(const char* path, const unsigned char* bytes, std::int32_t count,
                         const ConvertOptions& options) {
    const PathParts parts = split_path(path);
    PathParts source_parts = parts;
    std::strcpy(source_parts.ext, SOURCE_EXTENSION);
    char source_path[NAME_FIELD];
    if (!make_path(source_parts, source_path)) return STATUS_CANNOT_CREATE;

    OpenFile file;
    if (!file.create(source_path)) return STATUS_CANNOT_CREATE;
    // The text carries its own CR LF line ends, so the file is written as is.
    const bool written = format_source_text(parts.fname, parts.ext, bytes, count, options.output_form,
                                            write_to_file, &file);
    // A close that fails may have lost data: that is a failed write too.
    const bool closed = file.close();
    return written && closed ? STATUS_OK : STATUS_CANNOT_WRITE;
}
