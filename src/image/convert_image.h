#pragma once

#include "common/buffer.h"
#include "common/records.h"

// Runs one loaded input file through the reader, the checks, extraction,
// encoding and the container. Takes over *file and releases it in every
// case. On STATUS_OK, *output holds the bytes of the output file.
Status convert_image(const ConvertOptions& options, Buffer* file, Buffer* output);
