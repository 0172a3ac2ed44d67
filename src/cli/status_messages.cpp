#include "cli/status_messages.h"

#include <cstring>

#include "platform/platform.h"

// The texts are Shift_JIS bytes; each readable text stands above its bytes.
// A literal is split where a hexadecimal escape would swallow the next letter.

namespace {

struct StatusText {
    Status status;
    const char* bytes;
};

constexpr StatusText kMessages[] = {
    // ファイルが指定されていません。\n
    {STATUS_NO_INPUT, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // パラメータが不正です。\n
    {STATUS_BAD_OPTION, "\x83p\x83\x89\x83\x81\x81[\x83^\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7\x81" "B\n"},
    // パラメータが多すぎます。\n
    {STATUS_TOO_MANY_NAMES, "\x83p\x83\x89\x83\x81\x81[\x83^\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81" "B\n"},
    // 入力ファイルにワイルドカードを使用した場合は出力ファイルは指定できません。\n
    {STATUS_WILDCARD_WITH_OUTPUT, "\x93\xFC\x97\xCD\x83t\x83@\x83" "C\x83\x8B\x82\xC9\x83\x8F\x83" "C\x83\x8B\x83h\x83J\x81[\x83h\x82\xF0\x8Eg\x97p\x82\xB5\x82\xBD\x8F\xEA\x8D\x87\x82\xCD\x8Fo\x97\xCD\x83t\x83@\x83" "C\x83\x8B\x82\xCD\x8Ew\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // ファイルがありません。\n
    {STATUS_NO_MATCH, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // 横幅が8ピクセル単位で無いため、1BIT-PGDに変換できません。\n
    {STATUS_BAD_WIDTH_1BIT, "\x89\xA1\x95\x9D\x82\xAA" "8\x83s\x83N\x83Z\x83\x8B\x92P\x88\xCA\x82\xC5\x96\xB3\x82\xA2\x82\xBD\x82\xDF\x81" "A1BIT-PGD\x82\xC9\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // 横幅が8ピクセル単位で無いため、2BIT-PGDに変換できません。\n
    {STATUS_BAD_WIDTH_2BIT, "\x89\xA1\x95\x9D\x82\xAA" "8\x83s\x83N\x83Z\x83\x8B\x92P\x88\xCA\x82\xC5\x96\xB3\x82\xA2\x82\xBD\x82\xDF\x81" "A2BIT-PGD\x82\xC9\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // 32*32pixcelのアイコン規格のデータではありません。\n
    {STATUS_NOT_ICON_SIZE, "32*32pixcel\x82\xCC\x83" "A\x83" "C\x83R\x83\x93\x8BK\x8Ai\x82\xCC\x83" "f\x81[\x83^\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // 4,8BIT-BMP 以外のBMPは変換できません。\n
    {STATUS_BAD_DEPTH, "4,8BIT-BMP \x88\xC8\x8AO\x82\xCC" "BMP\x82\xCD\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // メモリが不足しています。\n
    {STATUS_NO_MEMORY, "\x83\x81\x83\x82\x83\x8A\x82\xAA\x95s\x91\xAB\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B\n"},
    // ファイルが読めません。\n
    {STATUS_CANNOT_READ, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // ファイルが作成できません。\n
    {STATUS_CANNOT_CREATE, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // ファイルが保存できません。\n
    {STATUS_CANNOT_WRITE, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // 画像が大きすぎるため、変換できません。\n
    {STATUS_TOO_LARGE, "\x89\xE6\x91\x9C\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xE9\x82\xBD\x82\xDF\x81" "A\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
};

constexpr const char* kUsage[USAGE_LINE_COUNT] = {
    // 使用法：\n
    "\x8Eg\x97p\x96@\x81" "F\n",
    // >grix [/b1|2|m|i|p][/pw|b][/ob|t] bmpfile\n
    ">grix [/b1|2|m|i|p][/pw|b][/ob|t] bmpfile\n",
    // \t-1 : 1pixel=1BITに変換\n
    "\t-1 : 1pixel=1BIT\x82\xC9\x95\xCF\x8A\xB7\n",
    // \t-2 : 1pixel=2BITに変換\n
    "\t-2 : 1pixel=2BIT\x82\xC9\x95\xCF\x8A\xB7\n",
    // \t-m : 1pixel=2BIT+Maskに変換(default)\n
    "\t-m : 1pixel=2BIT+Mask\x82\xC9\x95\xCF\x8A\xB7(default)\n",
    // \t-i : 1pixel=2BITのアイコンに変換\n
    "\t-i : 1pixel=2BIT\x82\xCC\x83" "A\x83" "C\x83R\x83\x93\x82\xC9\x95\xCF\x8A\xB7\n",
    // \t-s : スプライト形式で出力(拡張子=.psp)\n
    "\t-s : \x83X\x83v\x83\x89\x83" "C\x83g\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.psp)\n",
    // \t-n : パレット０～３を、白～黒で出力(default)\n
    "\t-n : \x83p\x83\x8C\x83" "b\x83g\x82O\x81`\x82R\x82\xF0\x81" "A\x94\x92\x81`\x8D\x95\x82\xC5\x8Fo\x97\xCD(default)\n",
    // \t-r : パレット０～３を、黒～白で出力\n
    "\t-r : \x83p\x83\x8C\x83" "b\x83g\x82O\x81`\x82R\x82\xF0\x81" "A\x8D\x95\x81`\x94\x92\x82\xC5\x8Fo\x97\xCD\n",
    // \t-b : バイナリ形式で出力(default)\n
    "\t-b : \x83o\x83" "C\x83i\x83\x8A\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(default)\n",
    // \t-t : テキスト形式で出力(拡張子=.c)\n
    "\t-t : \x83" "e\x83L\x83X\x83g\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.c)\n",
};

constexpr const char kBanner[] =
    "grix " GRIX_VERSION ": palette BMP (4/8 bpp) to .pgd/.pid/.psp images or C source\n";

void write_text(ConsoleStream stream, const char* text) {
    console_write(stream, text, std::strlen(text));
}

}  // namespace

const char* status_message(Status status) {
    for (const StatusText& entry : kMessages) {
        if (entry.status == status) return entry.bytes;
    }
    return nullptr;
}

const char* usage_line(int index) {
    if (index < 0 || index >= USAGE_LINE_COUNT) return nullptr;
    return kUsage[index];
}

const char* banner_text() { return kBanner; }

bool status_shows_usage(Status status) {
    return status == STATUS_NO_INPUT || status == STATUS_BAD_OPTION ||
           status == STATUS_TOO_MANY_NAMES || status == STATUS_WILDCARD_WITH_OUTPUT;
}

void print_status(Status status) {
    const char* message = status_message(status);
    if (message == nullptr) return;
    write_text(ConsoleStream::output, message);
    if (!status_shows_usage(status)) return;
    for (const char* line : kUsage) write_text(ConsoleStream::output, line);
}

void print_banner() { write_text(ConsoleStream::error, kBanner); }
