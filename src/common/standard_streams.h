// A picture read from standard input and an output written to standard
// output, for the name "-" (common/convert_options.h): as files in binary
// mode, so that the data passes a pipe unchanged.
#pragma once

#include <cstddef>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "common/whole_file.h"

// Reads standard input to its end into *out, whose first *length bytes
// then hold it (the buffer may be larger). 12 when it is a terminal (no one
// types a picture) or cannot be read, 11 when its bytes cannot be held,
// with the reason in *diagnosis when given; *out is empty then.
Status read_standard_input(Buffer* out, std::size_t* length, Diagnosis* diagnosis = nullptr);

// Hands what content produces to standard output: 0, or 14 when a piece
// cannot be written (the reader of a pipe has gone, a full disk behind a
// redirection), with the reason in *diagnosis when given.
Status write_standard_output(FileContent content, void* context, Diagnosis* diagnosis = nullptr);
