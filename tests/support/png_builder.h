// Writes PNG files for tests with libspng's encoder, of every colour type
// and depth, and takes them apart into chunks to damage them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestPng {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t colour_type = 3;  // 0 grey, 2 RGB, 3 indexed, 4 grey + alpha, 6 RGBA
    std::uint8_t bit_depth = 8;
    bool interlaced = false;
    // Sample values at the bit depth, channels interleaved, top row first:
    // width * height * channels of them.
    std::vector<std::uint16_t> samples;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, for colour type 3
    std::vector<std::uint8_t> palette_alpha;  // tRNS for colour type 3; empty: none
    // tRNS colour key for types 0 (one value) and 2 (three); empty: none.
    std::vector<std::uint16_t> colour_key;
};

unsigned png_channels(std::uint8_t colour_type);

// The bytes of the file; fails the test and returns nothing when libspng
// refuses to write it.
std::vector<std::uint8_t> make_png(const TestPng& png);

struct PngChunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// The chunks after the signature, in order; CRCs are not checked. Stops
// at a chunk that does not fit the file.
std::vector<PngChunk> png_chunks(const std::vector<std::uint8_t>& file);

// Signature and chunks, each with its right CRC.
std::vector<std::uint8_t> png_from_chunks(const std::vector<PngChunk>& chunks);

// The CRC-32 of PNG chunks over bytes.
std::uint32_t png_crc(const std::uint8_t* bytes, std::size_t count, std::uint32_t crc = 0);
