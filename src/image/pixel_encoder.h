#pragma once

#include "common/convert_options.h"
#include "common/index_picture.h"

// Fills the zero-filled data buffer of the mode's size (mode_data_size)
// from the picture; reads only mode and palette_order. Sprites whose height is
// not a multiple of 8 get the rest of their last tile row transparent.
void encode_pixels(const ConvertOptions& options, const IndexPicture& image, unsigned char* data);
