/*
 * Turns each option of the command line into a change of a ConvertOptions, by way of a table whose
 * rows pair an option's spelling and usage text with a setter. A setter checks its value, writes
 * its fields and returns false for a value it refuses; explain_option_value can then find the row
 * again by its long name and let its explain function tell why. No setter looks at what an earlier
 * one wrote, so a later option replaces an earlier one, and the combinations that may not meet are
 * stated in the rows' excludes and undoes. Static assertions hold the table to its rules at
 * compile time.
 */
#include "cli/grix_options.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/colour_list.h"
#include "common/decimal_value.h"
#include "output/c_names.h"

// The Japanese texts are Shift_JIS bytes; each readable text stands above
// its bytes. A literal is split where a hexadecimal escape would swallow the
// next letter.

namespace {

// The mode is a template argument, so each choice becomes a function of its own with the signature
// that every row's set has. The value goes unnamed because a switch has none. Rows of one group
// write the same field, so with -1 and then -2 the mode ends as 2 bits.
template <Mode mode>
bool set_mode(ConvertOptions* options, const char*) {
    options->mode = mode;
    return true;
}

// Only the order is stored here. That -r cannot stand with the options that map by colour is said
// by the rows' excludes, not tested by the setter.
template <PaletteOrder order>
bool set_order(ConvertOptions* options, const char*) {
    options->palette_order = order;
    return true;
}

template <OutputForm form>
bool set_form(ConvertOptions* options, const char*) {
    options->output_form = form;
    return true;
}

// The flag is a pointer to a bool member of ConvertOptions itself, fixed at compile time, so one
// template serves -c, -k, -q and --header. A flag inside a nested struct, as skip_empty is, cannot
// be named this way and has its own setter.
template <bool ConvertOptions::*flag>
bool set_flag(ConvertOptions* options, const char*) {
    options->*flag = true;
    return true;
}

// A count, at most 2^63 - 1.
bool set_max_pixels(ConvertOptions* options, const char* value) {
    // 0 is let through here, unlike a cell's side: the usage text gives it the meaning of no
    // limit.
    return decimal_value(value, INT64_MAX, &options->max_pixels);
}

// A number of pixels beside a side, at most 2^31 - 1; 0 only where allowed.
bool parse_side(const char* text, const char* end, std::uint32_t* side, bool zero_allowed) {
    // The number is read into 64 bits first, and *side is written only once it has passed, so a
    // refused side leaves the old one in place.
    std::uint64_t value = 0;
    if (!decimal_value(text, end, INT32_MAX, &value) || (value == 0 && !zero_allowed)) return false;
    *side = static_cast<std::uint32_t>(value);
    // The bound of 2^31 - 1 makes the narrowing to 32 bits lossless.
    return true;
}

// parse_side takes the end of its text because a width stops at the "x"; a value that is one whole
// number passes its terminator as the end.
const char* end_of(const char* text) { return text + std::strlen(text); }

// WxH: the cell's width and height, "x" or "X" between them.
bool set_sheet(ConvertOptions* options, const char* value) {
    // A missing value has to be caught before the loop below reads its first character.
    if (value == nullptr) return false;
    const char* x = value;
    while (*x != '\0' && *x != 'x' && *x != 'X') ++x;
    // Without a separator there is only one side, as in "16", and the value is refused rather than
    // taken as a square.
    if (*x == '\0') return false;
    // For "16x8", x stands at index 2: the width is read from the two characters before it and the
    // height from the "8" after it. Only the first "x" splits, so of "16x8x2" the whole "8x2" goes
    // to the height. The width is stored before the height is read, so false can leave the new
    // width behind.
    return parse_side(value, x, &options->sheet.cell_width, false) &&
           parse_side(x + 1, end_of(x + 1), &options->sheet.cell_height, false);
}

// 0 is a valid margin, where a cell's side must be at least 1. The null test comes first because
// end_of measures the string.
bool set_sheet_margin(ConvertOptions* options, const char* value) {
    return value != nullptr && parse_side(value, end_of(value), &options->sheet.margin, true);
}

// 0 is valid here too: cells that touch one another.
bool set_sheet_spacing(ConvertOptions* options, const char* value) {
    return value != nullptr && parse_side(value, end_of(value), &options->sheet.spacing, true);
}

// Written out because the flag lives in the sheet's grid, out of reach of set_flag. Since it is
// part of the grid, --no-sheet clears it as well.
bool set_skip_empty(ConvertOptions* options, const char*) {
    options->sheet.skip_empty = true;
    return true;
}

// The colours of levels 0 to 3; mapping by them is mapping by colour.
bool set_colours(ConvertOptions* options, const char* value) {
    // The list is parsed straight into the options. The null pointer asks for no diagnosis, as
    // explain_colours reads the value again when one is wanted.
    if (value == nullptr || !parse_colour_list(value, &options->colours, nullptr)) return false;
    options->by_colour = true;
    return true;
}

// Parses the refused value a second time, now for the diagnosis and without storing colours. The
// result is turned round: a parse that fails is an explanation that succeeded, so true means *why
// is filled.
bool explain_colours(const char* value, Diagnosis* why) { return !parse_colour_list(value, nullptr, why); }

// One word that --dither accepts and the method it selects. A new method needs its entry here, its
// word in kDitherWords at the same place, and its mention in the usage texts.
struct DitherName {
    const char* name;
    DitherMethod method;
};

constexpr DitherName kDitherNames[] = {
    {"nearest", DitherMethod::nearest},
    {"ordered", DitherMethod::ordered},
    {"ordered8", DitherMethod::ordered8},
    {"floyd-steinberg", DitherMethod::floyd_steinberg},
    {"atkinson", DitherMethod::atkinson},
};

// The completion words of --dither: the names above, in their order.
constexpr const char* kDitherWords = "nearest ordered ordered8 floyd-steinberg atkinson";

// Walks the word list and the table side by side at compile time. A name added to one alone, or in
// another order, stops the build instead of leaving the completions out of step with the parser.
constexpr bool dither_words_are_the_names() {
    const char* p = kDitherWords;
    for (const DitherName& entry : kDitherNames) {
        // Each name but the first must follow exactly one space. The short circuit matters: at the
        // start of the list the right side is not evaluated, so p does not move.
        if (p != kDitherWords && *p++ != ' ') return false;
        for (const char* n = entry.name; *n != '\0'; ++n) {
            // A list that ends too soon is caught here, since its terminator differs from any
            // letter of a name; p therefore never reads beyond it.
            if (*p++ != *n) return false;
        }
    }
    // Anything left over is a word without a method. It also catches a longer last word, as every
    // name has been matched by now.
    return *p == '\0';
}
static_assert(dither_words_are_the_names(), "--dither completes to its methods' names");

bool set_dither(ConvertOptions* options, const char* value) {
    if (value == nullptr) return false;
    for (const DitherName& entry : kDitherNames) {
        // The whole word must match, in small letters: "ordered" does not select "ordered8", and
        // "Atkinson" is refused.
        if (std::strcmp(value, entry.name) == 0) {
            options->dither = entry.method;
            // Dithering works on colours, so choosing any method, "nearest" included, also
            // switches on mapping by colour, as -c would.
            options->by_colour = true;
            return true;
        }
    }
    return false;
}

// The method as given, ASCII that prints, for the line.
void value_text(const char* value, Diagnosis* why) {
    // A fixed buffer, so a longer value is cut at DIAGNOSIS_TEXT_BYTES - 1 characters. The loop
    // keeps one byte free for the terminator.
    char text[DIAGNOSIS_TEXT_BYTES];
    std::size_t used = 0;
    for (const char* p = value; *p != '\0' && used + 1 < sizeof text; ++p) {
        // Where char is signed, a byte such as 0x83 would be negative; as unsigned it compares as
        // 131 and is shown as "?".
        const unsigned char c = static_cast<unsigned char>(*p);
        text[used++] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    text[used] = '\0';
    diagnosis_set_text(why, text);
}

// Called for a value set_dither has already refused, so it compares nothing again and has an
// explanation in every case. The value must not be null, as value_text reads it at once.
bool explain_dither(const char* value, Diagnosis* why) {
    diagnose(why, Fact::dither_method_unknown);
    value_text(value, why);
    return true;
}

// 0 to 255.
bool set_alpha_threshold(ConvertOptions* options, const char* value) {
    std::uint64_t threshold = 0;
    // The bound keeps the cast below exact: "256" is refused, where a plain narrowing would turn
    // it into 0.
    if (!decimal_value(value, 255, &threshold)) return false;
    options->alpha_threshold = static_cast<std::uint8_t>(threshold);
    options->by_colour = true;
    return true;
}

// One fact covers both a value that is no number and one above 255; the text shows which was
// typed.
bool explain_alpha_threshold(const char* value, Diagnosis* why) {
    diagnose(why, Fact::alpha_threshold_refused);
    value_text(value, why);
    return true;
}

// An identifier, copied whole; the argument's own limit keeps it inside the
// field.
bool set_array_name(ConvertOptions* options, const char* value) {
    // The null test must come first, as the other two read the string. The length test uses >=
    // because the terminator needs a byte of the field too.
    if (value == nullptr || !is_array_name(value) || std::strlen(value) >= sizeof options->array_name) return false;
    std::memcpy(options->array_name, value, std::strlen(value) + 1);
    return true;
}

// The same fact serves a name that is no identifier and one too long for the field.
bool explain_array_name(const char* value, Diagnosis* why) {
    diagnose(why, Fact::array_name_refused);
    diagnosis_set_name(why, 0, value, std::strlen(value));
    return true;
}

// Any folder name but none at all.
bool set_output_dir(ConvertOptions* options, const char* value) {
    // A name that does not fit is refused, not cut: a shortened path would point to another
    // folder.
    if (value == nullptr || *value == '\0' || std::strlen(value) >= sizeof options->output_dir) return false;
    std::memcpy(options->output_dir, value, std::strlen(value) + 1);
    return true;
}

// The forms that switch an option off, so that a command line can undo
// what a line of a settings file switched on: each leaves its fields as
// the defaults have them.
bool unset_sheet(ConvertOptions* options, const char*) {
    // A fresh grid clears the cell size, margin, spacing and skip_empty together, which is why the
    // row's undoes lists all four options. A field added to SheetGrid is reset here too, and its
    // option belongs in that list.
    options->sheet = SheetGrid{};
    return true;
}

bool unset_skip_empty(ConvertOptions* options, const char*) {
    options->sheet.skip_empty = false;
    return true;
}

// Mapping by index again: -c and everything that implies it.
bool unset_by_colour(ConvertOptions* options, const char*) {
    // All the fields written by -c, --colours, --dither and --alpha-threshold go back together. If
    // one stayed, it would come to life again with a later -c: after "--dither atkinson
    // --no-by-colour -c" there must be no dithering.
    options->by_colour = false;
    options->colours = ColourMap{};
    options->dither = DitherMethod::none;
    options->alpha_threshold = DEFAULT_ALPHA_THRESHOLD;
    return true;
}

// Only the colours go back to their default. by_colour stays on although --colours switched it on,
// because -c or --dither may have asked for it too; --no-by-colour is what returns to the palette
// index.
bool unset_colours(ConvertOptions* options, const char*) {
    options->colours = ColourMap{};
    return true;
}

// Leaves by_colour on, for the same reason as unset_colours.
bool unset_dither(ConvertOptions* options, const char*) {
    options->dither = DitherMethod::none;
    return true;
}

bool unset_header(ConvertOptions* options, const char*) {
    options->header = false;
    return true;
}

bool unset_array_name(ConvertOptions* options, const char*) {
    // The whole field is cleared, not just its first byte: after "hero" a lone terminator would
    // leave "ero" behind it, and the table's test compares the options byte for byte with the
    // defaults.
    std::memset(options->array_name, 0, sizeof options->array_name);
    return true;
}

// The settings file's name, read once the command line is.
bool set_settings_file(ConvertOptions* options, const char* value) {
    // Only the name is checked and kept here; nothing is opened, so a file that does not exist is
    // no reason to refuse the option.
    if (value == nullptr || *value == '\0' || std::strlen(value) >= sizeof options->settings_file) return false;
    std::memcpy(options->settings_file, value, std::strlen(value) + 1);
    return true;
}

// The order of the rows carries meaning. or_previous joins a row to the one above as another
// choice of the same group, so a row put inside -1 to -s, -n to -r or -b to -h would break that
// group apart. A new option that takes a value needs a sample in the table's test, and one that
// switches something on for a picture needs a row that undoes it.
constexpr GrixOption kOptions[] = {
    {.letter = '1',
     // 1pixel=1BITに変換
     .usage = {"1pixel=1BIT\x82\xC9\x95\xCF\x8A\xB7", "1 bit per pixel (.pgd)"},
     .set = set_mode<Mode::pgd_1bit>},
    {.letter = '2',
     .or_previous = true,
     // 1pixel=2BITに変換
     .usage = {"1pixel=2BIT\x82\xC9\x95\xCF\x8A\xB7", "2 bits per pixel (.pgd)"},
     .set = set_mode<Mode::pgd_2bit>},
    {.letter = 'm',
     .or_previous = true,
     // 1pixel=2BIT+Maskに変換(default)
     .usage = {"1pixel=2BIT+Mask\x82\xC9\x95\xCF\x8A\xB7(default)",
               "2 bits per pixel and a transparency mask (.pgd, default)"},
     .set = set_mode<Mode::pgd_2bit_mask>},
    {.letter = 'i',
     .or_previous = true,
     // 1pixel=2BITのアイコンに変換
     .usage = {"1pixel=2BIT\x82\xCC\x83" "A\x83" "C\x83R\x83\x93\x82\xC9\x95\xCF\x8A\xB7",
               "2-bit icon of 32 x 32 pixels (.pid)"},
     .set = set_mode<Mode::pid_icon>},
    {.letter = 's',
     .or_previous = true,
     // スプライト形式で出力(拡張子=.psp)
     .usage = {"\x83X\x83v\x83\x89\x83" "C\x83g\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.psp)",
               "2-bit sprite with a mask (.psp)"},
     .set = set_mode<Mode::psp_sprite>},
    {.letter = 'n',
     // パレット０～３を、白～黒で出力(default)
     .usage = {"\x83p\x83\x8C\x83" "b\x83g\x82O\x81`\x82R\x82\xF0\x81" "A\x94\x92\x81`\x8D\x95\x82\xC5\x8Fo\x97\xCD(default)",
               "palette entries 0-3 are white to black (default)"},
     .set = set_order<PaletteOrder::normal>},
    {.letter = 'r',
     .or_previous = true,
     // パレット０～３を、黒～白で出力
     .usage = {"\x83p\x83\x8C\x83" "b\x83g\x82O\x81`\x82R\x82\xF0\x81" "A\x8D\x95\x81`\x94\x92\x82\xC5\x8Fo\x97\xCD",
               "palette entries 0-3 are black to white"},
     .excludes = "-c --colours --dither --alpha-threshold",
     .set = set_order<PaletteOrder::reversed>},
    {.letter = 'c',
     // 色の明るさで白～黒に変換(PNG,フルカラー可,-rとは併用不可)
     .usage = {"\x90" "F\x82\xCC\x96\xBE\x82\xE9\x82\xB3\x82\xC5\x94\x92\x81`\x8D\x95\x82\xC9\x95\xCF\x8A\xB7(PNG,\x83t\x83\x8B\x83J\x83\x89\x81[\x89\xC2,-r\x82\xC6\x82\xCD\x95\xB9\x97p\x95s\x89\xC2)",
               "by colour: brightness decides white to black (PNG, true colour; not with -r)"},
     .excludes = "-r",
     .set = set_flag<&ConvertOptions::by_colour>},
    {.letter = 'b',
     // バイナリ形式で出力(default)
     .usage = {"\x83o\x83" "C\x83i\x83\x8A\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(default)", "binary file (default)"},
     .excludes = "--header",
     .set = set_form<OutputForm::binary>},
    {.letter = 'd',
     .or_previous = true,
     // C言語ソース形式(10進数)で出力(拡張子=.c)
     .usage = {"C\x8C\xBE\x8C\xEA\x83\x5C\x81[\x83X\x8C`\x8E\xAE(10\x90i\x90\x94)\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.c)",
               "C source, decimal (.c)"},
     .set = set_form<OutputForm::source_decimal>},
    {.letter = 'h',
     .or_previous = true,
     // C言語ソース形式(16進数)で出力(拡張子=.c)
     .usage = {"C\x8C\xBE\x8C\xEA\x83\x5C\x81[\x83X\x8C`\x8E\xAE(16\x90i\x90\x94)\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.c)",
               "C source, hexadecimal (.c)"},
     .set = set_form<OutputForm::source_hexadecimal>},
    {.letter = 'k',
     // 変換できないファイルがあっても続行
     .usage = {"\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xC8\x82\xA2\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x82\xA0\x82\xC1\x82\xC4\x82\xE0\x91\xB1\x8Ds",
               "keep going past a file that cannot be converted"},
     .scope = OptionScope::run,
     .set = set_flag<&ConvertOptions::keep_going>},
    {.letter = 'q',
     // バナー・備考・警告を表示しない(エラーは表示)
     .usage = {"\x83o\x83i\x81[\x81" "E\x94\xF5\x8Dl\x81" "E\x8Cx\x8D\x90\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xC8\x82\xA2(\x83G\x83\x89\x81[\x82\xCD\x95\x5C\x8E\xA6)",
               "quiet: no banner, notes or warnings (errors are always shown)"},
     .scope = OptionScope::run,
     .set = set_flag<&ConvertOptions::quiet>},
    {.long_name = "sheet",
     .value = {"WxH", "WxH"},
     // 画像をW×Hピクセルのセルに分け、セルごとに変換
     .usage = {"\x89\xE6\x91\x9C\x82\xF0W\x81~H\x83s\x83N\x83Z\x83\x8B\x82\xCC\x83Z\x83\x8B\x82\xC9\x95\xAA\x82\xAF\x81" "A\x83Z\x83\x8B\x82\xB2\x82\xC6\x82\xC9\x95\xCF\x8A\xB7",
               "a sprite sheet: cut the picture into cells of W x H pixels, each converted"},
     .set = set_sheet},
    {.long_name = "no-sheet",
     // シートに分けない(--sheetと--sheet-margin等を打ち消す)
     .usage = {"\x83V\x81[\x83g\x82\xC9\x95\xAA\x82\xAF\x82\xC8\x82\xA2(--sheet\x82\xC6--sheet-margin\x93\x99\x82\xF0\x91\xC5\x82\xBF\x8F\xC1\x82\xB7)",
               "no sheet: undoes --sheet, its margin, spacing and --skip-empty"},
     .undoes = "--sheet --sheet-margin --sheet-spacing --skip-empty",
     .set = unset_sheet},
    {.long_name = "sheet-margin",
     .value = {"M", "M"},
     // シートの周りの余白(ピクセル)
     .usage = {"\x83V\x81[\x83g\x82\xCC\x8E\xFC\x82\xE8\x82\xCC\x97]\x94\x92(\x83s\x83N\x83Z\x83\x8B)",
               "pixels around the sheet's grid"},
     .set = set_sheet_margin},
    {.long_name = "sheet-spacing",
     .value = {"S", "S"},
     // セルの間隔(ピクセル)
     .usage = {"\x83Z\x83\x8B\x82\xCC\x8A\xD4\x8Au(\x83s\x83N\x83Z\x83\x8B)", "pixels between the sheet's cells"},
     .set = set_sheet_spacing},
    {.long_name = "skip-empty",
     // すべて透明なセルやフレームは出力しない
     .usage = {"\x82\xB7\x82\xD7\x82\xC4\x93\xA7\x96\xBE\x82\xC8\x83Z\x83\x8B\x82\xE2\x83t\x83\x8C\x81[\x83\x80\x82\xCD\x8Fo\x97\xCD\x82\xB5\x82\xC8\x82\xA2",
               "no output for a cell or an animation's frame whose every pixel is transparent"},
     .set = set_skip_empty},
    {.long_name = "no-skip-empty",
     // 透明なセルも出力する(--skip-emptyを打ち消す)
     .usage = {"\x93\xA7\x96\xBE\x82\xC8\x83Z\x83\x8B\x82\xE0\x8Fo\x97\xCD\x82\xB7\x82\xE9(--skip-empty\x82\xF0\x91\xC5\x82\xBF\x8F\xC1\x82\xB7)",
               "an empty cell is output too: undoes --skip-empty"},
     .undoes = "--skip-empty",
     .set = unset_skip_empty},
    {.long_name = "max-pixels",
     .value = {"N", "N"},
     // 画像の画素数の上限(既定268435456、0で無制限)
     .usage = {"\x89\xE6\x91\x9C\x82\xCC\x89\xE6\x91" "f\x90\x94\x82\xCC\x8F\xE3\x8C\xC0(\x8A\xF9\x92\xE8" "268435456\x81" "A0\x82\xC5\x96\xB3\x90\xA7\x8C\xC0)",
               "the most pixels a picture may have (default 268435456; 0: no limit)"},
     .set = set_max_pixels},
    {.long_name = "colours",
     .value = {"C0,C1,C2,C3", "C0,C1,C2,C3"},
     // レベル0～3の色(#RRGGBB、白から順に)。-cを含む
     .usage = {"\x83\x8C\x83x\x83\x8B" "0\x81`3\x82\xCC\x90" "F(#RRGGBB\x81" "A\x94\x92\x82\xA9\x82\xE7\x8F\x87\x82\xC9)\x81" "B-c\x82\xF0\x8A\xDC\x82\xDE",
               "the colours of levels 0 to 3, #RRGGBB, white first; implies -c"},
     .excludes = "-r",
     .set = set_colours,
     .explain = explain_colours},
    {.long_name = "no-colours",
     // レベルの色を指定しない(--coloursを打ち消す)
     .usage = {"\x83\x8C\x83x\x83\x8B\x82\xCC\x90" "F\x82\xF0\x8Ew\x92\xE8\x82\xB5\x82\xC8\x82\xA2(--colours\x82\xF0\x91\xC5\x82\xBF\x8F\xC1\x82\xB7)",
               "no colours of the levels: undoes --colours"},
     .undoes = "--colours",
     .set = unset_colours},
    {.long_name = "dither",
     .value = {"METHOD", "METHOD"},
     // ディザをかける(nearest,ordered,ordered8,floyd-steinberg,atkinson)。-cを含む
     .usage = {"\x83" "f\x83" "B\x83U\x82\xF0\x82\xA9\x82\xAF\x82\xE9(nearest,ordered,ordered8,floyd-steinberg,atkinson)\x81" "B-c\x82\xF0\x8A\xDC\x82\xDE",
               "dither: nearest, ordered, ordered8, floyd-steinberg or atkinson; implies -c"},
     .completion = kDitherWords,
     .excludes = "-r",
     .set = set_dither,
     .explain = explain_dither},
    {.long_name = "no-dither",
     // ディザをかけない(--ditherを打ち消す)
     .usage = {"\x83" "f\x83" "B\x83U\x82\xF0\x82\xA9\x82\xAF\x82\xC8\x82\xA2(--dither\x82\xF0\x91\xC5\x82\xBF\x8F\xC1\x82\xB7)",
               "no dithering: undoes --dither"},
     .undoes = "--dither",
     .set = unset_dither},
    {.long_name = "alpha-threshold",
     .value = {"N", "N"},
     // アルファがN未満の画素は透明(既定128)。-cを含む
     .usage = {"\x83" "A\x83\x8B\x83t\x83@\x82\xAAN\x96\xA2\x96\x9E\x82\xCC\x89\xE6\x91" "f\x82\xCD\x93\xA7\x96\xBE(\x8A\xF9\x92\xE8" "128)\x81" "B-c\x82\xF0\x8A\xDC\x82\xDE",
               "alpha below N is transparent (default 128); implies -c"},
     .excludes = "-r",
     .set = set_alpha_threshold,
     .explain = explain_alpha_threshold},
    {.long_name = "no-by-colour",
     // インデックスで変換(-cと、-cを含むオプションを打ち消す)
     .usage = {"\x83" "C\x83\x93\x83" "f\x83" "b\x83N\x83X\x82\xC5\x95\xCF\x8A\xB7(-c\x82\xC6\x81" "A-c\x82\xF0\x8A\xDC\x82\xDE\x83I\x83v\x83V\x83\x87\x83\x93\x82\xF0\x91\xC5\x82\xBF\x8F\xC1\x82\xB7)",
               "by palette index again: undoes -c and the options that imply it"},
     .undoes = "-c --colours --dither --alpha-threshold",
     .set = unset_by_colour},
    {.long_name = "header",
     // Cソースと一緒にヘッダ(.h)を出力(-d,-hと併用)
     .usage = {"C\x83\x5C\x81[\x83X\x82\xC6\x88\xEA\x8F\x8F\x82\xC9\x83w\x83" "b\x83_(.h)\x82\xF0\x8Fo\x97\xCD(-d,-h\x82\xC6\x95\xB9\x97p)",
               "also write a C header (.h) beside the C source (with -d or -h)"},
     .excludes = "-b",
     .set = set_flag<&ConvertOptions::header>},
    {.long_name = "no-header",
     // ヘッダを出力しない(--headerを打ち消す)
     .usage = {"\x83w\x83" "b\x83_\x82\xF0\x8Fo\x97\xCD\x82\xB5\x82\xC8\x82\xA2(--header\x82\xF0\x91\xC5\x82\xBF\x8F\xC1\x82\xB7)",
               "no C header: undoes --header"},
     .undoes = "--header",
     .set = unset_header},
    {.long_name = "name",
     .value = {"NAME", "NAME"},
     // C配列の名前(Cの識別子)
     .usage = {"C\x94z\x97\xF1\x82\xCC\x96\xBC\x91O(C\x82\xCC\x8E\xAF\x95\xCA\x8Eq)",
               "the name of the C array (a C identifier)"},
     .set = set_array_name,
     .explain = explain_array_name},
    {.long_name = "no-name",
     // 配列の名前を出力ファイル名から作る(--nameを打ち消す)
     .usage = {"\x94z\x97\xF1\x82\xCC\x96\xBC\x91O\x82\xF0\x8Fo\x97\xCD\x83t\x83@\x83" "C\x83\x8B\x96\xBC\x82\xA9\x82\xE7\x8D\xEC\x82\xE9(--name\x82\xF0\x91\xC5\x82\xBF\x8F\xC1\x82\xB7)",
               "the array named after the output file: undoes --name"},
     .undoes = "--name",
     .set = unset_array_name},
    {.long_name = "output-dir",
     .value = {"DIR", "DIR"},
     // 出力をすべてフォルダDIRに書き出す(なければ作成)
     .usage = {"\x8Fo\x97\xCD\x82\xF0\x82\xB7\x82\xD7\x82\xC4\x83t\x83H\x83\x8B\x83_DIR\x82\xC9\x8F\x91\x82\xAB\x8Fo\x82\xB7(\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x8D\xEC\x90\xAC)",
               "write every output into the folder DIR (made when missing)"},
     .completion = "folder",
     .scope = OptionScope::run,
     .set = set_output_dir},
    {.long_name = "settings",
     .value = {"FILE", "FILE"},
     // 画像ごとのオプションを設定ファイルFILE(.grix)から読む
     .usage = {"\x89\xE6\x91\x9C\x82\xB2\x82\xC6\x82\xCC\x83I\x83v\x83V\x83\x87\x83\x93\x82\xF0\x90\xDD\x92\xE8\x83t\x83@\x83" "C\x83\x8B" "FILE(.grix)\x82\xA9\x82\xE7\x93\xC7\x82\xDE",
               "read each picture's options from the settings file FILE (.grix)"},
     .completion = "settings",
     .scope = OptionScope::run,
     .set = set_settings_file},
    {// これより後の引数はすべてファイル名
     .usage = {"\x82\xB1\x82\xEA\x82\xE6\x82\xE8\x8C\xE3\x82\xCC\x88\xF8\x90\x94\x82\xCD\x82\xB7\x82\xD7\x82\xC4\x83t\x83@\x83" "C\x83\x8B\x96\xBC",
               "every argument after this is a file name"},
     .action = OptionAction::end_of_options,
     .scope = OptionScope::run},
    {.long_name = "help",
     // この説明を表示
     .usage = {"\x82\xB1\x82\xCC\x90\xE0\x96\xBE\x82\xF0\x95\x5C\x8E\xA6", "show this text"},
     .action = OptionAction::help,
     .scope = OptionScope::run},
    {.long_name = "version",
     // 版とライセンスを表示
     .usage = {"\x94\xC5\x82\xC6\x83\x89\x83" "C\x83Z\x83\x93\x83X\x82\xF0\x95\x5C\x8E\xA6",
               "show the version and the licence"},
     .action = OptionAction::version,
     .scope = OptionScope::run},
};

// grix reads its letters as clusters of switches (-1r, -sc), capitals as
// small letters; a letter with a value would need a rule for where its value
// ends inside a cluster, so values are for long options. That each letter
// has a setter is a test's (grix_options_test.cpp): GCC does not take a
// comparison of function pointers as constant under -fsanitize=null.
constexpr bool letters_are_small_switches() {
    for (const GrixOption& option : kOptions) {
        if (option.letter >= 'A' && option.letter <= 'Z') return false;
        // Rows without a letter are free to take a value or act otherwise. This is why help has
        // only its long name: -h already selects the hexadecimal C source.
        if (option.letter != '\0' && (takes_value(option) || option.action != OptionAction::set)) return false;
    }
    return true;
}
static_assert(letters_are_small_switches(), "grix's letters are small letters that set a switch");
// An exclusion is written in both rows: --dither names -r, and -r names --dither. A new option
// that implies -c must therefore also be added to the list of -r.
static_assert(exclusions_are_mutual(std::span<const GrixOption>(kOptions)),
              "each exclusion names rows of the table, on both sides");
// These rows have no setter, so they could not be applied to the options of a single picture.
static_assert(only_set_rows_convert(std::span<const GrixOption>(kOptions)),
              "--help, --version and -- belong to the run");

}  // namespace

// The table is a constant that lasts as long as the program, so callers may keep the span and
// pointers to its rows.
std::span<const GrixOption> grix_options() { return kOptions; }

bool explain_option_value(const OptionProblem& problem, Diagnosis* why) {
    // The explainers read the value without a null test of their own, so it is made here for all
    // of them.
    if (problem.kind != OptionProblemKind::value_refused || problem.value == nullptr) return false;
    const GrixOption* row = find_long_option(grix_options(), problem.long_name);
    // A row without an explain function gives false, and the caller falls back on the general
    // message. "--dither=foo" is told by explain_dither, while "--sheet=16" gets the general
    // refusal with a hint at the form of the value.
    return row != nullptr && row->explain != nullptr && row->explain(problem.value, why);
}
