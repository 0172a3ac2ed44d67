#include "input/picture_input.h"

#include "common/size_limits.h"

namespace {

Status refuse_unknown(const PictureSource& source, Diagnosis* diagnosis) {
    if (source.size == 0) {
        diagnose(diagnosis, Fact::empty_file);
        return STATUS_CANNOT_READ;
    }
    unsigned char first[PICTURE_FIRST_BYTES] = {};
    const std::size_t count = source.size < PICTURE_FIRST_BYTES ? static_cast<std::size_t>(source.size)
                                                                 : PICTURE_FIRST_BYTES;
    Status status = STATUS_OK;
    const unsigned char* bytes = source_bytes(source, 0, count, first, &status, diagnosis);
    if (bytes == nullptr) return status;
    const PictureFormatFacts facts = recognise_picture_format(bytes, count);
    // Four bytes tell most formats and stay readable on the line.
    const std::size_t shown = facts.first_count < 4 ? facts.first_count : 4;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < shown; ++i) value = (value << 8) | facts.first[i];
    diagnose(diagnosis, Fact::unknown_format, static_cast<std::int64_t>(shown), value);
    diagnosis_set_text(diagnosis, other_format_name(facts));
    return STATUS_CANNOT_READ;
}

const PictureReader* reader_of(const PictureSource& source) {
    unsigned char first[PICTURE_FIRST_BYTES] = {};
    const std::size_t count = source.size < PICTURE_FIRST_BYTES ? static_cast<std::size_t>(source.size)
                                                                 : PICTURE_FIRST_BYTES;
    Status status = STATUS_OK;
    const unsigned char* bytes = source_bytes(source, 0, count, first, &status, nullptr);
    return bytes != nullptr ? find_picture_reader(bytes, count) : nullptr;
}

// Under -c the picture waits whole while its colours are learnt: its size
// as one byte an index, or four an RGBA pixel, stays within a signed 32-bit
// count.
Status check_gathered_size(const PicturePlan& plan, Diagnosis* diagnosis) {
    if (!plan.by_colour) return STATUS_OK;
    const std::uint64_t pixels = static_cast<std::uint64_t>(plan.mode.width) * static_cast<std::uint64_t>(plan.mode.height);
    const std::uint64_t bytes = pixels * (plan.header.pixels == RowPixels::rgba ? 4 : 1);
    if (bytes <= static_cast<std::uint64_t>(MAX_COUNT)) return STATUS_OK;
    diagnose(diagnosis, Fact::data_too_large, static_cast<std::int64_t>(bytes), MAX_COUNT);
    return STATUS_TOO_LARGE;
}

}  // namespace

Status plan_picture(const PictureSource& source, const ConvertOptions& options, PicturePlan* plan,
                    Diagnosis* diagnosis) {
    *plan = PicturePlan{};
    plan->by_colour = options.by_colour;
    plan->reader = reader_of(source);
    if (plan->reader == nullptr) return refuse_unknown(source, diagnosis);
    Status status = plan->reader->read_header(source, &plan->header, diagnosis);
    if (status != STATUS_OK) return status;
    const PictureHeader& header = plan->header;
    status = check_mode_dimensions(options.mode, header.width, header.height, diagnosis);
    if (status != STATUS_OK) return status;
    const Diagnosis& refusal = options.by_colour ? header.not_by_colour : header.not_by_index;
    if (refusal.fact != Fact::none) {
        if (diagnosis != nullptr) *diagnosis = refusal;
        return STATUS_BAD_DEPTH;
    }
    status = plan_mode(options.mode, header.width, header.height, &plan->mode, diagnosis);
    if (status == STATUS_OK) status = plan->reader->check_limits(source, header, diagnosis);
    if (status == STATUS_OK) status = check_gathered_size(*plan, diagnosis);
    if (status == STATUS_OK) status = plan->reader->check_rows(source, header, diagnosis);
    return status;
}
