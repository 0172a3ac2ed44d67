// Decodes every text with the system's converter, so the Shift_JIS bytes are
// checked against what a reader sees, not against a second copy of the bytes.
#include <iconv.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cli/status_messages.h"
#include "common/status_texts.h"

namespace {

std::string cp932_to_utf8(const char* bytes) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "the system has no CP932 converter";
        return {};
    }
    std::string in(bytes);
    std::string out(in.size() * 4 + 4, '\0');
    char* in_p = in.data();
    std::size_t in_left = in.size();
    char* out_p = out.data();
    std::size_t out_left = out.size();
    std::size_t done = iconv(converter, &in_p, &in_left, &out_p, &out_left);
    iconv_close(converter);
    EXPECT_NE(done, static_cast<std::size_t>(-1)) << "not valid CP932: " << bytes;
    out.resize(out.size() - out_left);
    return out;
}

TEST(StatusMessages, EveryTextDecodesToItsReadableForm) {
    struct Expected {
        Status status;
        const char* text;
    };
    const Expected messages[] = {
        {STATUS_NO_INPUT, "ファイルが指定されていません。\n"},
        {STATUS_BAD_OPTION, "パラメータが不正です。\n"},
        {STATUS_TOO_MANY_NAMES, "パラメータが多すぎます。\n"},
        {STATUS_WILDCARD_WITH_OUTPUT, "入力ファイルにワイルドカードを使用した場合は出力ファイルは指定できません。\n"},
        {STATUS_NO_MATCH, "ファイルがありません。\n"},
        {STATUS_BAD_WIDTH_1BIT, "横幅が8ピクセル単位で無いため、1BIT-PGDに変換できません。\n"},
        {STATUS_BAD_WIDTH_2BIT, "横幅が8ピクセル単位で無いため、2BIT-PGDに変換できません。\n"},
        {STATUS_NOT_ICON_SIZE, "32*32pixcelのアイコン規格のデータではありません。\n"},
        {STATUS_BAD_DEPTH, "4,8BIT-BMP 以外のBMPは変換できません。\n"},
        {STATUS_NO_MEMORY, "メモリが不足しています。\n"},
        {STATUS_CANNOT_READ, "ファイルが読めません。\n"},
        {STATUS_CANNOT_CREATE, "ファイルが作成できません。\n"},
        {STATUS_CANNOT_WRITE, "ファイルが保存できません。\n"},
        {STATUS_TOO_LARGE, "画像が大きすぎるため、変換できません。\n"},
    };
    for (const Expected& m : messages) {
        const char* bytes = status_text(m.status);
        ASSERT_NE(bytes, nullptr) << m.status;
        EXPECT_EQ(cp932_to_utf8(bytes), m.text) << m.status;
    }

    const char* const usage[USAGE_LINE_COUNT] = {
        "使用法：\n",
        ">grix [-1|2|m|i|s] [-n|r] [-b|d|h] [-k] [-q] [--] bmpfile [outfile]\n",
        "\t-1 : 1pixel=1BITに変換\n",
        "\t-2 : 1pixel=2BITに変換\n",
        "\t-m : 1pixel=2BIT+Maskに変換(default)\n",
        "\t-i : 1pixel=2BITのアイコンに変換\n",
        "\t-s : スプライト形式で出力(拡張子=.psp)\n",
        "\t-n : パレット０～３を、白～黒で出力(default)\n",
        "\t-r : パレット０～３を、黒～白で出力\n",
        "\t-c : 色の明るさで白～黒に変換(PNG,フルカラー可)\n",
        "\t-b : バイナリ形式で出力(default)\n",
        "\t-d : C言語ソース形式(10進数)で出力(拡張子=.c)\n",
        "\t-h : C言語ソース形式(16進数)で出力(拡張子=.c)\n",
        "\t-k : 変換できないファイルがあっても続行\n",
        "\t-q : バナーと警告を表示しない\n",
        "\t-- : これより後の引数はすべてファイル名\n",
    };
    for (int i = 0; i < USAGE_LINE_COUNT; ++i) {
        ASSERT_NE(usage_line(i), nullptr) << i;
        EXPECT_EQ(cp932_to_utf8(usage_line(i)), usage[i]) << "usage line " << i + 1;
    }
}

}  // namespace
