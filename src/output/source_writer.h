#pragma once

#include <cstdint>

#include "common/convert_options.h"
#include "common/status.h"

// Stores the bytes as a C array in the .c file beside path. 0, 13 or 14.
Status write_source_file(const char* path, const unsigned char* bytes, std::int32_t count,
                         const ConvertOptions& options);
