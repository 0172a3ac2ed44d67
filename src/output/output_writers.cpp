/*
 * Picks the writer for the chosen output form from a table and runs it on a converted image.
 * Binary output goes to standard output, to one file, or to one numbered file for each kept frame;
 * source output is one C source, with its header written first when asked for. A failure comes
 * back as a status, a diagnosis and, in failed_path, the file concerned, which the writers fill in
 * through name_failure.
 */
#include "output/output_writers.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/file_formats.h"
#include "common/path_model.h"
#include "common/standard_streams.h"
#include "common/whole_file.h"
#include "output/c_names.h"
#include "output/header_writer.h"
#include "output/source_writer.h"

namespace {

bool same_path(const char* output_path, char path[NAME_FIELD]) {
    // Strictly less, since the field must hold the terminating zero too; a longer path is refused,
    // not cut.
    if (std::strlen(output_path) >= static_cast<std::size_t>(NAME_FIELD)) return false;
    std::strcpy(path, output_path);
    return true;
}

// The file a failure is about, for the caller's line.
void name_failure(char failed_path[NAME_FIELD], const char* path) {
    // A caller may pass null to do without the name; a path too long for the field leaves it as it
    // was.
    if (failed_path != nullptr && std::strlen(path) < static_cast<std::size_t>(NAME_FIELD)) std::strcpy(failed_path, path);
}

// The frames kept, one after the other: a sheet on standard output is the
// files its frames would have been, in their order.
bool produce_frames(void* context, const ByteSink& sink) {
    const ConvertedImage& image = *static_cast<const ConvertedImage*>(context);
    for (std::uint32_t frame = 0; frame < image.frame_count; ++frame) {
        if (!frame_kept(image, frame)) continue;
        if (!sink.write(sink.context, reinterpret_cast<const char*>(frame_of(image, frame)), frame_bytes(image))) {
            return false;
        }
    }
    return true;
}

Status write_binary(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    // Tested before the sheet case: standard output is one stream, so the frames need no paths of
    // their own.
    if (writes_standard_output(options)) {
        // The cast only satisfies the callback's void*; produce_frames casts back to const and
        // does not change the image.
        const Status status = write_standard_output(produce_frames, const_cast<ConvertedImage*>(&image), diagnosis);
        if (status != STATUS_OK) name_failure(failed_path, STANDARD_STREAM_NAME);
        return status;
    }
    if (!image.sheet) {
        const Status status = write_whole_file(output_path, image.bytes.view(), diagnosis);
        if (status != STATUS_OK) name_failure(failed_path, output_path);
        return status;
    }
    // A frame that cannot be written ends the sheet's writing: its other
    // frames would fail alike, and the first failure is the one told.
    for (std::uint32_t frame = 0; frame < image.frame_count; ++frame) {
        if (!frame_kept(image, frame)) continue;
        char path[NAME_FIELD];
        // The number is the frame's place among all frames, not among the kept ones: if frame 1 of
        // three is dropped, the files end in _00 and _02.
        if (!frame_file_path(output_path, frame, image.frame_count, path)) {
            diagnose(diagnosis, Fact::output_path_too_long, 0, NAME_FIELD - 1);
            name_failure(failed_path, output_path);
            return STATUS_CANNOT_CREATE;
        }
        const Status status = write_whole_file(path, {frame_of(image, frame), frame_bytes(image)}, diagnosis);
        if (status != STATUS_OK) {
            name_failure(failed_path, path);
            return status;
        }
    }
    return STATUS_OK;
}

// A side of the whole sheet: its margins, cells and the spacing between them.
std::int32_t sheet_side(std::uint32_t cells, std::uint32_t cell, const SheetGrid& grid) {
    // Worked out in 64 bits, so that a product beyond 32 bits does not wrap. Four cells of 16 with
    // a margin of 1 and a spacing of 2 give 2 + 64 + 6 = 72. There is one gap fewer than cells,
    // and the test for zero keeps cells - 1 from wrapping.
    const std::uint64_t side = 2 * std::uint64_t{grid.margin} + std::uint64_t{cells} * cell +
                               (cells > 0 ? std::uint64_t{cells - 1} * grid.spacing : 0);
    return static_cast<std::int32_t>(side);  // the picture it was cut from had this side
}

// The header first, so that no C source that includes it stands without it.
Status write_header(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    char array_name[ARRAY_NAME_FIELD];
    output_array_name(output_path, options, array_name);
    HeaderFacts facts = picture_header_facts(image, array_name);
    // sheet and cells_name are declared outside the block because facts leads to them by pointer:
    // they must live until write_header_file returns.
    SheetHeaderFacts sheet{};
    char cells_name[ARRAY_NAME_FIELD];
    if (image.sheet) {
        std::uint32_t kept = 0;
        for (std::uint32_t frame = 0; frame < image.frame_count; ++frame) kept += frame_kept(image, frame) ? 1 : 0;
        const bool has_cells = options.sheet.skip_empty;
        // The + 1 skips the suffix's first character, as companion_name_of puts in the joining
        // underscore itself.
        if (has_cells) companion_name_of(array_name, SHEET_CELLS_SUFFIX + 1, cells_name);
        sheet = SheetHeaderFacts{static_cast<std::int32_t>(kept), image.plan.width, image.plan.height,
                                 static_cast<std::int64_t>(frame_bytes(image)), has_cells ? cells_name : nullptr};
        // frame_count covers dropped frames too, so 8 frames in 4 columns are 2 rows however many
        // were kept, and the height is the whole sheet's.
        const std::uint32_t rows = image.columns > 0 ? image.frame_count / image.columns : 0;
        facts.width = sheet_side(image.columns, static_cast<std::uint32_t>(image.plan.width), options.sheet);
        facts.height = sheet_side(rows, static_cast<std::uint32_t>(image.plan.height), options.sheet);
        facts.size = static_cast<std::int64_t>(kept) * sheet.frame_size;
        facts.sheet = &sheet;
    }
    const Status status = write_header_file(output_path, facts, diagnosis);
    if (status != STATUS_OK) {
        char header_path[NAME_FIELD];
        name_failure(failed_path, header_path_of(output_path, header_path) ? header_path : output_path);
    }
    return status;
}

Status write_source(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    if (options.header) {
        const Status status = write_header(output_path, image, options, diagnosis, failed_path);
        // write_header has already named the failed file, and the source is not begun.
        if (status != STATUS_OK) return status;
    }
    Status status = STATUS_OK;
    if (image.sheet) {
        // The frame count is the grid's, dropped frames included; image.kept goes along only with
        // skip_empty, and null stands for no dropping.
        const SheetFrames frames{image.bytes.bytes(), image.frame_count, frame_bytes(image),
                                 options.sheet.skip_empty ? image.kept.bytes() : nullptr};
        status = write_sheet_source_file(output_path, frames, options, diagnosis);
    } else {
        // The plan kept every output within a signed 32-bit count.
        status = write_source_file(output_path, image.bytes.bytes(), static_cast<std::int32_t>(image.bytes.size()),
                                   options, diagnosis);
    }
    if (status != STATUS_OK) {
        char source_path[NAME_FIELD];
        const char* shown = writes_standard_output(options)             ? STANDARD_STREAM_NAME
                            : source_path_of(output_path, source_path) ? source_path
                                                                       : output_path;
        name_failure(failed_path, shown);
    }
    return status;
}

// Each row ties a form to the function that gives its path and the one that writes it. Both source
// forms share write_source, which passes the form on within options.
constexpr OutputWriter kWriters[] = {
    {OutputForm::binary, same_path, write_binary},
    {OutputForm::source_decimal, source_path_of, write_source},
    {OutputForm::source_hexadecimal, source_path_of, write_source},
};

}  // namespace

// Null for a form without a row; otherwise the pointer leads into kWriters and stays valid for the
// whole run.
const OutputWriter* output_writer(OutputForm form) {
    for (const OutputWriter& writer : kWriters) {
        if (writer.form == form) return &writer;
    }
    return nullptr;
}

bool frame_file_path(const char* output_path, std::uint32_t frame, std::uint32_t count, char path[NAME_FIELD]) {
    int digits = 2;
    // Two digits at least, more when the last number needs them: 100 frames end at 99 and keep
    // two, 101 end at 100 and take three. All names of a sheet thus have one width and sort in
    // frame order.
    for (std::uint32_t last = count > 0 ? count - 1 : 0; last >= 100; last /= 10) ++digits;
    PathParts parts = split_path(output_path);
    char number[16];
    std::snprintf(number, sizeof number, "_%0*u", digits, static_cast<unsigned>(frame));
    const std::size_t length = std::strlen(parts.fname);
    // The name and its number must fit the field with the terminating zero; make_path can still
    // refuse the path as a whole.
    if (length + std::strlen(number) >= sizeof parts.fname) return false;
    std::memcpy(parts.fname + length, number, std::strlen(number) + 1);
    return make_path(parts, path);
}

Status write_output(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    const OutputWriter* writer = output_writer(options.output_form);
    if (writer == nullptr) return STATUS_BAD_OPTION;
    return writer->write(output_path, image, options, diagnosis, failed_path);
}
