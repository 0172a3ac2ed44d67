// Writes BMP files for tests: any size, depth, row order and gap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestBmp {
    std::int32_t width = 0;
    std::int32_t height = 0;  // rows; see top_down
    bool top_down = false;    // stores biHeight as -height
    std::uint16_t bit_count = 8;
    std::vector<std::uint8_t> indices;  // top row first, width * height
    std::uint32_t palette_entries = 0;  // 0: 1 << bit_count for depths up to 8
    std::uint32_t gap = 0;              // extra bytes between palette and rows
    std::uint8_t padding_byte = 0xAA;   // fills row padding, to show it is not read
    std::vector<std::uint32_t> colours; // colour table entries (0x00RRGGBB), repeated; empty: greys
};

// Little-endian fields at a byte offset.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v);
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v);

// The file header and the 40-byte information header of bmp, for a file
// already sized whole in out.
void put_bmp_headers(std::vector<std::uint8_t>& out, const TestBmp& bmp, std::size_t offset,
                     std::uint32_t entries, std::uint32_t compression, std::uint32_t image_size);

// The bytes of the file. Depths 1, 4 and 8 pack the indices; any other depth
// stores rows of zeros of its stride.
std::vector<std::uint8_t> make_bmp(const TestBmp& bmp);

// A true-colour BMP: 16, 24 or 32 bits a pixel, rows stored plain or as bit
// fields, behind a 40-byte information header (the masks follow it) or a
// 108-byte one (the masks, alpha too, inside it).
struct TestTrueColourBmp {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool top_down = false;
    std::uint16_t bit_count = 24;
    std::uint32_t compression = 0;  // 0 plain, 3 bit fields
    std::uint32_t header_size = 40;
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    // Top row first: the stored pixel value (16 and 32 bits), or 0xRRGGBB.
    std::vector<std::uint32_t> pixels;
};

std::vector<std::uint8_t> make_true_colour_bmp(const TestTrueColourBmp& bmp);

// Writes bytes to path; false on failure.
bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Reads a whole file; empty when missing.
std::vector<std::uint8_t> read_file(const std::string& path);
