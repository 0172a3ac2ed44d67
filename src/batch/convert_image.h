#pragma once

#include "common/buffer.h"
#include "common/records.h"

// Runs one loaded input file through the reader, the checks, extraction,
// encoding and the container. Takes over *file and releases it in every
// case. On STATUS_OK, *output holds the bytes of the output file (empty for
// a sprite of no pixels); otherwise it is empty and the status is 7 to 12
// or 15 (2 for a mode outside 1 to 5).
Status convert_image(const ConvertOptions& options, Buffer* file, Buffer* output);
