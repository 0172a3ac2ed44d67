#include "output/source_writer.h"

#include <cstring>

#include "common/path_model.h"
#include "output/source_text.h"
#include "platform/platform.h"

namespace {

bool write_to_file(void* context, const char* bytes, std::size_t count) {
    return file_write_all(*static_cast<FileHandle*>(context), bytes, count);
}

}  // namespace

Status write_source_file(const char* path, const unsigned char* bytes, std::int32_t count,
                         const ConvertOptions& options) {
    const PathParts parts = split_path(path);
    PathParts source_parts = parts;
    std::strcpy(source_parts.ext, ".c");
    char source_path[NAME_FIELD];
    if (!make_path(source_parts, source_path)) return STATUS_CANNOT_CREATE;

    FileHandle file;
    if (!file_create(source_path, &file)) return STATUS_CANNOT_CREATE;
    // The text carries its own CR LF line ends, so the file is written as is.
    const bool written = format_source_text(parts.fname, parts.ext, bytes, count, options.output_form,
                                            write_to_file, &file);
    const bool closed = file_close(file);
    return written && closed ? STATUS_OK : STATUS_CANNOT_WRITE;
}
