// Which picture format a file holds, told by its first bytes and never by
// its name: a PNG named .bmp is still a PNG.
#pragma once

#include <cstddef>
#include <cstdint>

enum class PictureFileFormat : std::uint8_t { unknown, png, bmp, aseprite, gif };

// Bytes kept for the diagnostic of a file that is neither.
inline constexpr std::size_t PICTURE_FIRST_BYTES = 8;

struct PictureFormatFacts {
    PictureFileFormat format;
    std::uint8_t first_count;  // bytes the file had of the first eight
    unsigned char first[PICTURE_FIRST_BYTES];
};

// The format of the reader whose signature the bytes begin with (PNG needs
// its whole eight-byte signature, BMP the two letters "BM"); a file shorter
// than that is unknown.
PictureFormatFacts recognise_picture_format(const unsigned char* bytes, std::size_t size);

// What an unknown file is when its first bytes tell ("GIF", "JPEG",
// ".pgd"), for the line that refuses it; null otherwise.
const char* other_format_name(const PictureFormatFacts& facts);
