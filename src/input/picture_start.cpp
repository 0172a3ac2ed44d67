#include "input/picture_start.h"

#include "common/limits.h"
#include "input/picture_format.h"
#include "input/picture_input.h"
#include "input/picture_readers.h"
#include "input/picture_source.h"

Status check_picture_start(std::span<const unsigned char> bytes, const ConvertOptions& options,
                           PictureStart* start, Diagnosis* diagnosis) {
    if (start->header_taken || bytes.size() < PICTURE_FIRST_BYTES) return Status::ok;
    if (bytes.size() > LIMITS.standard_input_first_bytes && bytes.size() < 2 * start->judged) return Status::ok;
    start->judged = bytes.size();
    PicturePlan plan;
    Diagnosis reason;
    const Status status = plan_picture(memory_source(bytes), options, &plan, &reason);
    if (status == Status::ok) {
        start->header_taken = true;
        return Status::ok;
    }
    // With a reader known, cannot_read is the header or the rows not yet
    // all there; without one, the first bytes have said all they will.
    if (status == Status::cannot_read && find_picture_reader(bytes.data(), PICTURE_FIRST_BYTES) != nullptr) {
        return Status::ok;
    }
    if (diagnosis != nullptr) *diagnosis = reason;
    return status;
}
