/*
 * Reads a whole picture from standard input into memory and chooses the base name for its outputs;
 * the picture is emptied first, so a failed read leaves no old bytes or source behind.
 */
#include "batch/standard_input.h"

#include <cstddef>
#include <span>
#include <utility>

#include "common/standard_streams.h"

namespace {

constexpr char kStandardInputName[] = "stdin";

}  // namespace

const char* standard_input_base_name(const ConvertOptions& options) {
    return options.array_name[0] != '\0' ? options.array_name : kStandardInputName;
}

Status open_standard_input(PictureFile* picture, Diagnosis* diagnosis) {
    picture->bytes.reset();
    picture->source = PictureSource{};
    Buffer bytes;
    std::size_t length = 0;
    const Status status = read_standard_input(&bytes, &length, diagnosis);
    if (status != STATUS_OK) return status;
    // Moved before the source is made, because the source refers to the bytes held in the picture.
    picture->bytes = std::move(bytes);
    picture->source = memory_source(std::span<const unsigned char>(picture->bytes.bytes(), length));
    return STATUS_OK;
}
