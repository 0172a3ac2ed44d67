#include "view/view_option_table.h"

#include <cstdint>

#include "common/decimal_value.h"

// The Japanese texts are Shift_JIS bytes; each readable text stands above
// its bytes. A literal is split where a hexadecimal escape would swallow the
// next letter.

namespace {

// A decimal number without sign from `least` to 2^31 - 1: the sides of a
// picture fit in 32 bits, and so does anything that adds to them.
bool parse_count(const char* text, std::int64_t least, std::int64_t* count) {
    std::uint64_t v = 0;
    if (!decimal_value(text, INT32_MAX, &v) || static_cast<std::int64_t>(v) < least) return false;
    *count = static_cast<std::int64_t>(v);
    return true;
}

// Each setter says itself what was wrong with its value; a missing value is
// refused as null.
bool refuse(ViewOptions* options, UsageProblem problem) {
    options->problem = problem;
    return false;
}

bool set_width(ViewOptions* options, const char* value) {
    return parse_count(value, 1, &options->width) || refuse(options, UsageProblem::bad_width);
}

bool set_output(ViewOptions* options, const char* value) {
    if (value == nullptr || value[0] == '\0') return refuse(options, UsageProblem::bad_option);
    options->output = value;
    return true;
}

bool set_columns(ViewOptions* options, const char* value) {
    return parse_count(value, 1, &options->grid.columns) || refuse(options, UsageProblem::bad_columns);
}

bool set_spacing(ViewOptions* options, const char* value) {
    return parse_count(value, 0, &options->grid.spacing) || refuse(options, UsageProblem::bad_gap);
}

bool set_margin(ViewOptions* options, const char* value) {
    return parse_count(value, 0, &options->grid.margin) || refuse(options, UsageProblem::bad_gap);
}

constexpr ViewOption kRows[] = {
    {.letter = 'w',
     .long_name = "width",
     // 横幅
     .value = {"\x89\xA1\x95\x9D", "width"},
     // .pspの横幅、またはシートの.pspフレームの横幅(8の倍数)
     .usage = {".psp\x82\xCC\x89\xA1\x95\x9D\x81" "A\x82\xDC\x82\xBD\x82\xCD\x83V\x81[\x83g\x82\xCC.psp\x83t\x83\x8C\x81[\x83\x80\x82\xCC\x89\xA1\x95\x9D(8\x82\xCC\x94{\x90\x94)",
               "the width of a .psp, or of each .psp frame of a sheet (a multiple of 8)"},
     .set = set_width},
    {.letter = 'o',
     .long_name = "output",
     // 出力
     .value = {"\x8Fo\x97\xCD", "file"},
     // 表示のかわりに書き出す(名前が.pngならPNG、ほかは4BIT-BMP)
     .usage = {"\x95\\\x8E\xA6\x82\xCC\x82\xA9\x82\xED\x82\xE8\x82\xC9\x8F\x91\x82\xAB\x8Fo\x82\xB7(\x96\xBC\x91O\x82\xAA.png\x82\xC8\x82\xE7PNG\x81" "A\x82\xD9\x82\xA9\x82\xCD" "4BIT-BMP)",
               "write the picture instead of drawing it: a PNG when the name ends in .png, else a 4-bit BMP"},
     // A picture grix reads back; the completions offer .bmp and .png files.
     .completion = "file",
     // Where the picture goes, not what it shows.
     .scope = OptionScope::run,
     .set = set_output},
    {.long_name = "columns",
     .value = {"N", "N"},
     // シートの1行のセルの数(既定: すべてを1行に)
     .usage = {"\x83V\x81[\x83g\x82\xCC" "1\x8Ds\x82\xCC\x83Z\x83\x8B\x82\xCC\x90\x94(\x8A\xF9\x92\xE8: \x82\xB7\x82\xD7\x82\xC4\x82\xF0" "1\x8Ds\x82\xC9)",
               "cells to a row of a sheet (default: all in one row)"},
     .set = set_columns},
    {.long_name = "spacing",
     .value = {"S", "S"},
     // シートのフレームの間の透明なピクセル(既定0)
     .usage = {"\x83V\x81[\x83g\x82\xCC\x83t\x83\x8C\x81[\x83\x80\x82\xCC\x8A\xD4\x82\xCC\x93\xA7\x96\xBE\x82\xC8\x83s\x83N\x83Z\x83\x8B(\x8A\xF9\x92\xE8" "0)",
               "transparent pixels between the frames of a sheet (default 0)"},
     .set = set_spacing},
    {.long_name = "margin",
     .value = {"M", "M"},
     // シートの周りの透明なピクセル(既定0)
     .usage = {"\x83V\x81[\x83g\x82\xCC\x8E\xFC\x82\xE8\x82\xCC\x93\xA7\x96\xBE\x82\xC8\x83s\x83N\x83Z\x83\x8B(\x8A\xF9\x92\xE8" "0)",
               "transparent pixels around a sheet (default 0)"},
     .set = set_margin},
    {// これより後の引数はすべてファイル名
     .usage = {"\x82\xB1\x82\xEA\x82\xE6\x82\xE8\x8C\xE3\x82\xCC\x88\xF8\x90\x94\x82\xCD\x82\xB7\x82\xD7\x82\xC4\x83t\x83@\x83" "C\x83\x8B\x96\xBC",
               "every argument after this is a file name"},
     .action = OptionAction::end_of_options,
     .scope = OptionScope::run},
    {.letter = 'h',
     .long_name = "help",
     // この説明を表示
     .usage = {"\x82\xB1\x82\xCC\x90\xE0\x96\xBE\x82\xF0\x95\\\x8E\xA6", "show this help"},
     .action = OptionAction::help,
     .scope = OptionScope::run},
    {.long_name = "version",
     // 版を表示
     .usage = {"\x94\xC5\x82\xF0\x95\\\x8E\xA6", "show the version"},
     .action = OptionAction::version,
     .scope = OptionScope::run},
};

static_assert(only_set_rows_convert(std::span<const ViewOption>(kRows)), "--help, --version and -- belong to the run");

// 使用法：grix-view
constexpr OptionText kLead = {"\x8Eg\x97p\x96@\x81" "Fgrix-view", "Usage: grix-view"};
// ファイル ...
constexpr OptionText kOperands = {"\x83t\x83@\x83" "C\x83\x8B ...", "file ..."};

}  // namespace

std::span<const ViewOption> view_option_rows() { return kRows; }

void write_view_synopsis(MessageLanguage language, const TextSink& sink) {
    write_synopsis(view_option_rows(), in_language(kLead, language), in_language(kOperands, language), language,
                   sink);
}

void write_view_option_lines(MessageLanguage language, const TextSink& sink) {
    for (const ViewOption& row : kRows) write_usage_line(row, language, sink);
}
