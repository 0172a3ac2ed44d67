// What the command line chose for a run: the output mode, the palette order,
// the output form, how pixels become grey levels, the two names and where
// the outputs go.
#pragma once

#include <cstdint>

#include "common/name_field.h"

// The values are the ones the option letters have always stood for; a value
// outside them (a record filled by hand) is refused as a bad option.
enum class Mode : std::uint8_t {
    pgd_1bit = 1,       // -1
    pgd_2bit = 2,       // -2
    pgd_2bit_mask = 3,  // -m, the default
    pid_icon = 4,       // -i
    psp_sprite = 5,     // -s
};

enum class PaletteOrder : std::uint8_t {
    normal = 0,    // index 0..3 = white..black
    reversed = 1,  // index 0..3 = black..white
};

enum class OutputForm : std::uint8_t {
    binary = 0,
    source_decimal = 1,
    source_hexadecimal = 2,
};

// The most pixels a picture may have unless --max-pixels says otherwise:
// 16384 x 16384, far beyond any screen or sprite sheet of the device, and
// far below what a file of a few bytes can claim.
inline constexpr std::uint64_t DEFAULT_MAX_PIXELS = std::uint64_t{1} << 28;

struct ConvertOptions {
    Mode mode;
    PaletteOrder palette_order;
    OutputForm output_form;
    bool keep_going;  // -k: a picture that cannot be converted does not end the batch
    bool quiet;       // -q: no banner and no warnings; errors are still reported
    bool by_colour;   // -c: the colours decide each pixel's grey level, not the indices
    // --max-pixels: a picture of more pixels is refused before anything is
    // decoded; 0 leaves only the formats' own limits.
    std::uint64_t max_pixels = DEFAULT_MAX_PIXELS;
    bool header = false;  // --header: a C header (.h) beside the C source
    // --name: the C array's name, checked to be an identifier; empty: the
    // name made from the output's file name.
    char array_name[NAME_FIELD];
    // --output-dir: the folder every output goes into under its own name;
    // empty: each goes where its name says.
    char output_dir[NAME_FIELD];
    char input_name[NAME_FIELD];
    char output_name[NAME_FIELD];
};

// The name that stands for standard input as the input and for standard
// output as the output.
inline constexpr char STANDARD_STREAM_NAME[] = "-";

inline bool is_standard_stream(const char* name) { return name[0] == '-' && name[1] == '\0'; }

inline bool reads_standard_input(const ConvertOptions& options) { return is_standard_stream(options.input_name); }

inline bool writes_standard_output(const ConvertOptions& options) { return is_standard_stream(options.output_name); }
