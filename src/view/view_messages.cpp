#include "view/view_messages.h"

#include <cstring>

#include "common/status_texts.h"
#include "common/version.h"
#include "platform/platform.h"
#include "view/view_status.h"

namespace {

const char kBadWidth[] =
    // 横幅(-w)は正の整数で指定してください。
    "\x89\xa1\x95\x9d(-w)\x82\xcd\x90\xb3\x82\xcc\x90\xae\x90\x94\x82\xc5\x8e\x77\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42\n";
const char kUsage[] =
    // 使用法：grix-view [-w 横幅] [-o 出力.bmp] ファイル
    "\x8e\x67\x97\x70\x96\x40\x81\x46grix-view [-w \x89\xa1\x95\x9d] [-o \x8f\x6f\x97\xcd.bmp] \x83\x74\x83\x40\x83\x43\x83\x8b\n";

const char kHelp[] =
    // grixの出力ファイル(.pgd .pid .psp .c)を端末に表示するか、BMPに書き出します。
    "grix\x82\xcc\x8f\x6f\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b(.pgd .pid .psp .c)\x82\xf0\x92\x5b\x96\x96\x82\xc9\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x82\xa9\x81\x41" "BMP\x82\xc9\x8f\x91\x82\xab\x8f\x6f\x82\xb5\x82\xdc\x82\xb7\x81\x42\n"
    // 使用法：grix-view [-w 横幅] [-o 出力.bmp] ファイル
    "\x8e\x67\x97\x70\x96\x40\x81\x46grix-view [-w \x89\xa1\x95\x9d] [-o \x8f\x6f\x97\xcd.bmp] \x83\x74\x83\x40\x83\x43\x83\x8b\n"
    //     -w 横幅, --width=横幅 : .pspの横幅(8の倍数)
    "\t-w \x89\xa1\x95\x9d, --width=\x89\xa1\x95\x9d : .psp\x82\xcc\x89\xa1\x95\x9d(8\x82\xcc\x94\x7b\x90\x94)\n"
    //     -o 出力.bmp, --output=出力.bmp : 表示のかわりに4BIT-BMPに書き出す
    "\t-o \x8f\x6f\x97\xcd.bmp, --output=\x8f\x6f\x97\xcd.bmp : \x95\x5c\x8e\xa6\x82\xcc\x82\xa9\x82\xed\x82\xe8\x82\xc9" "4BIT-BMP\x82\xc9\x8f\x91\x82\xab\x8f\x6f\x82\xb7\n"
    //     -h, --help : この説明を表示
    "\t-h, --help : \x82\xb1\x82\xcc\x90\xe0\x96\xbe\x82\xf0\x95\x5c\x8e\xa6\n"
    //     --version : 版を表示
    "\t--version : \x94\xc5\x82\xf0\x95\x5c\x8e\xa6\n";

void write_text(ConsoleStream stream, const char* text) { console_write(stream, text, std::strlen(text)); }

}  // namespace

const char* view_status_message(Status status) {
    switch (status) {
        // grix's own words for what both programs report alike.
        case STATUS_BAD_OPTION:
        case STATUS_NO_MEMORY:
        case STATUS_CANNOT_READ:
        case STATUS_CANNOT_CREATE:
        case STATUS_CANNOT_WRITE:
            return status_text(status);
        case STATUS_TOO_LARGE:
            // 画像が大きすぎてBMPにできません。
            return "\x89\xe6\x91\x9c\x82\xaa\x91\xe5\x82\xab\x82\xb7\x82\xac\x82\xc4" "BMP\x82\xc9\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42\n";
        case STATUS_NOT_GRIX_FILE:
            // grixの出力ファイル(.pgd .pid .psp .c)ではありません。
            return "grix\x82\xcc\x8f\x6f\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b(.pgd .pid .psp .c)\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42\n";
        case STATUS_SIZE_MISMATCH:
            // ファイルの大きさがヘッダまたは横幅と合いません。
            return "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x91\xe5\x82\xab\x82\xb3\x82\xaa\x83\x77\x83\x62\x83\x5f\x82\xdc\x82\xbd\x82\xcd\x89\xa1\x95\x9d\x82\xc6\x8d\x87\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42\n";
        case STATUS_NEEDS_WIDTH:
            // .pspの表示には8の倍数の横幅(-w)が必要です。
            return ".psp\x82\xcc\x95\x5c\x8e\xa6\x82\xc9\x82\xcd" "8\x82\xcc\x94\x7b\x90\x94\x82\xcc\x89\xa1\x95\x9d(-w)\x82\xaa\x95\x4b\x97\x76\x82\xc5\x82\xb7\x81\x42\n";
        default:
            return nullptr;
    }
}

void print_view_status(Status status) {
    const char* text = view_status_message(status);
    if (text != nullptr) write_text(ConsoleStream::error, text);
}

void print_usage_problem(UsageProblem problem) {
    switch (problem) {
        case UsageProblem::no_input: write_text(ConsoleStream::error, status_text(STATUS_NO_INPUT)); break;
        case UsageProblem::too_many_names: write_text(ConsoleStream::error, status_text(STATUS_TOO_MANY_NAMES)); break;
        case UsageProblem::bad_width: write_text(ConsoleStream::error, kBadWidth); break;
        case UsageProblem::bad_option:
        case UsageProblem::none: write_text(ConsoleStream::error, status_text(STATUS_BAD_OPTION)); break;
    }
    write_text(ConsoleStream::error, kUsage);
}

void print_view_help() { write_text(ConsoleStream::output, kHelp); }

void print_view_version() {
    write_text(ConsoleStream::output, "grix-view ");
    write_text(ConsoleStream::output, grix_version());
    write_text(ConsoleStream::output, "\n");
}
