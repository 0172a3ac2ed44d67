// The facts behind a file's failure or warning, for the line on standard
// error that names the file: what was found and what the mode needs. Stages
// fill it beside the status they return, through the functions below, which
// accept a null Diagnosis from a caller that wants no facts. Words come from
// one table row per fact (common/fact_texts.cpp), shared by both programs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/name_field.h"

// The comment of each fact says what its values hold, in the order its text
// uses them. A new fact goes at the end of its group and gets its row in the
// table of texts; the table's test fails for a fact without one.
enum class Fact : std::uint8_t {
    none,  // nothing more to say than the status

    // ---- The command line (the path is the program's name; [A] is the
    // argument at fault as given, without a value after "=")
    option_unknown,              // a long name or a lone letter no option has (--helpx, -o, /?)
    option_unknown_near,         // as above; the text is the nearest known long name
    option_unknown_letter,       // [0] the letter, in a cluster of them (-x1)
    option_unknown_letter_near,  // as above; the text is the long name the cluster is near (-help)
    option_unknown_letter_name,  // as above, in what looks like a file name (-dash.png)
    option_value_not_taken,      // --help=x
    option_value_missing,        // --name as the last argument
    option_value_refused,        // [B] the value
    argument_too_long,           // [0] the argument's number, [1] its bytes, [2] the most it may hold
    no_input,
    no_input_after_h,            // as above, and a letter h was given (C source, not help)
    too_many_names,              // [0] the names past the output; [A] the first of them
    wildcard_with_output,        // [A] the output name, [B] the input pattern
    reversed_with_colours,       // -r and [A], -c or an option that implies it
    array_name_refused,          // [A] the value of --name
    header_without_source,       // --header without -d or -h
    header_to_standard_output,   // --header with the output "-"
    name_with_wildcard,          // --name with a pattern
    // A settings file (the path is the file and its line, "art/assets.grix:3")
    settings_too_large,          // [0] its bytes, [1] the most a settings file holds
    settings_line_too_long,      // [0] the line's bytes, [1] the most a line holds
    settings_quote_unclosed,     // a quote the line does not close
    settings_bad_pattern,        // the line's first word is no pattern relative to the file's folder
    settings_run_option,         // [A] an option of the whole run, which no line takes
    settings_not_an_option,      // [A] a word of the line that is no option
    settings_name_matches_many,  // [A] a second input the line of --name matches

    // ---- The file system (values: [0] SystemReason, [1] the system's code)
    open_failed,      // the input could not be opened
    input_is_folder,  // the input is a folder
    read_failed,      // reading the input, or taking its length, failed
    read_short,       // [0] bytes read, [1] the file's length: it shrank meanwhile
    create_failed,    // the output could not be created
    write_failed,     // writing or closing the output failed
    input_path_too_long,   // [0] bytes of folder and name, [1] the most a path holds
    output_path_too_long,  // [0] bytes the output path would take (0: not known), [1] the most a path holds
    no_memory,        // [0] the bytes asked for, 0 when not known
    input_is_terminal,   // the input "-" is standard input, and that is a terminal
    standard_input_too_large,  // the input "-" holds more than [0] bytes, the most read from it
    output_is_terminal,  // binary data for the output "-", and standard output is a terminal
    folder_create_failed,   // a folder of --output-dir could not be created (the path is the folder)
    output_dir_not_folder,  // the path, a folder of --output-dir, is a file
    temporary_not_created,  // [A] the folder of the output, a regular file, that took no temporary beside it
    temporary_name_too_long,  // [0] the bytes of a short temporary's name, [1] the most a path holds (Windows)

    // ---- What the file is
    empty_file,
    // Neither a PNG signature nor "BM": [0] bytes shown (1 to 4), [1] the
    // first bytes, the first in the top byte; the text names what the file
    // is when its first bytes tell ("GIF"), empty otherwise.
    unknown_format,
    gif_not_built,   // a GIF, in a build without giflib

    // ---- The BMP headers
    header_too_short,       // [0] file bytes, [1] the bytes a BMP header takes
    info_header_past_end,   // [0] the information header's size, [1] file bytes
    bad_depth,        // [0] bits per pixel
    bad_compression,  // [0] the compression code, [1] bits per pixel
    bad_depth_needs_colours,  // [0] bits per pixel (1, 16, 24, 32): -c converts them
    // With -c: [0] the compression code, [1] bits per pixel
    bad_colour_bmp,

    // ---- The mode's rules (values: [3] the Mode)
    width_not_multiple,  // [0] width, [1] the multiple the mode needs
    not_icon_size,       // [0] width, [1] height, [2] the icon's side
    side_past_pgd,       // [0] width, [1] height, [2] the most a .pgd side holds
    side_too_large,      // [0] width, [1] height, [2] the most a side may be
    pixels_over_budget,  // [0] width, [1] height, [2] its pixels, [3] the most --max-pixels lets through
    // Not a whole grid of cells (--sheet): [0] width, [1] height, [2] cell
    // width, [3] cell height, [4] margin, [5] spacing, [6] pixels left over
    // across, [7] down; [3] is no mode here.
    sheet_not_whole,
    // As above, when the margins leave no room for a cell along a side:
    // [6] and [7] the pixels inside the margins across and down, 0 where
    // the margins take more than the side.
    sheet_no_room,
    option_needs_sheet,  // the text: the option that cuts no sheet without --sheet
    sheet_too_many_cells,  // [0] the cells of the grid, [1] the most that are cut
    data_too_large,      // [0] bytes the data would take, [1] the most it may take
    // A side longer than grix takes of any picture, whatever --max-pixels
    // lets through: [0] width, [1] height, [2] the longest side
    side_over_limit,

    // ---- The stored rows
    rows_past_end,       // [0] bytes the rows need, [1] file bytes
    rle_top_down,        // run-length data stored top row first
    rle_offset_past_end, // [0] where the data starts, [1] file bytes
    rle_broken,          // [0] file offset of the code, [1] its row (0 = top)
    rle_past_top,        // [0] file offset of the code: it goes on above the top row
    rle_unfinished,      // [0] file bytes: the data ends without its end code

    // ---- PNG
    // Cannot be read: the text is libspng's reason (or grix's own), [0]
    // libspng's error number, 0 for grix's own reason.
    png_unreadable,
    png_too_large,      // [0] width, [1] height, [2] bytes its pixels take, [3] the most they may take
    png_needs_colours,  // without -c: [0] its colour type (0, 2, 4, 6), [1] bit depth

    // ---- GIF (frames numbered from 0)
    // Cannot be read: the text is giflib's reason (or grix's own), [0]
    // giflib's error number, 0 for grix's own reason.
    gif_unreadable,
    gif_no_frames,              // the file ends before its first frame
    gif_no_colour_table,        // [0] the frame, with neither a local nor a global colour table
    gif_frame_data_short,       // [0] the frame, [1] the bytes of its data, [2] the pixels it declares
    gif_too_many_frames,        // [0] the most frames read
    animation_over_budget,            // [0] width, [1] height, [2] frames so far, [3] the most pixels of them all
    gif_frame_too_large,        // [0] the frame, [1] its width, [2] its height, [3] the most pixels
    // Not by index: -c converts the frames by their colours
    gif_palettes_differ,        // [0] the first frame whose colours differ from frame 0's
    gif_transparency_differs,   // [0] the first frame whose transparent index differs from frame 0's
    gif_no_transparent_index,   // 256 colours and no transparent index: none is left for transparent pixels

    // ---- Aseprite (the layer's name in [A], its bytes as stored)
    aseprite_broken,              // [0] the file offset at fault; the text is the reason
    aseprite_no_indices,          // the text is the sprite's colour mode ("RGBA", "grayscale")
    // [0] frames, [1] width, [2] height, [3] their pixels together, [4] the most --max-pixels lets through
    aseprite_frames_over_budget,
    aseprite_cel_too_large,       // [0] the frame (from 0), [1] width, [2] height of the cel, [3] the most pixels
    aseprite_blend_mode,          // [0] the blend mode's number, the text its name
    aseprite_tileset_elsewhere,   // a tilemap layer's tileset is kept in another file
    aseprite_translucent_index,   // [0] the frame (from 0), [1] the alpha a pixel is drawn at

    // ---- Animations
    sheet_of_animation,  // --sheet on an animation of [0] frames, which are the outputs already
    // --header: tags [0] and [1] (from 0; names in [A] and [B]) both give the word in the text
    tag_names_clash,

    // ---- Mapping by colour (-c)
    // More than four distinct opaque colours, not all grey: [0] how many;
    // the colours hold the first few, a pixel of each.
    colours_too_many,
    colours_equal_luminance,  // [0], [1] the two as 0xRRGGBB
    // --colours: an opaque colour none of the four has; the colours hold it
    // with its first pixel.
    colour_not_in_map,

    // ---- Values of options (the path is the program's name)
    colours_not_four,        // [0] how many colours --colours was given
    colours_not_a_colour,    // the text: the item that is no #RRGGBB
    colours_given_twice,     // [0] the colour as 0xRRGGBB
    dither_method_unknown,   // the text: the method given
    alpha_threshold_refused, // the text: the value given

    // ---- The batch (the path is the pattern, or the file that stopped it)
    search_failed,  // [0] SearchReason; [A] the folder searched
    // The pattern with another picture extension than the default one:
    // [0] how many entries it matches.
    pattern_would_match,
    batch_stopped,  // [0] files written before it
    // An input refused before it is read, since its output would replace
    // what the run must keep (the path is the input; names[0] the other
    // input, names[1] the file its output would be)
    output_clash,         // an input before it in the run has the same output
    output_is_input,      // its output is another input of the run
    output_is_its_input,  // its output is this input itself
    // The picture's grid changed after the run planned its frames: [0] the
    // cells planned, [1] the cells it has now
    input_changed_since_plan,

    // ---- Notes (Status::ok; none under -q)
    folder_passed_over,  // with -k: a folder the pattern matched
    // With -c, when the colours were ranked by luminance: [0..3] the colours
    // lightest first, each 0xRRGGBB with its level (0 white to 3 black) in
    // bits 24 and up, -1 past the last.
    colours_ranked,

    // ---- Warnings (Status::ok)
    // [0..3] luminance 0-255 of palette entries 0-3, -1 for an entry the
    // picture does not use.
    palette_not_light_to_dark,  // with -n; -r fits
    palette_not_dark_to_light,  // with -r; -n fits
    palette_out_of_order,       // [0..3] as above; neither order fits
    // [0] pixels of index 4 or more, [1] x, [2] y of the first, [3] the Mode
    high_indices,                // in a 2-bit mode without transparency: they become white
    high_indices_1bit,           // in the 1-bit mode with -n: they become black
    high_indices_1bit_reversed,  // in the 1-bit mode with -r: they become white
    // With -c, as the two above: [0] transparent pixels, [1] x, [2] y of
    // the first, [3] the Mode
    transparent_pixels,
    transparent_pixels_1bit,  // they become black, as -c keeps white white
    // As colours_ranked, when two neighbours in the ranking are so close in
    // luminance that their levels rest on a small difference; the colours
    // hold the two (their places 0).
    colours_ranked_close,
    // [0] width, [1] height, [3] the Mode: the output holds no pixels
    empty_picture,
    empty_picture_source,  // as above, as C source: its array is empty
    // The output name's extension gave way to the one written: [A] the file
    // written, [B] the output name as given.
    extension_replaced,
    // [0] warnings of cells of a sheet that were not told one by one
    more_warnings,
    // [0] the cells of a sheet, each of them left out by --skip-empty: no
    // file is written
    sheet_all_cells_empty,
    // As above, of binary frames whose list of the run before [A] is
    // written anew, naming none, so that its frames go.
    sheet_all_cells_empty_relisted,
    // The output name ends in a separator, so the file is named by its
    // extension alone: the path is the output name, the text that
    // extension (".psp", ".c").
    output_named_by_extension,
    // As above, of a sheet's frames: the path is the output name, [A] the
    // first frame written, [B] the last.
    frames_named_by_extension,
    // ---- A sheet's list of frames beside them (output/frame_list.h)
    frame_list_broken,   // [0] the first line at fault (the path is the list)
    frame_list_ignored,  // as frame_list_broken, of the list a run replaces: it removes nothing
    // A frame the list [A] named and this run does not write (the path is
    // the frame): removed, or kept since its bytes are not the frame's, or
    // since it is an input, or since the system refused ([0] SystemReason,
    // [1] the system's code).
    stale_frame_removed,
    stale_frame_changed,
    stale_frame_input,
    stale_frame_not_removed,

    // ---- grix-view: the files grix writes (the path is the input)
    // None of them: [0] bytes shown (1 to 4), [1] the first bytes, as for
    // unknown_format; the text names what the file is when known.
    not_grix_output,
    pgd_header_too_short,    // [0] file bytes, [1] the bytes a .pgd header takes
    pgd_layout_unknown,      // [0] bits per pixel, [1] the mask flag: no layout grix writes
    pgd_file_size_mismatch,  // [0] the file size the header gives, [1] the file's bytes
    pgd_data_size_mismatch,  // [0] the data size the header gives, [1] the bytes behind the header
    pgd_data_not_sides,      // [0] width, [1] height, [2] the data bytes they need, [3] the header's data size
    pid_size,                // [0] file bytes, [1] the bytes of a .pid
    psp_needs_width,         // no -w: [0] the multiple a width must be
    // [0] file bytes, [1] width, [2] the bytes of one row of tiles, [3] a tile's side
    psp_not_whole_tiles,
    // The C text: where the values are broken, [0] line and [1] column
    // (both from 1); the two SIZEs, [0] stated and [1] the values found.
    source_no_name,
    source_no_array,
    source_values_broken,
    source_size_mismatch,
    // A sheet's C text: its FRAMES line, its frames and its table of cells.
    source_frames_broken,         // the FRAMES line is not "//FRAMES[frames x bytes byte]"
    source_frame_count_mismatch,  // [0] the frames the FRAMES line gives, [1] the frames the array holds
    // [0] the frame (from 0), [1] the values it holds, [2] the bytes the FRAMES line gives a frame
    source_frame_size_mismatch,
    source_cells_count_mismatch,  // [0] the numbers in the table of cells, [1] the frames
    source_cells_out_of_order,    // [0] a number of the table, [1] the one before it, not smaller
    source_cells_broken,          // the table of cells, broken at [0] line and [1] column (both from 1)
    sheet_no_frames,              // every cell was left out: nothing to show
    // ---- grix-view: the frames of one sheet (the path is the frame's file)
    // Not like the first frame: [0] width, [1] height, [3] the Mode of this
    // frame; [4] width, [5] height, [7] the Mode of the first.
    frames_differ,
    sheet_text_not_alone,  // [0] the frames of the sheet's C text, given beside other files
    // [0] width, [1] height, [2] its pixels, [3] the most pixels of a picture grix converts by default
    sheet_too_large,
    standard_input_in_sheet,  // "-" among the frames of a sheet: standard input is one picture alone
    // ---- grix-view: standard input, whose kind no name tells (the path is "-")
    // No .pgd header nor C text, no -w and not the bytes of a .pid: [0] its
    // bytes, [1] the bytes of a .pid, [2] the multiple a .psp's width must be
    standard_input_kind_unknown,
    // ---- grix-view's writing (the path is the output)
    bmp_too_large,          // [0] width, [1] height, [2] the file's bytes, [3] the most a BMP holds
    png_side_out_of_range,  // [0] width, [1] height, [2] the most a side may be
    png_encode_failed,      // the text is libspng's reason, [0] its error number
    drawing_failed,         // standard output took not all of the drawing (the path is the input)
    output_is_view_input,   // the output of -o is {A}, an input of the run (the path is the output)

    count,  // not a fact: the number of them, for the tables' tests
};

// A colour the fact names, with a pixel of it (its first in reading order).
struct ColourPlace {
    std::uint32_t rgb;  // 0xRRGGBB
    std::uint32_t x;
    std::uint32_t y;
};

// A way on that the line suggests where a user is stuck: an option of the
// command line and the value it would take, typed, so that the page can
// offer it as a button. Its words follow the fact's, one table row per kind
// (common/fact_texts.cpp), with {o} the option and {v} the value.
enum class HintKind : std::uint8_t {
    none,
    dither,              // many colours under -c: --dither maps any colours to the four greys
    colours,             // as above: --colours names the four colours to map
    output_after_input,  // an unknown -o: the output name goes after the input; --output-dir names a folder
    sheet_form,          // a refused --sheet value: the cell's size is WxH
    output_dir,          // an output name ending in a separator, in a folder that is missing
    // A grid that does not fill its sheet (sheet_not_whole): the margin, the
    // spacing or the cell's size (WxH) that would.
    sheet_margin,
    sheet_spacing,
    sheet_cell,
    count,               // not a kind: the number of them, for the tables' tests
};

inline constexpr std::size_t HINT_OPTION_BYTES = 24;
inline constexpr std::size_t DIAGNOSIS_HINTS = 3;

// Plain, as ColourPlace is: the Diagnosis's "= {}" clears its hints.
struct Hint {
    HintKind kind;
    char option[HINT_OPTION_BYTES];  // the long option as typed: "--dither"
    // The value the hint gives the option, zero-terminated bytes as the
    // user's own names are; empty where the user must choose it.
    char value[NAME_FIELD];
};

// The option each kind suggests.
inline const char* hint_option(HintKind kind) {
    switch (kind) {
        case HintKind::dither: return "--dither";
        case HintKind::colours: return "--colours";
        case HintKind::output_after_input:
        case HintKind::output_dir: return "--output-dir";
        case HintKind::sheet_form:
        case HintKind::sheet_cell: return "--sheet";
        case HintKind::sheet_margin: return "--sheet-margin";
        case HintKind::sheet_spacing: return "--sheet-spacing";
        case HintKind::none:
        case HintKind::count: break;
    }
    return "";
}

inline constexpr std::size_t DIAGNOSIS_TEXT_BYTES = 96;
inline constexpr int DIAGNOSIS_VALUES = 8;
inline constexpr std::size_t DIAGNOSIS_COLOURS = 5;
inline constexpr std::size_t DIAGNOSIS_NAMES = 2;

struct Diagnosis {
    Fact fact = Fact::none;
    // The numbers of the fact (sizes, offsets, counts), as its comment says.
    std::int64_t values[DIAGNOSIS_VALUES] = {};
    // A short text of the fact where numbers do not say it (a reader's or
    // the system's reason, a format's name), zero-terminated ASCII.
    char text[DIAGNOSIS_TEXT_BYTES] = {};
    // The colours of the fact, in the order the text lists them.
    std::uint8_t colour_count = 0;
    ColourPlace colours[DIAGNOSIS_COLOURS] = {};
    // The cell of a sprite sheet the fact is of, -1 for the whole picture:
    // its number and the place of its top left pixel.
    std::int64_t cell = -1;
    std::int64_t cell_x = 0;
    std::int64_t cell_y = 0;
    // The cell is a frame of an animation, told by its number alone.
    bool cell_is_frame = false;
    // Names besides the line's path ({A} and {B}): arguments, paths, a
    // folder, bytes as the user or the system gave them, zero-terminated.
    char names[DIAGNOSIS_NAMES][NAME_FIELD] = {};
    // The ways on the line suggests, in the order it tells them.
    std::uint8_t hint_count = 0;
    Hint hints[DIAGNOSIS_HINTS] = {};
};

// Sets the fact and its values; the text and colours are cleared. Does
// nothing for a null diagnosis, so no stage needs to ask.
inline void diagnose(Diagnosis* diagnosis, Fact fact, std::int64_t v0 = 0, std::int64_t v1 = 0,
                     std::int64_t v2 = 0, std::int64_t v3 = 0) {
    if (diagnosis == nullptr) return;
    *diagnosis = Diagnosis{};
    diagnosis->fact = fact;
    diagnosis->values[0] = v0;
    diagnosis->values[1] = v1;
    diagnosis->values[2] = v2;
    diagnosis->values[3] = v3;
}

// The fact's text, cut to fit. Null-safe, like diagnose.
inline void diagnosis_set_text(Diagnosis* diagnosis, const char* text) {
    if (diagnosis == nullptr || text == nullptr) return;
    std::size_t i = 0;
    for (; i + 1 < DIAGNOSIS_TEXT_BYTES && text[i] != '\0'; ++i) diagnosis->text[i] = text[i];
    diagnosis->text[i] = '\0';
}

// Name index of the fact (count bytes, cut to fit its field; a cut name
// is one no field of grix holds anyway). Null-safe.
inline void diagnosis_set_name(Diagnosis* diagnosis, std::size_t index, const char* bytes, std::size_t count) {
    if (diagnosis == nullptr || bytes == nullptr || index >= DIAGNOSIS_NAMES) return;
    char* name = diagnosis->names[index];
    if (count > static_cast<std::size_t>(NAME_FIELD - 1)) count = NAME_FIELD - 1;
    for (std::size_t i = 0; i < count; ++i) name[i] = bytes[i];
    name[count] = '\0';
}

// One more colour of the fact; those past DIAGNOSIS_COLOURS are dropped.
inline void diagnosis_add_colour(Diagnosis* diagnosis, std::uint32_t rgb, std::uint32_t x, std::uint32_t y) {
    if (diagnosis == nullptr || diagnosis->colour_count >= DIAGNOSIS_COLOURS) return;
    diagnosis->colours[diagnosis->colour_count++] = ColourPlace{rgb & 0xFFFFFFu, x, y};
}

// One more hint of the fact, its value count bytes (cut to fit, as a name
// is); those past DIAGNOSIS_HINTS are dropped. Null-safe.
inline void diagnosis_add_hint(Diagnosis* diagnosis, HintKind kind, const char* value = "",
                               std::size_t count = 0) {
    if (diagnosis == nullptr || diagnosis->hint_count >= DIAGNOSIS_HINTS) return;
    Hint& hint = diagnosis->hints[diagnosis->hint_count++];
    hint = Hint{};
    hint.kind = kind;
    const char* option = hint_option(kind);
    for (std::size_t i = 0; i + 1 < HINT_OPTION_BYTES && option[i] != '\0'; ++i) hint.option[i] = option[i];
    if (value == nullptr) return;
    if (count > static_cast<std::size_t>(NAME_FIELD - 1)) count = NAME_FIELD - 1;
    for (std::size_t i = 0; i < count; ++i) hint.value[i] = value[i];
}

// Adds to a value of the fact, for a stage that knows where its caller's
// offsets begin. Null-safe.
inline void diagnosis_shift_value(Diagnosis* diagnosis, int index, std::int64_t by) {
    if (diagnosis == nullptr || index < 0 || index >= DIAGNOSIS_VALUES) return;
    diagnosis->values[index] += by;
}

// Sets a value of the fact past the four that diagnose takes. Null-safe.
inline void diagnosis_set_value(Diagnosis* diagnosis, int index, std::int64_t value) {
    if (diagnosis == nullptr || index < 0 || index >= DIAGNOSIS_VALUES) return;
    diagnosis->values[index] = value;
}

// Names the cell of a sprite sheet the fact is of. Null-safe.
inline void diagnosis_set_cell(Diagnosis* diagnosis, std::int64_t cell, std::int64_t x, std::int64_t y) {
    if (diagnosis == nullptr) return;
    diagnosis->cell = cell;
    diagnosis->cell_x = x;
    diagnosis->cell_y = y;
}

// The fact is of frame number `frame` of an animation.
inline void diagnosis_set_frame(Diagnosis* diagnosis, std::int64_t frame) {
    if (diagnosis == nullptr) return;
    diagnosis->cell = frame;
    diagnosis->cell_x = 0;
    diagnosis->cell_y = 0;
    diagnosis->cell_is_frame = true;
}

// What a conversion that succeeded found worth a word: one fact each.
// The palette or the ranked colours, the pixels without a level, an empty
// picture, and those of some cells of a sheet; more than that are counted,
// not kept.
inline constexpr int MAX_WARNINGS = 8;

struct ConvertWarnings {
    Diagnosis items[MAX_WARNINGS];
    int count = 0;
    std::int64_t more = 0;  // warnings past the items, told as their count
};

// Keeps the warning, or counts it when the items are full.
inline void add_warning(ConvertWarnings* warnings, const Diagnosis& warning) {
    if (warnings->count < MAX_WARNINGS) {
        warnings->items[warnings->count++] = warning;
    } else {
        ++warnings->more;
    }
}
