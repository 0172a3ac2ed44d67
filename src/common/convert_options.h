// What the command line chose for a run: the output mode, the palette order,
// the output form, how pixels become grey levels, the two names and where
// the outputs go.
#pragma once

#include <cstdint>

#include "common/grey_levels.h"
#include "common/limits.h"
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

// The most pixels a picture may have unless --max-pixels says otherwise.
inline constexpr std::uint64_t DEFAULT_MAX_PIXELS = LIMITS.pixels;

// A sprite sheet (--sheet): cells of width x height pixels, left to right
// and top to bottom, margin pixels around the grid and spacing between the
// cells. A width of 0: the picture is one picture, no sheet.
struct SheetGrid {
    std::uint32_t cell_width = 0;
    std::uint32_t cell_height = 0;
    std::uint32_t margin = 0;
    std::uint32_t spacing = 0;
    bool skip_empty = false;  // --skip-empty: no output for a cell whose every pixel is transparent
};

// How a picture mapped by colour reaches the levels when its colours are
// not the levels themselves (--dither); none: -c's rules alone.
enum class DitherMethod : std::uint8_t {
    none,
    nearest,          // each pixel to the nearest level
    ordered,          // a 4 x 4 Bayer matrix
    ordered8,         // an 8 x 8 Bayer matrix
    floyd_steinberg,  // error diffusion to four neighbours
    atkinson,         // error diffusion of three quarters of the error to six
};

// The colours that become the levels 0 to 3, white-most first (--colours).
struct ColourMap {
    bool given = false;
    Rgb colours[GREY_LEVEL_COUNT] = {};
};

// Alpha below this is transparent unless --alpha-threshold says otherwise.
inline constexpr std::uint8_t DEFAULT_ALPHA_THRESHOLD = 128;

// The default run is ConvertOptions{}: each field starts as a command line
// without its option leaves it, so that a record made anywhere (a test, the
// page, a later source of options applied over it) begins from the same run.
struct ConvertOptions {
    Mode mode = Mode::pgd_2bit_mask;                    // -1, -2, -m, -i, -s
    PaletteOrder palette_order = PaletteOrder::normal;  // -n, -r
    OutputForm output_form = OutputForm::binary;        // -b, -d, -h
    bool keep_going = false;  // -k: a picture that cannot be converted does not end the batch
    bool quiet = false;       // -q: no banner and no warnings; errors are still reported
    bool by_colour = false;   // -c: the colours decide each pixel's grey level, not the indices
    // --max-pixels: a picture of more pixels is refused before anything is
    // decoded; 0 leaves only the formats' own limits and LIMITS.side.
    std::uint64_t max_pixels = DEFAULT_MAX_PIXELS;
    SheetGrid sheet;  // --sheet, --sheet-margin, --sheet-spacing, --skip-empty; no sheet
    // --colours: exactly these colours are mapped, each to its level, with
    // no ranking; implies by_colour.
    ColourMap colours;
    // --dither: implies by_colour.
    DitherMethod dither = DitherMethod::none;
    // --alpha-threshold: pixels of less alpha are transparent; implies by_colour.
    std::uint8_t alpha_threshold = DEFAULT_ALPHA_THRESHOLD;
    bool header = false;  // --header: a C header (.h) beside the C source
    // --name: the C array's name, checked to be an identifier; empty: the
    // name made from the output's file name.
    char array_name[NAME_FIELD] = {};
    // --output-dir: the folder every output goes into under its own name;
    // empty: each goes where its name says.
    char output_dir[NAME_FIELD] = {};
    // --settings: the file of each input's options; empty: none.
    char settings_file[NAME_FIELD] = {};
    // Never an option: the batch sets it for an input whose header says it
    // is an animation of several frames, whose frames are then the outputs
    // as a sheet's cells are.
    bool animation = false;
    char input_name[NAME_FIELD] = {};   // the first name; "-" is standard input
    char output_name[NAME_FIELD] = {};  // the second name; empty: named after the input
};

// -r says how a picture's palette indices run; under -c the colours decide
// each pixel's level, and reversing them would turn white pixels black. The
// command lines refuse the two together.
inline bool order_conflicts_with_colours(const ConvertOptions& options) {
    return options.by_colour && options.palette_order == PaletteOrder::reversed;
}
// The name that stands for standard input as the input and for standard
// output as the output.
inline constexpr char STANDARD_STREAM_NAME[] = "-";

inline bool is_standard_stream(const char* name) { return name[0] == '-' && name[1] == '\0'; }

inline bool reads_standard_input(const ConvertOptions& options) { return is_standard_stream(options.input_name); }

inline bool writes_standard_output(const ConvertOptions& options) { return is_standard_stream(options.output_name); }
