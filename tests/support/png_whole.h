// A PNG decoded whole for a test to look at, through the rows the decoder
// hands the program (png_decode_rows): every row gathered into one picture.
#pragma once

#include <cstddef>

#include "common/status.h"
#include "input/png_decoder.h"

// The header, the palette of an indexed picture, and the pixels, top row
// first: an index a byte (spread from the bits of the rows), or four bytes
// an RGBA pixel. The statuses and reasons of png_decode_rows (of
// png_read_header first); on failure *picture holds nothing.
Status decode_png_whole(const unsigned char* bytes, std::size_t size, PngPicture* picture, PngError* error);
