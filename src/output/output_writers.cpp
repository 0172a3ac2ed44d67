#include "output/output_writers.h"

#include <cstdint>
#include <cstring>

#include "common/standard_streams.h"
#include "common/whole_file.h"
#include "output/c_names.h"
#include "output/header_writer.h"
#include "output/source_writer.h"

namespace {

bool same_path(const char* output_path, char path[NAME_FIELD]) {
    if (std::strlen(output_path) >= static_cast<std::size_t>(NAME_FIELD)) return false;
    std::strcpy(path, output_path);
    return true;
}

// The file a failure is about, for the caller's line.
void name_failed(char failed_path[NAME_FIELD], const char* path) {
    if (failed_path == nullptr) return;
    if (!same_path(path, failed_path)) failed_path[0] = '\0';
}

struct WholeBytes {
    std::span<const unsigned char> bytes;
};

bool produce_whole(void* context, const ByteSink& sink) {
    const std::span<const unsigned char> bytes = static_cast<const WholeBytes*>(context)->bytes;
    return sink.write(sink.context, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Status write_binary(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    if (writes_standard_output(options)) {
        WholeBytes whole{image.bytes.view()};
        const Status status = write_standard_output(produce_whole, &whole, diagnosis);
        if (status != STATUS_OK) name_failed(failed_path, STANDARD_STREAM_NAME);
        return status;
    }
    const Status status = write_whole_file(output_path, image.bytes.view(), diagnosis);
    if (status != STATUS_OK) name_failed(failed_path, output_path);
    return status;
}

Status write_source(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    // The header first, so that no C source that includes it stands without it.
    if (options.header) {
        char array_name[ARRAY_NAME_FIELD];
        output_array_name(output_path, options, array_name);
        const Status status = write_header_file(output_path, picture_header_facts(image, array_name), diagnosis);
        if (status != STATUS_OK) {
            char header_path[NAME_FIELD];
            name_failed(failed_path, header_path_of(output_path, header_path) ? header_path : output_path);
            return status;
        }
    }
    // The plan kept every output within a signed 32-bit count.
    const Status status = write_source_file(output_path, image.bytes.bytes(),
                                            static_cast<std::int32_t>(image.bytes.size()), options, diagnosis);
    if (status != STATUS_OK) {
        char source_path[NAME_FIELD];
        const char* shown = writes_standard_output(options) ? STANDARD_STREAM_NAME
                            : source_path_of(output_path, source_path) ? source_path
                                                                       : output_path;
        name_failed(failed_path, shown);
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

Status write_output(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    const OutputWriter* writer = output_writer(options.output_form);
    if (writer == nullptr) return STATUS_BAD_OPTION;
    return writer->write(output_path, image, options, diagnosis, failed_path);
}
