/*
 * Gathers the facts of a converted image, works out the header's path beside the output and writes
 * the formatted text there through the given file system. The facts hold plain pointers to names
 * and to sheet details that live on the caller's stack, so they have to outlive the write. The
 * file writer asks for content through a callback, which runs the formatter and passes its pieces
 * on to the writer's own sink.
 */
#include "output/header_writer.h"

#include <cstring>

#include "common/file_formats.h"
#include "common/path_model.h"
#include "common/whole_file.h"
#include "output/c_names.h"
#include "output/output_writers.h"

namespace {

// Gives a ByteSink the shape of the formatter's TextSink; a refused write returns false and so
// stops the text.
bool forward(void* context, const char* bytes, std::size_t count) {
    const ByteSink* sink = static_cast<const ByteSink*>(context);
    return sink->write(sink->context, bytes, count);
}

bool produce_header(void* context, const ByteSink& sink) {
    // The formatter's context is a pointer to non-const, so a local copy of the sink is handed
    // over.
    ByteSink target = sink;
    return format_header_text(*static_cast<const HeaderFacts*>(context), forward, &target);
}

// A sprite's file holds whole 8-row tiles, so its data runs past the
// picture's last row; the other modes hold the rows as they are.
std::int64_t padded_height_of(const ModePlan& plan) {
    if (plan.mode != Mode::psp_sprite) return 0;
    // Rounds up to whole tiles: 12 rows give (12 + 7) / 8 = 2 tiles, so 16, while 16 rows stay 16.
    // The 64-bit sum keeps heights near the 32-bit limit from overflowing.
    return std::int64_t{TILE_SIDE} * ((std::int64_t{plan.height} + TILE_SIDE - 1) / TILE_SIDE);
}

}  // namespace

bool header_path_of(const char* path, char header_path[NAME_FIELD]) {
    PathParts parts = split_path(path);
    // Drive, folder and name stay; just the extension changes.
    std::strcpy(parts.ext, HEADER_EXTENSION);
    return make_path(parts, header_path);
}

bool can_be_included(const char* file_name) {
    for (const char* p = file_name; *p != '\0'; ++p) {
        // Unsigned, so that bytes from 0x80 up are not taken for negative values below 0x20 where
        // char is signed.
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\' || c == '\'') return false;
        // Reading p[1] is in bounds, as at the end of the name it is the terminating zero.
        if (c == '/' && (p[1] == '/' || p[1] == '*')) return false;
    }
    return file_name[0] != '\0';
}

// The result keeps the array_name pointer, so the caller's buffer must outlive it. The sheet is
// null here, and write_image_header fills it in for sheets.
HeaderFacts picture_header_facts(const ConvertedImage& image, const char* array_name) {
    return HeaderFacts{array_name,
                       image.plan.width,
                       image.plan.height,
                       static_cast<std::int64_t>(image.bytes.size()),
                       nullptr,
                       padded_height_of(image.plan)};
}

Status write_header_file(const char* path, const HeaderFacts& facts, Diagnosis* diagnosis, const FileSystem& files) {
    char header_path[NAME_FIELD];
    if (!header_path_of(path, header_path)) {
        const PathParts parts = split_path(path);
        const std::size_t length = std::strlen(parts.drive) + std::strlen(parts.dir) + std::strlen(parts.fname) +
                                   std::strlen(HEADER_EXTENSION);
        // Reports the length the path would have had, against the longest that fits with its
        // terminating zero.
        diagnose(diagnosis, Fact::output_path_too_long, static_cast<std::int64_t>(length), NAME_FIELD - 1);
        return STATUS_CANNOT_CREATE;
    }
    HeaderFacts content = facts;
    return write_file(header_path, produce_header, &content, diagnosis, files);
}

Status write_image_header(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                          const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    char array_name[ARRAY_NAME_FIELD];
    output_array_name(output_path, options, array_name);
    HeaderFacts facts = picture_header_facts(image, array_name);
    // The sheet and both name buffers are declared outside the block below because the facts still
    // point at them during the write.
    SheetHeaderFacts sheet{};
    char cells_name[ARRAY_NAME_FIELD];
    char durations_name[ARRAY_NAME_FIELD];
    if (image.sheet) {
        const std::uint32_t kept = kept_frame_count(image);
        // Without skipping, a frame's index is its cell, so no table is declared.
        const bool has_cells = options.sheet.skip_empty;
        if (has_cells) companion_name_of(array_name, SHEET_CELLS_SUFFIX + 1, cells_name);
        sheet = SheetHeaderFacts{static_cast<std::int32_t>(kept), image.plan.width, image.plan.height,
                                 static_cast<std::int64_t>(frame_bytes(image)), has_cells ? cells_name : nullptr,
                                 padded_height_of(image.plan), static_cast<std::int32_t>(image.cells.columns),
                                 static_cast<std::int32_t>(image.cells.rows)};
        if (image.animation.animated) {
            companion_name_of(array_name, FRAME_DURATIONS_SUFFIX + 1, durations_name);
            sheet.durations_name = durations_name;
            sheet.animation = &image.animation;
            // Null makes the tag defines count every frame.
            sheet.kept = options.sheet.skip_empty ? image.kept.bytes() : nullptr;
        }
        // The picture the cells were cut from; its sides passed the limits
        // of a signed 32-bit count.
        facts.width = static_cast<std::int32_t>(image.width);
        facts.height = static_cast<std::int32_t>(image.height);
        // Replaces the size taken from image.bytes, which may still hold left-out frames: four
        // frames of 24 bytes with one left out give 72, not 96.
        facts.size = static_cast<std::int64_t>(kept) * sheet.frame_size;
        facts.sheet = &sheet;
    }
    const Status status = write_header_file(output_path, facts, diagnosis, files);
    if (status != STATUS_OK) {
        char header_path[NAME_FIELD];
        // If the header's path does not fit its field, the output path is named instead.
        name_failed_file(failed_path, header_path_of(output_path, header_path) ? header_path : output_path);
    }
    return status;
}
