// Decoding a PNG file row by row: palette indices for an indexed PNG, RGBA8
// pixels for every other colour type. Ancillary chunks but tRNS are
// skipped unread, so neither their sizes nor their contents can refuse a
// picture or ask for memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/buffer.h"
#include "common/limits.h"
#include "common/status.h"
#include "input/picture_source.h"

enum class PngColourType : std::uint8_t {
    grey = 0,
    rgb = 2,
    indexed = 3,
    grey_alpha = 4,
    rgba = 6,
};

struct PngHeader {
    std::uint32_t width;
    std::uint32_t height;
    PngColourType colour_type;
    std::uint8_t bit_depth;  // 1, 2, 4, 8 or 16, as the colour type allows
    bool interlaced;         // Adam7
};

// libspng's image limits: the largest side PNG itself allows, so that the
// header always gives the dimensions and the mode's own rules (7, 8, 9,
// then 15 for a .pgd side past 16 bits) decide first, as for BMP. What a
// small file can demand is capped by the decoded picture instead: one byte
// per index or four per RGBA pixel may not pass LIMITS.png_decoded_bytes,
// or the decode is STATUS_TOO_LARGE.
inline constexpr std::uint32_t PNG_MAX_SIDE = 0x7FFFFFFF;

// Why a file could not be read, for the diagnostic line.
struct PngError {
    int spng_code;       // libspng's error number; 0 when the reason is grix's own
    const char* reason;  // static English text; null while nothing failed
    // STATUS_NO_MEMORY: the bytes of the request that was refused, grix's
    // own or libspng's (and zlib's within it).
    std::uint64_t bytes = 0;
};

enum class PngPixels : std::uint8_t { indices, rgba };

struct PngRgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

// A decoded picture and its palette, owner of its pixels: those of an
// interlaced picture, whose rows are whole only once every pass is
// decoded. Top row first, no padding: indices one byte per pixel
// (interlacing undone), or rgba four bytes per pixel (16-bit samples scaled
// to 8, a tRNS colour key applied as alpha 0, grey spread to R = G = B).
// Gamma and the other ancillary chunks are not applied.
struct PngPicture {
    PngHeader header{};
    PngPixels kind = PngPixels::indices;
    Buffer pixels;
    // Indexed pictures only: the PLTE entries, and the tRNS alpha of each
    // (255 for the entries tRNS does not reach, or without tRNS).
    std::uint16_t palette_count = 0;
    PngRgb palette[256]{};
    std::uint8_t palette_alpha[256]{};
};

// Bytes a whole decoded picture's pixels take: one an index, four an RGBA
// pixel. A PNG's sides fit 31 bits, so the product fits.
std::uint64_t png_decoded_bytes(std::uint64_t width, std::uint64_t height, bool indexed);
inline std::uint64_t png_decoded_bytes(const PngHeader& header) {
    return png_decoded_bytes(header.width, header.height, header.colour_type == PngColourType::indexed);
}

// The IHDR facts only, so that the dimensions can be checked before
// anything is decoded. STATUS_OK; STATUS_TOO_LARGE for rows past 4 GiB;
// STATUS_CANNOT_READ for a bad signature, a bad or missing
// IHDR or its CRC; STATUS_NO_MEMORY when libspng cannot start. *error says
// why on every failure.
Status png_read_header(const PictureSource& source, PngHeader* header, PngError* error);

// Bits of an index in the rows png_decode_rows hands over: the bit depth of
// a picture stored row by row, 8 for an interlaced one, whose rows are whole
// only once every pass is decoded.
unsigned png_row_index_bits(const PngHeader& header);

// Receives the palette (before any row, indexed pictures only) and the rows.
struct PngRowSink {
    void* context;
    Status (*palette)(void* context, const PngPicture& palette);
    Status (*row)(void* context, std::uint32_t y, const unsigned char* pixels);
};

// The picture's rows handed over one at a time, top row first, as libspng
// decodes them: indices packed at png_row_index_bits, or RGBA8. Only an
// interlaced picture is held whole (one byte an index or four an RGBA
// pixel). On top of png_read_header's statuses: STATUS_TOO_LARGE when the
// decoded picture would pass LIMITS.png_decoded_bytes; STATUS_CANNOT_READ
// for a CRC error, a truncated or missing IDAT, faulty compressed data, an
// indexed picture without PLTE, a file that does not end in IEND, or one
// too short to hold the pixels its header declares (found before any
// memory for them is obtained); STATUS_NO_MEMORY when a buffer cannot be
// obtained. The sink's own status stops the decoding and is returned.
Status png_decode_rows(const PictureSource& source, const PngRowSink& sink, PngError* error);
