/*
 * Takes a picture from standard input into memory, passing the reader a callback that judges its
 * first bytes, and chooses the base name of its outputs.
 */
#include "batch/standard_input.h"

#include <cstddef>
#include <span>
#include <utility>

#include "common/standard_streams.h"
#include "input/picture_start.h"

namespace {

constexpr char kStandardInputName[] = "stdin";

// Reaches check_start as its untyped context and lives only as long as the read.
struct StartCheck {
    const ConvertOptions* options;
    PictureStart start;
};

Status check_start(void* context, std::span<const unsigned char> bytes, Diagnosis* diagnosis) {
    StartCheck* check = static_cast<StartCheck*>(context);
    return check_picture_start(bytes, *check->options, &check->start, diagnosis);
}

}  // namespace

const char* standard_input_base_name(const ConvertOptions& options) {
    return options.array_name[0] != '\0' ? options.array_name : kStandardInputName;
}

Status open_standard_input(const ConvertOptions& options, PictureFile* picture, Diagnosis* diagnosis) {
    // Emptied first, so a failed read leaves no earlier picture behind.
    picture->bytes.reset();
    picture->source = PictureSource{};
    Buffer bytes;
    std::size_t length = 0;
    StartCheck start{&options, PictureStart{}};
    const StreamCheck check{&start, check_start};
    const Status status = read_standard_input(&bytes, &length, diagnosis, &check);
    if (status != STATUS_OK) return status;
    picture->bytes = std::move(bytes);
    // The span is taken from picture->bytes, since the local buffer gave up its data in the move.
    picture->source = memory_source(std::span<const unsigned char>(picture->bytes.bytes(), length));
    return STATUS_OK;
}
