// A picture read from standard input (the input "-"): held whole in memory,
// as a small file is, up to the size of the largest file read whole, and
// named for its outputs by --name or "stdin".
#pragma once

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "input/picture_file.h"

// The base name the outputs of a picture from standard input take: --name,
// or "stdin".
const char* standard_input_base_name(const ConvertOptions& options);

// Reads standard input to its end into *picture: Status::ok, cannot_read (a
// terminal, a failed read, or first bytes that are no picture grix reads),
// no_memory, too_large past LIMITS.whole_read_bytes, with the reason in
// *diagnosis when given. Its header is judged as soon as it has come, by
// the options as any file's (--max-pixels, the mode, the limits), so that a
// refused picture ends the read before its data.
Status open_standard_input(const ConvertOptions& options, PictureFile* picture, Diagnosis* diagnosis = nullptr);
