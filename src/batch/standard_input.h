// A picture read from standard input (the input "-"): held whole in memory,
// as a small file is, and named for its outputs by --name or "stdin".
#pragma once

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "input/picture_file.h"

// The base name the outputs of a picture from standard input take: --name,
// or "stdin".
const char* standard_input_base_name(const ConvertOptions& options);

// Reads standard input to its end into *picture: Status::ok, cannot_read (a
// terminal, or a failed read) or no_memory, with the reason in *diagnosis
// when given. The limit of --max-pixels applies to its header as to any
// file's.
Status open_standard_input(PictureFile* picture, Diagnosis* diagnosis = nullptr);
