#pragma once

#include "common/records.h"
#include "input/bmp_reader.h"

// Fills the zero-filled data buffer of the mode's size (mode_data_size)
// from the image; reads only mode and palette_order. Sprites whose height is
// not a multiple of 8 get the rest of their last tile row transparent.
void encode_pixels(const ConvertOptions& options, const IndexImage& image, unsigned char* data);
