/*
 * Turns converted bytes, or the frames of a sheet, into C source text and sends it to the file
 * beside the output path or to standard output. The public writers each fill a SourceContent on
 * their stack and pass it to write_source_content, which adds the names and picks the destination.
 * That destination is given produce_source as a callback, which runs the formatter, and the
 * formatter's pieces reach the destination's sink through forward. Everything in SourceContent is
 * borrowed, so the whole write has to finish before these calls return.
 */
#include "output/source_writer.h"

#include <cstdio>
#include <cstring>

#include "common/file_formats.h"
#include "common/path_model.h"
#include "common/standard_streams.h"
#include "common/whole_file.h"
#include "output/header_writer.h"
#include "output/output_writers.h"
#include "output/source_text.h"

namespace {

// Borrows all it points to. names refers to locals of write_source_content and is good only until
// that returns. A non-null frames selects the sheet form, and bytes and count are then not read.
struct SourceContent {
    SourceTextNames names;
    const unsigned char* bytes;
    std::int32_t count;
    OutputForm form;
    const SheetFrames* frames;  // a sheet's, or null
};

// Adapts a ByteSink to the plain callback the formatters take: context is the sink itself, whose
// own context goes on to its write. The sink's false is handed back to the formatter unchanged.
bool forward(void* context, const char* bytes, std::size_t count) {
    const ByteSink* sink = static_cast<const ByteSink*>(context);
    return sink->write(sink->context, bytes, count);
}

// The text carries its own CR LF line ends, so the file takes it as it is.
bool produce_source(void* context, const ByteSink& sink) {
    const SourceContent* source = static_cast<const SourceContent*>(context);
    // forward takes a plain void*, which the address of a const sink does not convert to, hence
    // the local copy.
    ByteSink target = sink;
    if (source->frames != nullptr) {
        return format_sheet_source_text(source->names, *source->frames, source->form, forward, &target);
    }
    return format_source_text(source->names, source->bytes, source->count, source->form, forward, &target);
}

}  // namespace

// Swaps only the extension and keeps the drive, folder and name, so "cut.pgd" gives "cut.c". The
// result is make_path's: false leaves no path to use.
bool source_path_of(const char* path, char source_path[NAME_FIELD]) {
    PathParts source_parts = split_path(path);
    std::strcpy(source_parts.ext, SOURCE_EXTENSION);
    return make_path(source_parts, source_path);
}

namespace {

// The text of either kind to its file beside path, or to standard output.
Status write_source_content(const char* path, SourceContent* content, const ConvertOptions& options,
                            Diagnosis* diagnosis, const FileSystem& files) {
    // parts, array_name and header_name must stay in this outer scope, because content->names
    // keeps pointers to them until the text is written.
    const PathParts parts = split_path(path);
    char array_name[ARRAY_NAME_FIELD];
    output_array_name(path, options, array_name);
    // The extension is the one of path, not of the .c file, so the text names the converted file.
    // The last name, the header's, stays null unless every check below passes.
    content->names = SourceTextNames{parts.fname, parts.ext, array_name, nullptr};
    content->form = options.output_form;
    // The header lies beside the .c file, so its bare name, as the header's
    // row names it, finds it.
    char header_path[NAME_FIELD];
    char header_name[NAME_FIELD];
    if (options.header && header_path_of(path, header_path)) {
        const PathParts header_parts = split_path(header_path);
        const std::size_t fname = std::strlen(header_parts.fname);
        const std::size_t ext = std::strlen(header_parts.ext);
        // Strictly less keeps a byte for the terminator, which the second memcpy brings along with
        // its ext + 1. A name that does not fit or cannot be included only leaves the include out;
        // the source is still written.
        if (fname + ext < sizeof header_name) {
            std::memcpy(header_name, header_parts.fname, fname);
            std::memcpy(header_name + fname, header_parts.ext, ext + 1);
            if (can_be_included(header_name)) content->names.header_name = header_name;
        }
    }

    // Standard output takes the text of the file the path names.
    if (writes_standard_output(options)) return write_standard_output(produce_source, content, diagnosis);

    // Worked out only once standard output is ruled out, so a path too long for its field does not
    // stop text bound for there.
    char source_path[NAME_FIELD];
    if (!source_path_of(path, source_path)) {
        // source_path holds no usable path here, so the length it would have had is added up from
        // its parts. It is reported next to the limit, which is one less than the field for the
        // terminator.
        const std::size_t length = std::strlen(parts.drive) + std::strlen(parts.dir) + std::strlen(parts.fname) +
                                   std::strlen(SOURCE_EXTENSION);
        diagnose(diagnosis, Fact::output_path_too_long, static_cast<std::int64_t>(length), NAME_FIELD - 1);
        return STATUS_CANNOT_CREATE;
    }
    return write_file(source_path, produce_source, content, diagnosis, files);
}

}  // namespace

Status write_source_file(const char* path, const unsigned char* bytes, std::int32_t count,
                         const ConvertOptions& options, Diagnosis* diagnosis, const FileSystem& files) {
    // The names start empty, and write_source_content fills them before anything is formatted.
    SourceContent content{{}, bytes, count, options.output_form, nullptr};
    return write_source_content(path, &content, options, diagnosis, files);
}

Status write_sheet_source_file(const char* path, const SheetFrames& frames, const ConvertOptions& options,
                               Diagnosis* diagnosis, const FileSystem& files) {
    SourceContent content{{}, nullptr, 0, options.output_form, &frames};
    return write_source_content(path, &content, options, diagnosis, files);
}

Status write_image_source(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                          const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    Status status = STATUS_OK;
    if (image.sheet) {
        // Null stands for "no such data": the kept marks go along only under skip_empty, the
        // durations only for an animated image.
        const SheetFrames frames{image.bytes.bytes(), image.frame_count, frame_bytes(image),
                                 options.sheet.skip_empty ? image.kept.bytes() : nullptr,
                                 image.animation.animated ? image.animation.durations_ms.data() : nullptr};
        status = write_sheet_source_file(output_path, frames, options, diagnosis, files);
    } else {
        // The plan kept every output within a signed 32-bit count.
        status = write_source_file(output_path, image.bytes.bytes(), static_cast<std::int32_t>(image.bytes.size()),
                                   options, diagnosis, files);
    }
    if (status != STATUS_OK) {
        char source_path[NAME_FIELD];
        // Follows the order in which the write chose its target: standard output first, then the
        // .c path. When that path does not fit, output_path is the only name left to show.
        const char* shown = writes_standard_output(options)             ? STANDARD_STREAM_NAME
                            : source_path_of(output_path, source_path) ? source_path
                                                                       : output_path;
        name_failed_file(failed_path, shown);
    }
    return status;
}
