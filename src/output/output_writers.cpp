#include "output/output_writers.h"

#include <cstdint>
#include <cstring>

#include "common/whole_file.h"
#include "output/source_writer.h"

namespace {

bool same_path(const char* output_path, char path[NAME_FIELD]) {
    if (std::strlen(output_path) >= static_cast<std::size_t>(NAME_FIELD)) return false;
    std::strcpy(path, output_path);
    return true;
}

Status write_binary(const char* output_path, const ConvertedImage& image, const ConvertOptions&,
                    Diagnosis* diagnosis) {
    return write_whole_file(output_path, image.bytes.view(), diagnosis);
}

Status write_source(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis) {
    // The plan kept every output within a signed 32-bit count.
    return write_source_file(output_path, image.bytes.bytes(), static_cast<std::int32_t>(image.bytes.size()), options,
                             diagnosis);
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

Status write_output(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis) {
    const OutputWriter* writer = output_writer(options.output_form);
    if (writer == nullptr) return STATUS_BAD_OPTION;
    return writer->write(output_path, image, options, diagnosis);
}
