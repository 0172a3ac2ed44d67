#include "view/view_texts.h"

#include "common/status_texts.h"
#include "view/view_status.h"

// The texts are Shift_JIS bytes; each readable text stands above its bytes.
// A literal is split where a hexadecimal escape would swallow the next letter.

namespace {

// The statuses grix-view reports in grix's words.
constexpr Status kGrixWords[] = {STATUS_NO_INPUT,    STATUS_BAD_OPTION,    STATUS_NO_MATCH,     STATUS_NO_MEMORY,
                                 STATUS_CANNOT_READ, STATUS_CANNOT_CREATE, STATUS_CANNOT_WRITE};

// Rows as grix's. A null text is grix's own: the same status says the same
// in that language, while the other needs grix-view's words (grix's English
// for 2 speaks of grix's command line).
constexpr StatusText kStatusTexts[] = {
    {STATUS_BAD_OPTION, nullptr, "Invalid parameter: an unknown option, or an option without a value it takes.\n"},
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
    // フレームが1枚のシートになりません(種類も大きさも同じフレームが要ります)。\n
    {STATUS_NOT_ONE_SHEET, "\x83t\x83\x8C\x81[\x83\x80\x82\xAA" "1\x96\x87\x82\xCC\x83V\x81[\x83g\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1(\x8E\xED\x97\xDE\x82\xE0\x91\xE5\x82\xAB\x82\xB3\x82\xE0\x93\xAF\x82\xB6\x83t\x83\x8C\x81[\x83\x80\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7)\x81" "B\n",
     "The frames do not make one sheet: they must all be of one kind and size.\n"},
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
    // 列数(--columns)は1から2147483647までの整数で指定してください。\n
    {ViewLine::bad_columns, "\x97\xF1\x90\x94(--columns)\x82\xCD" "1\x82\xA9\x82\xE7" "2147483647\x82\xDC\x82\xC5\x82\xCC\x90\xAE\x90\x94\x82\xC5\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B\n",
     "The columns (--columns) must be a whole number from 1 to 2147483647.\n"},
    // 間隔(--spacing)と余白(--margin)は0から2147483647までの整数で指定してください。\n
    {ViewLine::bad_gap, "\x8A\xD4\x8Au(--spacing)\x82\xC6\x97]\x94\x92(--margin)\x82\xCD" "0\x82\xA9\x82\xE7" "2147483647\x82\xDC\x82\xC5\x82\xCC\x90\xAE\x90\x94\x82\xC5\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B\n",
     "The spacing (--spacing) and the margin (--margin) must be whole numbers from 0 to 2147483647.\n"},
    // grixの出力ファイル(.pgd .pid .psp .c)を端末に表示するか、BMPかPNGに書き出します。いくつものフレームやシートのCソースは1枚のシートにします。\n
    {ViewLine::help_summary, "grix\x82\xCC\x8Fo\x97\xCD\x83t\x83@\x83" "C\x83\x8B(.pgd .pid .psp .c)\x82\xF0\x92[\x96\x96\x82\xC9\x95\\\x8E\xA6\x82\xB7\x82\xE9\x82\xA9\x81" "ABMP\x82\xA9PNG\x82\xC9\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xDC\x82\xB7\x81" "B\x82\xA2\x82\xAD\x82\xC2\x82\xE0\x82\xCC\x83t\x83\x8C\x81[\x83\x80\x82\xE2\x83V\x81[\x83g\x82\xCC" "C\x83\\\x81[\x83X\x82\xCD" "1\x96\x87\x82\xCC\x83V\x81[\x83g\x82\xC9\x82\xB5\x82\xDC\x82\xB7\x81" "B\n",
     "Shows a file grix wrote (.pgd .pid .psp .c) on the terminal, or writes it as a BMP or PNG; several frames, "
     "or the C file of a sheet, as one sheet.\n"},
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
