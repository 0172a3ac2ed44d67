// BMP variants for tests: run-length compressed pictures (RLE8, RLE4) and the
// OS/2 layout with its 12-byte information header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/diagnosis.h"
#include "common/status.h"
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

// A run-length stream decoded by the rows the BMP reader takes from it
// (decode_rle_rows), gathered top row first, each (width * depth + 7) / 8
// bytes: the left pixel of a byte in its high nibble at depth 4, pixels
// the stream leaves unset index 0. The statuses of decode_rle_rows; on
// failure *pixels is empty.
Status decode_rle_whole(const std::uint8_t* data, std::size_t size, std::int32_t width, std::int32_t height,
                        std::int32_t depth, std::vector<std::uint8_t>* pixels, Diagnosis* diagnosis = nullptr);
