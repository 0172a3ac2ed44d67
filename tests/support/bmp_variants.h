// BMP variants for tests: run-length compressed pictures (RLE8, RLE4) and the
// OS/2 layout with its 12-byte information header.
#pragma once

#include <cstdint>
#include <vector>

#include "support/bmp_builder.h"

// The RLE8 (depth 8) or RLE4 (depth 4) stream of a picture whose indices are
// given top row first. The seed picks among the encodings the format allows
// (encoded runs, absolute runs, deltas over zeros, end of line, an early end
// of bitmap once the rest is zero), so that each seed gives another valid
// stream of the same picture. Seed 0 uses encoded runs and line ends only.
std::vector<std::uint8_t> encode_rle(const std::vector<std::uint8_t>& indices, std::int32_t width,
                                     std::int32_t height, std::uint16_t depth, std::uint32_t seed);

// A bottom-up BMP with a 40-byte header, biCompression 1 (8 bits) or 2 (4
// bits), and the stream of encode_rle. `bmp.top_down` stores a negative
// biHeight (which no valid compressed file has).
std::vector<std::uint8_t> make_rle_bmp(const TestBmp& bmp, std::uint32_t seed);

// The same picture as make_bmp gives, behind the 12-byte OS/2 header
// (16-bit width and height, 3-byte colour table entries).
std::vector<std::uint8_t> make_os2_bmp(const TestBmp& bmp);
