#include "output/output_writers.h"

#include <cstring>

#include "common/path_model.h"
#include "output/binary_writer.h"
#include "output/frame_list.h"
#include "output/header_writer.h"
#include "output/source_writer.h"
#include "output/staged_files.h"

namespace {

bool same_path(const char* output_path, char path[NAME_FIELD]) {
    // Strictly less, since the field must hold the terminating zero too; a longer path is refused,
    // not cut.
    if (std::strlen(output_path) >= static_cast<std::size_t>(NAME_FIELD)) return false;
    std::strcpy(path, output_path);
    return true;
}

bool is_sheet(const ConvertOptions& options) { return options.sheet.cell_width != 0 || options.animation; }

bool is_source(const ConvertOptions& options) {
    return options.output_form == OutputForm::source_decimal || options.output_form == OutputForm::source_hexadecimal;
}

bool writes_binary(const ConvertOptions& options) {
    return options.output_form == OutputForm::binary && !is_sheet(options);
}

bool writes_frames(const ConvertOptions& options) { return options.output_form == OutputForm::binary && is_sheet(options); }

bool writes_header(const ConvertOptions& options) { return options.header && is_source(options); }

// A C source holds every frame of a sheet in one file.
constexpr OutputRow kRows[] = {
    {OutputPart::binary, {false, false, false, false}, writes_binary, same_path, nullptr, nullptr, write_binary_file},
    {OutputPart::frames, {false, true, false, false}, writes_frames, same_path, frame_file_path, frame_file_number,
     write_frame_files},
    {OutputPart::header, {true, false, false, true}, writes_header, header_path_of, nullptr, nullptr,
     write_image_header},
    {OutputPart::source, {true, false, true, false}, is_source, source_path_of, nullptr, nullptr, write_image_source},
};

}  // namespace

void name_failed_file(char failed_path[NAME_FIELD], const char* path) {
    if (failed_path != nullptr && std::strlen(path) < static_cast<std::size_t>(NAME_FIELD)) std::strcpy(failed_path, path);
}

std::span<const OutputRow> output_rows() { return kRows; }

const OutputRow& output_row_of(OutputPart part) {
    for (const OutputRow& row : kRows) {
        if (row.part == part) return row;
    }
    return kRows[0];  // every part has its row
}

const OutputRow* output_row(const ConvertOptions& options) {
    for (const OutputRow& row : kRows) {
        if (!row.traits.companion && row.writes(options)) return &row;
    }
    return nullptr;
}

bool row_file_path(const OutputRow& row, const char* output_path, std::uint32_t frame, std::uint32_t count,
                   char path[NAME_FIELD]) {
    return row.frame_path != nullptr ? row.frame_path(output_path, frame, count, path) : row.named_path(output_path, path);
}

bool row_list_path(const OutputRow& row, const char* output_path, char path[NAME_FIELD]) {
    char named[NAME_FIELD];
    return row.traits.per_frame && row.named_path(output_path, named) && frame_list_path(named, path);
}

bool frame_of_named_path(const OutputRow& row, const char* named_path, const char* path, std::uint32_t* number) {
    std::size_t stem = 0;
    if (row.frame_number == nullptr || !row.frame_number(path, &stem, number)) return false;
    // The same path but for "_" and the number: the extension behind the
    // digits, the rest in front of them.
    const std::size_t named_stem = std::strlen(named_path) - std::strlen(split_path(named_path).ext);
    if (stem != named_stem || std::memcmp(path, named_path, stem) != 0) return false;
    const char* tail = path + stem + 1;
    while (*tail >= '0' && *tail <= '9') ++tail;
    return std::strcmp(tail, named_path + named_stem) == 0;
}

namespace {

// Whether the options write more than one file: a C source with its
// header, or a sheet's frames (a set also of one frame, so that whatever
// joins the frames joins one set). Standard output takes them all as one
// stream.
bool writes_a_set(const ConvertOptions& options) {
    if (writes_standard_output(options)) return false;
    int count = 0;
    for (const OutputRow& row : kRows) {
        if (row.writes(options)) count += row.traits.per_frame ? 2 : 1;
    }
    return count > 1;
}

}  // namespace

Status write_output(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD], const FileSystem& files) {
    if (output_row(options) == nullptr) return STATUS_BAD_OPTION;
    if (!writes_a_set(options)) {
        for (const OutputRow& row : kRows) {
            if (!row.writes(options)) continue;
            const Status status = row.write(files, output_path, image, options, diagnosis, failed_path);
            if (status != STATUS_OK) return status;
        }
        return STATUS_OK;
    }
    // Files that belong together are one set: none takes its place before
    // all are whole, so a failure leaves every old one. The header is
    // written first, as it always was, but put in place last.
    StagedFiles staged(files);
    if (!staged.ready()) {
        diagnose(diagnosis, Fact::no_memory, 0);
        name_failed_file(failed_path, output_path);
        return STATUS_NO_MEMORY;
    }
    for (const OutputRow& row : kRows) {
        if (!row.writes(options)) continue;
        staged.set_last(row.traits.companion);
        const Status status = row.write(staged.files(), output_path, image, options, diagnosis, failed_path);
        if (status != STATUS_OK) return status;
    }
    return staged.commit(diagnosis, failed_path);
}
