#pragma once

#include "common/records.h"
#include "image/bmp_reader.h"

// Fills the zero-filled data buffer of the mode's size from the image.
void encode_pixels(const ConvertOptions& options, const IndexImage& image, unsigned char* data);
