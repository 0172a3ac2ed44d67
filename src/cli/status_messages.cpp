#include "cli/status_messages.h"

#include <cstdio>
#include <cstring>

#include "common/status_texts.h"
#include "common/version.h"
#include "platform/platform.h"

// The texts are Shift_JIS bytes; each readable text stands above its bytes.
// A literal is split where a hexadecimal escape would swallow the next letter.

namespace {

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
    // \t-c : 色の明るさで白～黒に変換(PNG,フルカラー可)\n
    "\t-c : \x90" "F\x82\xCC\x96\xBE\x82\xE9\x82\xB3\x82\xC5\x94\x92\x81`\x8D\x95\x82\xC9\x95\xCF\x8A\xB7(PNG,\x83t\x83\x8B\x83J\x83\x89\x81[\x89\xC2)\n",
    // \t-b : バイナリ形式で出力(default)\n
    "\t-b : \x83o\x83" "C\x83i\x83\x8A\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(default)\n",
    // \t-t : テキスト形式で出力(拡張子=.c)\n
    "\t-t : \x83" "e\x83L\x83X\x83g\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.c)\n",
};


void write_text(ConsoleStream stream, const char* text) {
    console_write(stream, text, std::strlen(text));
}

}  // namespace

const char* usage_line(int index) {
    if (index < 0 || index >= USAGE_LINE_COUNT) return nullptr;
    return kUsage[index];
}

const char* banner_text() {
    static char banner[128];
    if (banner[0] == '\0') {
        std::snprintf(banner, sizeof banner, "grix %s: palette BMP (4/8 bpp) to .pgd/.pid/.psp images or C source\n",
                      grix_version());
    }
    return banner;
}

bool status_shows_usage(Status status) {
    return status == STATUS_NO_INPUT || status == STATUS_BAD_OPTION ||
           status == STATUS_TOO_MANY_NAMES || status == STATUS_WILDCARD_WITH_OUTPUT;
}

void print_status(Status status) {
    const char* message = status_text(status);
    if (message == nullptr) return;
    write_text(ConsoleStream::output, message);
    if (!status_shows_usage(status)) return;
    for (const char* line : kUsage) write_text(ConsoleStream::output, line);
}

void print_banner() { write_text(ConsoleStream::error, banner_text()); }
