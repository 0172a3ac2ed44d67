// A picture of grey levels as an indexed PNG: the palette holds white,
// light grey, dark grey and black, the colours build_bmp gives the levels,
// and a fifth entry, fully transparent through tRNS, only when some pixel
// is transparent. Two bits a pixel, or four with the fifth entry.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/status.h"

// levels: width * height bytes, top row first, each 0 (white) to 3 (black)
// or 4 (transparent); any higher value is taken as transparent.
// On STATUS_OK *out holds the file's bytes. no_memory when memory runs out;
// too_large for a side of 0 or one past 2^31 - 1, which PNG cannot hold;
// cannot_write when libspng fails otherwise. The facts go to *diagnosis when
// given.
Status build_png(const unsigned char* levels, std::uint32_t width, std::uint32_t height, Buffer* out,
                 Diagnosis* diagnosis = nullptr);
