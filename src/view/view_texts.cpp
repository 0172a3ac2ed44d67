#include "view/view_texts.h"

#include "common/status_texts.h"
#include "view/view_status.h"

// The texts are Shift_JIS bytes; each readable text stands above its bytes.
// A literal is split where a hexadecimal escape would swallow the next letter.

namespace {

// The statuses grix-view reports in grix's words.
constexpr Status kGrixWords[] = {STATUS_NO_INPUT, STATUS_BAD_OPTION, STATUS_TOO_MANY_NAMES, STATUS_NO_MEMORY,
                                 STATUS_CANNOT_READ, STATUS_CANNOT_CREATE, STATUS_CANNOT_WRITE};

// Rows as grix's. A null text is grix's own: the same status says the same
// in that language, while the other needs grix-view's words (grix's English
// for 2 and 4 speaks of grix's command line).
constexpr StatusText kStatusTexts[] = {
    {STATUS_BAD_OPTION, nullptr, "Invalid parameter: an unknown option, or -o without a file name.\n"},
    {STATUS_TOO_MANY_NAMES, nullptr, "Too many names: give one file.\n"},
    // grix-view's files: the one it writes, whatever its kind, and the one it reads.
    // 画像が大きすぎて出力ファイルにできません。\n
    {STATUS_TOO_LARGE, "\x89\xE6\x91\x9C\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xC4\x8F\x6F\x97\xCD\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC9\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42\n",
     "The picture is too large for the output file.\n"},
    // grixの出力ファイル(.pgd .pid .psp .c)ではありません。\n
    {STATUS_NOT_GRIX_FILE, "grix\x82\xCC\x8F\x6F\x97\xCD\x83\x74\x83\x40\x83\x43\x83\x8B(.pgd .pid .psp .c)\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\n",
     "Not a file grix writes (.pgd .pid .psp .c).\n"},
    // ファイルの大きさがヘッダまたは横幅と合いません。\n
    {STATUS_SIZE_MISMATCH, "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x91\xE5\x82\xAB\x82\xB3\x82\xAA\x83\x77\x83\x62\x83\x5F\x82\xDC\x82\xBD\x82\xCD\x89\xA1\x95\x9D\x82\xC6\x8D\x87\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42\n",
     "The file's size does not fit its header or the width given.\n"},
    // .pspの表示には8の倍数の横幅(-w)が必要です。\n
    {STATUS_NEEDS_WIDTH, ".psp\x82\xCC\x95\x5C\x8E\xA6\x82\xC9\x82\xCD" "8\x82\xCC\x94\x7B\x90\x94\x82\xCC\x89\xA1\x95\x9D(-w)\x82\xAA\x95\x4B\x97\x76\x82\xC5\x82\xB7\x81\x42\n",
     "A .psp needs its width (-w), a multiple of 8.\n"},
};

struct LineText {
    ViewLine line;
    const char* bytes;
    const char* english;
};

constexpr LineText kLines[] = {
    // 横幅(-w)は正の整数で指定してください。\n
    {ViewLine::bad_width, "\x89\xA1\x95\x9D(-w)\x82\xCD\x90\xB3\x82\xCC\x90\xAE\x90\x94\x82\xC5\x8E\x77\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42\n",
     "The width (-w) must be a whole number from 1 to 2147483647.\n"},
    // 使用法：grix-view [-w 横幅] [-o 出力.bmp|出力.png] [--] ファイル\n
    {ViewLine::usage, "\x8E\x67\x97\x70\x96\x40\x81\x46grix-view [-w \x89\xA1\x95\x9D] [-o \x8F\x6F\x97\xCD.bmp|\x8F\x6F\x97\xCD.png] [--] \x83\x74\x83\x40\x83\x43\x83\x8B\n",
     "Usage: grix-view [-w width] [-o out.bmp|out.png] [--] file\n"},
    // grixの出力ファイル(.pgd .pid .psp .c)を端末に表示するか、BMPかPNGに書き出します。\n
    {ViewLine::help_summary, "grix\x82\xCC\x8F\x6F\x97\xCD\x83\x74\x83\x40\x83\x43\x83\x8B(.pgd .pid .psp .c)\x82\xF0\x92\x5B\x96\x96\x82\xC9\x95\x5C\x8E\xA6\x82\xB7\x82\xE9\x82\xA9\x81\x41" "BMP\x82\xA9PNG\x82\xC9\x8F\x91\x82\xAB\x8F\x6F\x82\xB5\x82\xDC\x82\xB7\x81\x42\n",
     "Shows a file grix wrote (.pgd .pid .psp .c) on the terminal, or writes it as a BMP or PNG.\n"},
    // \t-w 横幅, --width=横幅 : .pspの横幅(8の倍数)\n
    {ViewLine::help_width, "\t-w \x89\xA1\x95\x9D, --width=\x89\xA1\x95\x9D : .psp\x82\xCC\x89\xA1\x95\x9D(8\x82\xCC\x94\x7B\x90\x94)\n",
     "\t-w width, --width=width : the width of a .psp (a multiple of 8)\n"},
    // \t-o 出力, --output=出力 : 表示のかわりに書き出す(名前が.pngならPNG、ほかは4BIT-BMP)\n
    {ViewLine::help_output, "\t-o \x8F\x6F\x97\xCD, --output=\x8F\x6F\x97\xCD : \x95\x5C\x8E\xA6\x82\xCC\x82\xA9\x82\xED\x82\xE8\x82\xC9\x8F\x91\x82\xAB\x8F\x6F\x82\xB7(\x96\xBC\x91\x4F\x82\xAA.png\x82\xC8\x82\xE7PNG\x81\x41\x82\xD9\x82\xA9\x82\xCD" "4BIT-BMP)\n",
     "\t-o file, --output=file : write the picture instead of drawing it: a PNG when the name ends in .png, else a 4-bit BMP\n"},
    // \t-h, --help : この説明を表示\n
    {ViewLine::help_help, "\t-h, --help : \x82\xB1\x82\xCC\x90\xE0\x96\xBE\x82\xF0\x95\x5C\x8E\xA6\n",
     "\t-h, --help : show this help\n"},
    // \t--version : 版を表示\n
    {ViewLine::help_version, "\t--version : \x94\xC5\x82\xF0\x95\x5C\x8E\xA6\n",
     "\t--version : show the version\n"},
    // \t-- : これより後の引数はすべてファイル名\n
    {ViewLine::help_names, "\t-- : \x82\xB1\x82\xEA\x82\xE6\x82\xE8\x8C\xE3\x82\xCC\x88\xF8\x90\x94\x82\xCD\x82\xB7\x82\xD7\x82\xC4\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\n",
     "\t-- : every argument after this is a file name\n"},
};

static_assert(sizeof kLines / sizeof kLines[0] == static_cast<unsigned>(ViewLine::count), "a row for every line");

bool in_grix_words(Status status) {
    for (Status shared : kGrixWords) {
        if (shared == status) return true;
    }
    return false;
}

}  // namespace

const char* view_status_text(Status status, bool english) {
    const StatusText* own = find_status_text(kStatusTexts, status);
    const char* text = own == nullptr ? nullptr : english ? own->english : own->bytes;
    if (text != nullptr) return text;
    if (own == nullptr && !in_grix_words(status)) return nullptr;
    return english ? status_text_english(status) : status_text(status);
}

const char* view_line_text(ViewLine line, bool english) {
    for (const LineText& row : kLines) {
        if (row.line == line) return english ? row.english : row.bytes;
    }
    return nullptr;
}
