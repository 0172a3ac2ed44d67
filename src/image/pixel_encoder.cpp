#include "image/pixel_encoder.h"

// Placeholder until the encoders land.
void encode_pixels(const ConvertOptions&, const IndexImage&, unsigned char*) {}
