// The values of a BMP file's headers that the conversion uses, and the one
// rule by which its palette and bit fields are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/bmp_format.h"
#include "common/diagnosis.h"
#include "common/status.h"
#include "input/picture_header.h"

struct BmpInfo {
    std::uint32_t pixel_offset;  // file offset of the first stored row
    std::int32_t width;
    // The absolute value of biHeight. 64 bits, since that of INT32_MIN has
    // no int32; the limits refuse such a picture like any other too tall.
    std::int64_t height;
    std::uint16_t bit_count;
    bool bottom_up;
    // biCompression: 0 for uncompressed rows, 1 RLE8, 2 RLE4, 3 bit fields;
    // 0 when the information header is shorter than 40 bytes and so has no
    // such field.
    std::uint32_t compression = 0;
    std::uint32_t info_size = 0;  // of the information header
    // The palette: where it starts, the bytes of one entry and how many
    // entries the header declares (2^bit_count, or fewer where the header
    // says so); 0 entries for a picture of more than 8 bits.
    std::uint64_t palette_offset = 0;
    std::uint32_t palette_entry_bytes = 0;
    std::uint32_t palette_entries = 0;
};

// Bytes of the BMP headers that read_bmp_info needs: offsets 0 to 29, or
// 0 to 25 behind the 12-byte OS/2 information header.
inline constexpr std::size_t BMP_HEADER_BYTES = 30;
inline constexpr std::size_t OS2_HEADER_BYTES = 26;
// The most of a file's start that the header, the colour count and the bit
// fields are read from: up to the alpha mask's end.
inline constexpr std::size_t BMP_HEAD_BYTES = BMP_ALPHA_MASK_AT + 4;

// Takes the header values from the file's first min(file_size,
// BMP_HEAD_BYTES) bytes (head may hold more). STATUS_CANNOT_READ when the
// file is too short to hold them, or to hold an information header of 40
// bytes or more that it declares. A 12-byte (OS/2) information header has
// 16-bit width and height and always stores the bottom row first; every
// other size is taken in the 40-byte layout, whose compression and colour
// count are read only where the file holds them. On failure *diagnosis,
// when given, says what is missing.
Status read_bmp_info(std::span<const unsigned char> head, std::uint64_t file_size, BmpInfo* info,
                     Diagnosis* diagnosis = nullptr);

// Whether the rows are palette indices, and whether they can be read by
// their values (4 or 8 bits, uncompressed or RLE8 at 8 and RLE4 at 4), or by
// their colours (-c: 1, 4 or 8 bits so stored; 16 or 32 bits plain or in bit
// fields; 24 bits plain). Fact::none when they can; otherwise the fact that
// says why not.
bool bmp_holds_indices(const BmpInfo& info);
void bmp_index_refusal(const BmpInfo& info, Diagnosis* diagnosis);
void bmp_colour_refusal(const BmpInfo& info, Diagnosis* diagnosis);

// How many of the palette's entries a file of file_size bytes holds: those
// that lie inside the file and before the pixels, at most the header's
// count. They start at info.palette_offset.
std::uint16_t bmp_palette_count(const BmpInfo& info, std::uint64_t file_size);

// The entries from their bytes: blue, green, red (and a reserved byte but
// behind the OS/2 header) an entry.
void decode_bmp_palette(const unsigned char* bytes, std::uint16_t count, const BmpInfo& info,
                        PaletteColour entries[MAX_PALETTE_ENTRIES]);

// Where each channel of a true-colour pixel lies. An alpha mask of 0 means
// every pixel is opaque.
struct BmpMasks {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
    std::uint32_t alpha;
};

// The masks of a 16- or 32-bit picture: 5-5-5 and 8-8-8 without bit fields,
// the header's own with them. STATUS_CANNOT_READ when the file does not hold
// the bit fields it declares. From the file's first min(file_size,
// BMP_HEAD_BYTES) bytes, as read_bmp_info.
Status read_bmp_masks(std::span<const unsigned char> head, std::uint64_t file_size, const BmpInfo& info,
                      BmpMasks* masks, Diagnosis* diagnosis = nullptr);
