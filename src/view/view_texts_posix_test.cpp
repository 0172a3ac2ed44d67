// Decodes every Japanese text of grix-view with the system's converter, so
// the Shift_JIS bytes are checked against what a reader sees.
#include <gtest/gtest.h>

#include <string>

#include "support/recode_posix.h"
#include "view/view_option_table.h"
#include "view/view_status.h"
#include "view/view_texts.h"

namespace {

// The expectation is non-fatal: bytes that do not convert are reported here, and the caller's
// comparison still runs on whatever out holds by then.
std::string cp932_to_utf8(const char* bytes) {
    std::string out;
    EXPECT_TRUE(recode(bytes, "UTF-8", "CP932", &out)) << "not valid CP932, or no CP932 converter: " << bytes;
    return out;
}

TEST(ViewTexts, EveryJapaneseTextDecodesToItsReadableForm) {
    struct StatusExpected {
        Status status;
        const char* text;
    };
    // STATUS_BAD_OPTION has no entry: its Japanese is null in grix-view's table, so
    // view_status_text falls back to grix's own text. These five are the rows that carry Japanese
    // of their own.
    const StatusExpected statuses[] = {
        {STATUS_TOO_LARGE, "画像が大きすぎて出力ファイルにできません。\n"},
        {STATUS_NOT_GRIX_FILE, "grixの出力ファイル(.pgd .pid .psp .c)ではありません。\n"},
        {STATUS_SIZE_MISMATCH, "ファイルの大きさがヘッダまたは横幅と合いません。\n"},
        {STATUS_NEEDS_WIDTH, ".pspの表示には8の倍数の横幅(-w)が必要です。\n"},
        {STATUS_NOT_ONE_SHEET, "フレームが1枚のシートになりません(種類も大きさも同じフレームが要ります)。\n"},
    };
    for (const StatusExpected& s : statuses) {
        EXPECT_EQ(cp932_to_utf8(view_status_text(s.status, false)), s.text) << s.status;
    }
    const char* const lines[] = {
        "横幅(-w)は正の整数で指定してください。\n",
        "列数(--columns)は1から2147483647までの整数で指定してください。\n",
        "間隔(--spacing)と余白(--margin)は0から2147483647までの整数で指定してください。\n",
        ("grixの出力ファイル(.pgd .pid .psp .c)を端末に表示するか、BMPかPNGに書き出します。"
         "いくつものフレームやシートのCソースは1枚のシートにします。\n"),
    };
    // The loop below indexes this array by the enum's value, so the entries must stand in
    // ViewLine's order. The assertion catches a missing or extra entry; two swapped ones show up
    // only in the comparison.
    static_assert(sizeof lines / sizeof lines[0] == static_cast<unsigned>(ViewLine::count), "one per line");
    for (int i = 0; i < static_cast<int>(ViewLine::count); ++i) {
        EXPECT_EQ(cp932_to_utf8(view_line_text(static_cast<ViewLine>(i), false)), lines[i]) << "line " << i;
    }
    // The option table's texts, as --help shows them.
    std::string help;
    // The lambda captures nothing and reaches help only through context, adding each piece behind
    // the ones before.
    const TextSink sink{&help, [](void* context, const char* bytes, std::size_t count) {
                            static_cast<std::string*>(context)->append(bytes, count);
                        }};
    // Both writers append to the same string, synopsis first, so the comparison also covers the
    // order of the two parts.
    write_view_synopsis(MessageLanguage::japanese, sink);
    write_view_option_lines(MessageLanguage::japanese, sink);
    EXPECT_EQ(cp932_to_utf8(help.c_str()),
              "使用法：grix-view [-w 横幅] [-o 出力] [--option ...] [--] ファイル ...\n"
              "\t-w 横幅, --width=横幅 : .pspの横幅、またはシートの.pspフレームの横幅(8の倍数)\n"
              "\t-o 出力, --output=出力 : 表示のかわりに書き出す(名前が.pngならPNG、ほかは4BIT-BMP)\n"
              "\t--columns=N : シートの1行のセルの数(既定: すべてを1行に)\n"
              "\t--spacing=S : シートのフレームの間の透明なピクセル(既定0)\n"
              "\t--margin=M : シートの周りの透明なピクセル(既定0)\n"
              "\t-- : これより後の引数はすべてファイル名\n"
              "\t-h, --help : この説明を表示\n"
              "\t--version : 版を表示\n");
}

}  // namespace
