#include "cli/status_messages.h"

#include <cstdio>
#include <cstring>

#include "common/status_texts.h"
#include "common/version.h"
#include "platform/platform.h"

// The texts are Shift_JIS bytes; each readable text stands above its bytes.
// A literal is split where a hexadecimal escape would swallow the next letter.

namespace {

// One line of the usage block in both languages; a new option is one more
// row here, in the order the block shows it.
struct UsageLine {
    const char* japanese;  // Shift_JIS bytes
    const char* english;   // ASCII
};

constexpr UsageLine kUsage[] = {
    // 使用法：\n
    {"\x8Eg\x97p\x96@\x81" "F\n", "Usage:\n"},
    // The synopsis is the same in both languages.
    {">grix [-1|2|m|i|s] [-n|r] [-b|d|h] [-k] [-q] [--] bmpfile [outfile]\n",
     ">grix [-1|2|m|i|s] [-n|r] [-b|d|h] [-k] [-q] [--] bmpfile [outfile]\n"},
    // \t-1 : 1pixel=1BITに変換\n
    {"\t-1 : 1pixel=1BIT\x82\xC9\x95\xCF\x8A\xB7\n", "\t-1 : 1 bit per pixel (.pgd)\n"},
    // \t-2 : 1pixel=2BITに変換\n
    {"\t-2 : 1pixel=2BIT\x82\xC9\x95\xCF\x8A\xB7\n", "\t-2 : 2 bits per pixel (.pgd)\n"},
    // \t-m : 1pixel=2BIT+Maskに変換(default)\n
    {"\t-m : 1pixel=2BIT+Mask\x82\xC9\x95\xCF\x8A\xB7(default)\n",
     "\t-m : 2 bits per pixel and a transparency mask (.pgd, default)\n"},
    // \t-i : 1pixel=2BITのアイコンに変換\n
    {"\t-i : 1pixel=2BIT\x82\xCC\x83" "A\x83" "C\x83R\x83\x93\x82\xC9\x95\xCF\x8A\xB7\n",
     "\t-i : 2-bit icon of 32 x 32 pixels (.pid)\n"},
    // \t-s : スプライト形式で出力(拡張子=.psp)\n
    {"\t-s : \x83X\x83v\x83\x89\x83" "C\x83g\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.psp)\n",
     "\t-s : 2-bit sprite with a mask (.psp)\n"},
    // \t-n : パレット０～３を、白～黒で出力(default)\n
    {"\t-n : \x83p\x83\x8C\x83" "b\x83g\x82O\x81`\x82R\x82\xF0\x81" "A\x94\x92\x81`\x8D\x95\x82\xC5\x8Fo\x97\xCD(default)\n",
     "\t-n : palette entries 0-3 are white to black (default)\n"},
    // \t-r : パレット０～３を、黒～白で出力\n
    {"\t-r : \x83p\x83\x8C\x83" "b\x83g\x82O\x81`\x82R\x82\xF0\x81" "A\x8D\x95\x81`\x94\x92\x82\xC5\x8Fo\x97\xCD\n",
     "\t-r : palette entries 0-3 are black to white\n"},
    // \t-c : 色の明るさで白～黒に変換(PNG,フルカラー可)\n
    {"\t-c : \x90" "F\x82\xCC\x96\xBE\x82\xE9\x82\xB3\x82\xC5\x94\x92\x81`\x8D\x95\x82\xC9\x95\xCF\x8A\xB7(PNG,\x83t\x83\x8B\x83J\x83\x89\x81[\x89\xC2)\n",
     "\t-c : by colour: brightness decides white to black (PNG, true colour)\n"},
    // \t-b : バイナリ形式で出力(default)\n
    {"\t-b : \x83o\x83" "C\x83i\x83\x8A\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(default)\n",
     "\t-b : binary file (default)\n"},
    // \t-d : C言語ソース形式(10進数)で出力(拡張子=.c)\n
    {"\t-d : C\x8C\xBE\x8C\xEA\x83\x5C\x81[\x83X\x8C`\x8E\xAE(10\x90i\x90\x94)\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.c)\n",
     "\t-d : C source, decimal (.c)\n"},
    // \t-h : C言語ソース形式(16進数)で出力(拡張子=.c)\n
    {"\t-h : C\x8C\xBE\x8C\xEA\x83\x5C\x81[\x83X\x8C`\x8E\xAE(16\x90i\x90\x94)\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.c)\n",
     "\t-h : C source, hexadecimal (.c)\n"},
    // \t-k : 変換できないファイルがあっても続行\n
    {"\t-k : \x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xC8\x82\xA2\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x82\xA0\x82\xC1\x82\xC4\x82\xE0\x91\xB1\x8Ds\n",
     "\t-k : keep going past a file that cannot be converted\n"},
    // \t-q : バナーと警告を表示しない\n
    {"\t-q : \x83o\x83i\x81[\x82\xC6\x8Cx\x8D\x90\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xC8\x82\xA2\n",
     "\t-q : quiet: no banner, no warnings\n"},
    // \t-- : これより後の引数はすべてファイル名\n
    {"\t-- : \x82\xB1\x82\xEA\x82\xE6\x82\xE8\x8C\xE3\x82\xCC\x88\xF8\x90\x94\x82\xCD\x82\xB7\x82\xD7\x82\xC4\x83t\x83@\x83" "C\x83\x8B\x96\xBC\n",
     "\t-- : every argument after this is a file name\n"},
};

static_assert(sizeof kUsage / sizeof kUsage[0] == USAGE_LINE_COUNT, "USAGE_LINE_COUNT is the table's length");

constexpr char kLicence[] = "MIT licence, copyright the grix authors; no warranty.\n";

void write_text(ConsoleStream stream, const char* text) {
    console_write(stream, text, std::strlen(text));
}

// grix's messages go to standard output, in the language the common rule
// gives it.
bool output_in_english() { return status_texts_in_english(ConsoleStream::output); }

void write_usage(bool english) {
    for (const UsageLine& line : kUsage) write_text(ConsoleStream::output, english ? line.english : line.japanese);
}

}  // namespace

const char* usage_line(int index) {
    if (index < 0 || index >= USAGE_LINE_COUNT) return nullptr;
    return kUsage[index].japanese;
}

const char* usage_line_english(int index) {
    if (index < 0 || index >= USAGE_LINE_COUNT) return nullptr;
    return kUsage[index].english;
}

const char* licence_text() { return kLicence; }

const char* banner_text() {
    static char banner[128];
    if (banner[0] == '\0') {
        std::snprintf(banner, sizeof banner, "grix %s: BMP and PNG pictures to .pgd/.pid/.psp images or C source\n",
                      grix_version());
    }
    return banner;
}

bool status_shows_usage(Status status) {
    return status == STATUS_NO_INPUT || status == STATUS_BAD_OPTION ||
           status == STATUS_TOO_MANY_NAMES || status == STATUS_WILDCARD_WITH_OUTPUT;
}

void print_status(Status status) {
    const bool english = output_in_english();
    const char* message = english ? status_text_english(status) : status_text(status);
    if (message == nullptr) return;
    write_text(ConsoleStream::output, message);
    if (status_shows_usage(status)) write_usage(english);
}

void print_usage() { write_usage(output_in_english()); }

void print_version() {
    write_text(ConsoleStream::output, banner_text());
    write_text(ConsoleStream::output, kLicence);
}

void print_banner() { write_text(ConsoleStream::error, banner_text()); }
