#pragma once

#include <cstdint>

#include "common/records.h"

// Stores count bytes at path, creating or truncating it. 0, 13 or 14.
Status write_binary_file(const char* path, const unsigned char* bytes, std::int32_t count);
