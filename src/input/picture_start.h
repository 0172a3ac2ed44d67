// The first bytes of a picture still arriving (standard input): they decide
// before the rest is read, so that a stream that is no picture, or whose
// header claims what grix refuses, ends at once instead of filling memory.
#pragma once

#include <cstddef>
#include <span>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/status.h"

// What has been judged of the stream so far.
struct PictureStart {
    bool header_taken = false;  // the header passed every check: the rest is data
    std::size_t judged = 0;     // the bytes there were when last judged
};

// Status::ok while the bytes may still be the start of a picture the options
// take (read on); otherwise the status and the reason plan_picture gives a
// file of them: cannot_read once the first PICTURE_FIRST_BYTES are no format
// grix reads, and the mode's, the depth's or the limits' status (the
// pixel budget of --max-pixels among them) once the header is whole. A
// header cut short is no failure yet: its bytes are still to come, and a
// stream that ends without them is judged as a file of what it held.
// Every piece is judged within the first LIMITS.standard_input_first_bytes,
// where any header lies, and past them only when the bytes have doubled, so
// that a stream of small pieces is not judged a million times.
Status check_picture_start(std::span<const unsigned char> bytes, const ConvertOptions& options,
                           PictureStart* start, Diagnosis* diagnosis);
