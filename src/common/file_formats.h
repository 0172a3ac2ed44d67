// The facts of the files grix writes and grix-view reads back, written once
// for both programs. The writer's encoders and the viewer's decoders stay
// separate code that agrees only through these, so that a round trip through
// both still tests each of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/convert_options.h"
#include "common/status.h"

// ---- .pgd: a 20-byte header, then the data ---------------------------------

inline constexpr char PGD_TAG[] = "PMBP";
inline constexpr std::size_t PGD_TAG_BYTES = 4;
inline constexpr std::size_t PGD_HEADER_BYTES = 20;

// Where the header's fields sit; every field is little-endian.
inline constexpr std::size_t PGD_FILE_SIZE_AT = 4;   // 32 bits: header and data
inline constexpr std::size_t PGD_BITS_AT = 8;        // 8 bits: bits per pixel
inline constexpr std::size_t PGD_MASK_AT = 9;        // 8 bits: 1 when a mask plane follows
inline constexpr std::size_t PGD_WIDTH_AT = 10;      // 16 bits
inline constexpr std::size_t PGD_HEIGHT_AT = 12;     // 16 bits; 14 and 15 stay 0
inline constexpr std::size_t PGD_DATA_SIZE_AT = 16;  // 32 bits: the data behind the header

// The largest width or height the 16-bit fields hold.
inline constexpr std::int64_t PGD_MAX_SIDE = 65535;

// ---- .pid: a 32 x 32 icon at 2 bits, nothing else --------------------------

inline constexpr std::int32_t ICON_SIDE = 32;
inline constexpr std::size_t ICON_BYTES = 256;

// ---- .psp: 8 x 8 tiles -----------------------------------------------------

inline constexpr std::int32_t TILE_SIDE = 8;
// One pixel row of a tile: the high bits, the low bits, the mask.
inline constexpr std::size_t TILE_ROW_BYTES = 3;
inline constexpr std::size_t TILE_BYTES = 24;

// ---- C source of a binary file ---------------------------------------------

// "//バイナリデータ[" in Shift_JIS; the binary file's name and "]" follow.
inline constexpr char SOURCE_MARKER[] = "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[";
inline constexpr std::size_t SOURCE_MARKER_LENGTH = sizeof SOURCE_MARKER - 1;
// The second line: "//SIZE[", the byte count, " byte]".
inline constexpr char SOURCE_SIZE_PREFIX[] = "//SIZE[";
// A sheet's third line: "//FRAMES[", the frames, " x ", the bytes of one,
// " byte]"; its frames are one array of arrays.
inline constexpr char SOURCE_FRAMES_PREFIX[] = "//FRAMES[";
// Behind a sheet's array name: the table of the places of its frames, and
// the type of its items (which the C text defines and the header declares).
inline constexpr char SHEET_CELLS_SUFFIX[] = "_cells";
inline constexpr char SHEET_CELLS_TYPE[] = "unsigned short";
// An animation's table of each frame's duration in milliseconds: a GIF's
// delay of 655.35 s passes a 16-bit count.
inline constexpr char FRAME_DURATIONS_SUFFIX[] = "_durations";
inline constexpr char FRAME_DURATIONS_TYPE[] = "unsigned long";
// The words of the defines of a tag's direction, by TagDirection.
inline constexpr const char* TAG_DIRECTION_WORDS[] = {"forward", "reverse", "ping-pong", "ping-pong reverse"};

// ---- Extensions ------------------------------------------------------------

inline constexpr char PGD_EXTENSION[] = ".pgd";
inline constexpr char PID_EXTENSION[] = ".pid";
inline constexpr char PSP_EXTENSION[] = ".psp";
inline constexpr char SOURCE_EXTENSION[] = ".c";
inline constexpr char HEADER_EXTENSION[] = ".h";

// ---- What each mode is -----------------------------------------------------

struct ModeFacts {
    Mode mode;
    const char* extension;
    std::uint8_t bits_per_pixel;  // of the grey values
    bool mask;                    // transparency is stored (mode 3's mask plane, a sprite's third byte)
    bool pgd_header;              // the 20-byte header stands in front of the data
    std::int32_t width_multiple;  // the width must be a multiple of it; 0 when fixed_side rules
    std::int32_t fixed_side;      // width and height must both be it; 0 when width_multiple rules
    Status dimension_status;      // what a picture that breaks the rule gets
};

inline constexpr ModeFacts MODE_FACTS[] = {
    {Mode::pgd_1bit, PGD_EXTENSION, 1, false, true, 8, 0, STATUS_BAD_WIDTH_1BIT},
    // A multiple of 4 is enough, whatever the message says about 8.
    {Mode::pgd_2bit, PGD_EXTENSION, 2, false, true, 4, 0, STATUS_BAD_WIDTH_2BIT},
    {Mode::pgd_2bit_mask, PGD_EXTENSION, 2, true, true, 4, 0, STATUS_BAD_WIDTH_2BIT},
    {Mode::pid_icon, PID_EXTENSION, 2, false, false, 0, ICON_SIDE, STATUS_NOT_ICON_SIZE},
    {Mode::psp_sprite, PSP_EXTENSION, 2, true, false, TILE_SIDE, 0, STATUS_BAD_WIDTH_2BIT},
};

// The facts of a mode, or null for a value outside the enumeration.
constexpr const ModeFacts* mode_facts(Mode mode) {
    for (const ModeFacts& facts : MODE_FACTS) {
        if (facts.mode == mode) return &facts;
    }
    return nullptr;
}
