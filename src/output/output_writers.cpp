#include "output/output_writers.h"

#include <cstdio>
#include <cstring>

#include "common/path_model.h"
#include "common/whole_file.h"
#include "output/source_writer.h"

namespace {

bool same_path(const char* output_path, char path[NAME_FIELD]) {
    if (std::strlen(output_path) >= static_cast<std::size_t>(NAME_FIELD)) return false;
    std::strcpy(path, output_path);
    return true;
}

void name_failure(char failed_path[NAME_FIELD], const char* path) {
    if (failed_path != nullptr && std::strlen(path) < static_cast<std::size_t>(NAME_FIELD)) std::strcpy(failed_path, path);
}

Status write_binary(const char* output_path, const ConvertedImage& image, const ConvertOptions&,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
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

Status write_source(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    Status status = STATUS_OK;
    if (image.sheet) {
        const SheetFrames frames{image.bytes.bytes(), image.frame_count, frame_bytes(image),
                                 options.sheet.skip_empty ? image.kept.bytes() : nullptr};
        status = write_sheet_source_file(output_path, frames, options, diagnosis);
    } else {
        // The plan kept every output within a signed 32-bit count.
        status = write_source_file(output_path, image.bytes.bytes(), static_cast<std::int32_t>(image.bytes.size()),
                                   options, diagnosis);
    }
    if (status != STATUS_OK) {
        char path[NAME_FIELD];
        name_failure(failed_path, source_path_of(output_path, path) ? path : output_path);
    }
    return status;
}

constexpr OutputWriter kWriters[] = {
    {OutputForm::binary, same_path, write_binary},
    {OutputForm::source_decimal, source_path_of, write_source},
    {OutputForm::source_hexadecimal, source_path_of, write_source},
};

}  // namespace

const OutputWriter* output_writer(OutputForm form) {
    for (const OutputWriter& writer : kWriters) {
        if (writer.form == form) return &writer;
    }
    return nullptr;
}

bool frame_file_path(const char* output_path, std::uint32_t frame, std::uint32_t count, char path[NAME_FIELD]) {
    int digits = 2;
    for (std::uint32_t last = count > 0 ? count - 1 : 0; last >= 100; last /= 10) ++digits;
    PathParts parts = split_path(output_path);
    char number[16];
    std::snprintf(number, sizeof number, "_%0*u", digits, static_cast<unsigned>(frame));
    const std::size_t length = std::strlen(parts.fname);
    if (length + std::strlen(number) >= sizeof parts.fname) return false;
    std::memcpy(parts.fname + length, number, std::strlen(number) + 1);
    return make_path(parts, path);
}

Status write_output(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char* failed_path) {
    const OutputWriter* writer = output_writer(options.output_form);
    if (writer == nullptr) return STATUS_BAD_OPTION;
    return writer->write(output_path, image, options, diagnosis, failed_path);
}
