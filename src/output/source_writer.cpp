#include "output/source_writer.h"

#include <cstring>

#include "common/file_formats.h"
#include "common/path_model.h"
#include "common/whole_file.h"
#include "output/source_text.h"

namespace {

struct SourceContent {
    const PathParts* parts;
    const unsigned char* bytes;
    std::int32_t count;
    OutputForm form;
    const SheetFrames* frames;  // a sheet's, or null
};

bool forward(void* context, const char* bytes, std::size_t count) {
    const ByteSink* sink = static_cast<const ByteSink*>(context);
    return sink->write(sink->context, bytes, count);
}

// The text carries its own CR LF line ends, so the file takes it as it is.
bool produce_source(void* context, const ByteSink& sink) {
    const SourceContent* source = static_cast<const SourceContent*>(context);
    ByteSink target = sink;
    if (source->frames != nullptr) {
        return format_sheet_source_text(source->parts->fname, source->parts->ext, *source->frames, source->form,
                                        forward, &target);
    }
    return format_source_text(source->parts->fname, source->parts->ext, source->bytes, source->count, source->form,
                              forward, &target);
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

    SourceContent content{&parts, bytes, count, options.output_form, nullptr};
    return write_file(source_path, produce_source, &content, diagnosis);
}

Status write_sheet_source_file(const char* path, const SheetFrames& frames, const ConvertOptions& options,
                               Diagnosis* diagnosis) {
    const PathParts parts = split_path(path);
    char source_path[NAME_FIELD];
    if (!source_path_of(path, source_path)) {
        diagnose(diagnosis, Fact::output_path_too_long, 0, NAME_FIELD - 1);
        return STATUS_CANNOT_CREATE;
    }
    SourceContent content{&parts, nullptr, 0, options.output_form, &frames};
    return write_file(source_path, produce_source, &content, diagnosis);
}
