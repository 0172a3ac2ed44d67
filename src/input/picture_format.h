// Which picture format a file holds, told by its first bytes and never by
// its name: a PNG named .bmp is still a PNG.
#pragma once

#include <cstddef>
#include <cstdint>

enum class PictureFileFormat : std::uint8_t { unknown, png, bmp };

// Bytes kept for the diagnostic of a file that is neither.
inline constexpr std::size_t PICTURE_FIRST_BYTES = 8;

struct PictureFormatFacts {
    PictureFileFormat format;
    std::uint8_t first_count;  // bytes the file had of the first eight
    unsigned char first[PICTURE_FIRST_BYTES];
};

// "89 50 4E 47 0D 0A 1A 0A" at most, and its terminating zero.
struct FirstBytesText {
    char text[3 * PICTURE_FIRST_BYTES];
};

// png needs the whole eight-byte signature and bmp the two letters "BM";
// a file shorter than that is unknown.
PictureFormatFacts recognise_picture_format(const unsigned char* bytes, std::size_t size);

// The kept bytes as upper-case hexadecimal pairs between single spaces;
// empty for an empty file.
FirstBytesText first_bytes_text(const PictureFormatFacts& facts);
