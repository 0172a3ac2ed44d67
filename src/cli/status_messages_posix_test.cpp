// Decodes every text with the system's converter, so the Shift_JIS bytes are
// checked against what a reader sees, not against a second copy of the bytes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "cli/option_problem_line.h"
#include "common/fact_texts.h"
#include "cli/status_messages.h"
#include "common/status_texts.h"
#include "support/recode_posix.h"
#include "support/usage_text.h"

namespace {

// Turns a text in the console's Japanese code page into UTF-8, so the tables below can hold
// expectations as a reader sees them. Comparing decoded text matters because the second byte of a
// Shift_JIS character may be an ASCII letter: 。 is 0x81 followed by 'B', so one lost byte shifts
// the reading of what comes after it. When the conversion fails, the test is marked failed and
// whatever is in out is still returned, so the caller's own comparison runs as well.
std::string cp932_to_utf8(const char* bytes) {
    std::string out;
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function returning
    // a string cannot do. The name CP932 matters too. It maps 0x81 0x60 to the full-width tilde ～
    // used in the expected texts, where a converter for plain Shift_JIS may give the wave dash, a
    // different character that looks alike.
    EXPECT_TRUE(recode(bytes, "UTF-8", "CP932", &out)) << "not valid CP932, or no CP932 converter: " << bytes;
    // Empty for an empty text, so an empty piece would differ from any expectation below instead
    // of passing unnoticed.
    return out;
}

// Checks two blocks of the converter's output: the status messages as status_text gives them
// without any options, then the usage block line by line. Both include their line feeds in the
// comparison, because the writers in status_messages.cpp print the texts as they are and add none.
TEST(StatusMessages, EveryTextDecodesToItsReadableForm) {
    // One status and the UTF-8 reading of its message, line feed included.
    struct Expected {
        Status status;
        const char* text;
    };
    // These are the fixed wordings, which do not look at the run: the 2-bit message speaks of 8
    // pixels here, while the next test expects 4 for the same status in a plain 2-bit run. Odd
    // spellings such as "pixcel" are part of the text and must stay. The number of rows is not
    // compared with anything, so a new status that has a message needs its row added by hand.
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
        // Called with the status alone, so no mode, sheet or colour setting can influence the
        // wording.
        const char* bytes = status_text(m.status);
        // A null text is a legal answer elsewhere, where print_status takes it as nothing to
        // print. Every status in this table must have a message, and stopping here keeps a null
        // pointer away from the decoder. It ends the whole test, so the usage lines are then not
        // checked.
        ASSERT_NE(bytes, nullptr) << m.status;
        // The status is streamed into the failure message because one loop covers the whole table
        // and the source line alone would not tell which row failed.
        EXPECT_EQ(cp932_to_utf8(bytes), m.text) << m.status;
    }

    // In the order write_usage prints them: the heading, the synopsis, then one line per entry of
    // grix_options() in the order of that table. Moving an option there means moving its line
    // here, since rows are matched by position and not by option name.
    const char* const usage[] = {
        "使用法：\n",
        ">grix [-1|2|m|i|s] [-n|r] [-c] [-b|d|h] [-k] [-q] [--option ...] [--] bmpfile [outfile]\n",
        "\t-1 : 1pixel=1BITに変換\n",
        "\t-2 : 1pixel=2BITに変換\n",
        "\t-m : 1pixel=2BIT+Maskに変換(default)\n",
        "\t-i : 1pixel=2BITのアイコンに変換\n",
        "\t-s : スプライト形式で出力(拡張子=.psp)\n",
        "\t-n : パレット０～３を、白～黒で出力(default)\n",
        "\t-r : パレット０～３を、黒～白で出力\n",
        "\t-c : 色の明るさで白～黒に変換(PNG,フルカラー可,-rとは併用不可)\n",
        "\t-b : バイナリ形式で出力(default)\n",
        "\t-d : C言語ソース形式(10進数)で出力(拡張子=.c)\n",
        "\t-h : C言語ソース形式(16進数)で出力(拡張子=.c)\n",
        "\t-k : 変換できないファイルがあっても続行\n",
        "\t-q : バナー・備考・警告を表示しない(エラーは表示)\n",
        "\t--sheet=WxH : 画像をW×Hピクセルのセルに分け、セルごとに変換\n",
        "\t--no-sheet : シートに分けない(--sheetと--sheet-margin等を打ち消す)\n",
        "\t--sheet-margin=M : シートの周りの余白(ピクセル)\n",
        "\t--sheet-spacing=S : セルの間隔(ピクセル)\n",
        "\t--skip-empty : すべて透明なセルやフレームは出力しない\n",
        "\t--no-skip-empty : 透明なセルも出力する(--skip-emptyを打ち消す)\n",
        "\t--max-pixels=N : 画像の画素数の上限(既定268435456、0で無制限)\n",
        "\t--colours=C0,C1,C2,C3 : レベル0～3の色(#RRGGBB、白から順に)。-cを含む\n",
        "\t--no-colours : レベルの色を指定しない(--coloursを打ち消す)\n",
        "\t--dither=METHOD : ディザをかける(nearest,ordered,ordered8,floyd-steinberg,atkinson)。-cを含む\n",
        "\t--no-dither : ディザをかけない(--ditherを打ち消す)\n",
        "\t--alpha-threshold=N : アルファがN未満の画素は透明(既定128)。-cを含む\n",
        "\t--no-by-colour : インデックスで変換(-cと、-cを含むオプションを打ち消す)\n",
        "\t--header : Cソースと一緒にヘッダ(.h)を出力(-d,-hと併用)\n",
        "\t--no-header : ヘッダを出力しない(--headerを打ち消す)\n",
        "\t--name=NAME : C配列の名前(Cの識別子)\n",
        "\t--no-name : 配列の名前を出力ファイル名から作る(--nameを打ち消す)\n",
        "\t--output-dir=DIR : 出力をすべてフォルダDIRに書き出す(なければ作成)\n",
        "\t--settings=FILE : 画像ごとのオプションを設定ファイルFILE(.grix)から読む\n",
        "\t-- : これより後の引数はすべてファイル名\n",
        "\t--help : この説明を表示\n",
        "\t--version : 版とライセンスを表示\n",
    };
    // One readable line per line of the block: a new option needs its own here.
    const std::vector<std::string> lines = usage_lines(MessageLanguage::japanese);
    // Must come before the loop and must stop the test: the loop runs to lines.size() but also
    // indexes usage, so a block with one line more than the array would read past its end. With
    // equal sizes both indexes stay in range.
    ASSERT_EQ(lines.size(), std::size(usage));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(cp932_to_utf8(lines[i].c_str()), usage[i]) << "usage line " << i + 1;
    }
}

// Where the converter's texts are not kept, the Japanese says the rule of the
// run, as the English does: written out here as a reader sees it.
TEST(StatusMessages, JapaneseTextsAreTrueForTheRun) {
    // A status together with the options that may change its wording: the mode, whether colours
    // decide the levels, and the cell width of a sheet. A width of 0 means that no sheet was asked
    // for, the same convention check_sheet_options relies on.
    struct Case {
        Status status;
        Mode mode;
        bool by_colour;
        std::uint32_t cell_width;  // a sheet's cells
        const char* text;
    };
    // The same status recurs with different options to show what each one changes. bad_width_2bit
    // asks for multiples of 4 in pgd_2bit and of 8 in psp_sprite, and with a cell width of 16 it
    // speaks of cells that do not divide the picture or do not suit the mode. bad_depth suggests
    // -c when by_colour is false, and when it is true explains why the colours cannot be used.
    // cannot_read is the contrast: its text equals the one in the first test, because nothing in
    // the run alters it.
    const Case cases[] = {
        {Status::bad_width_2bit, Mode::pgd_2bit, false, 0, "横幅が4ピクセル単位で無いため、2BIT-PGDに変換できません。\n"},
        {Status::bad_width_2bit, Mode::psp_sprite, false, 0,
         "横幅が8ピクセル単位で無いため、スプライト(.psp)に変換できません。\n"},
        {Status::bad_width_1bit, Mode::pgd_1bit, false, 0, "横幅が8ピクセル単位で無いため、1BIT-PGDに変換できません。\n"},
        {Status::not_icon_size, Mode::pid_icon, false, 0, "32×32ピクセルのアイコン規格のデータではありません。\n"},
        {Status::bad_depth, Mode::pgd_2bit_mask, false, 0,
         "パレットの番号で変換できるのは4・8ビットのパレットBMPとパレットPNGだけです。ほかの多くは-cを付けると色で変換"
         "できます。\n"},
        {Status::bad_depth, Mode::psp_sprite, true, 0,
         "色で変換できません。グレーでない色が4色より多いか、輝度の同じ色が2つあるか、読めない種類のBMPです。\n"},
        {Status::bad_width_2bit, Mode::psp_sprite, false, 16,
         "シートに変換できません。セルが画像をちょうど分けていないか、モードの横幅に合いません。\n"},
        {Status::bad_width_1bit, Mode::pgd_1bit, false, 16,
         "シートに変換できません。セルが画像をちょうど分けていないか、1BIT-PGDの横幅(8ピクセル単位)ではありません。\n"},
        {Status::not_icon_size, Mode::pid_icon, false, 32,
         "シートに変換できません。セルが画像をちょうど分けていないか、アイコンの32×32ピクセルではありません。\n"},
        {Status::cannot_read, Mode::pgd_2bit_mask, false, 0, "ファイルが読めません。\n"},
    };
    for (const Case& c : cases) {
        // A new object for each row, with empty braces so that the fields not set below start from
        // their defaults. Reusing one across rows would let settings from an earlier case reach
        // the next if a field were added to only some of them.
        ConvertOptions run{};
        run.mode = c.mode;
        run.by_colour = c.by_colour;
        // Setting the width alone is enough to select the wording for sheets. The height keeps its
        // default, so these cases test the choice of text and not whether a sheet has valid
        // measurements.
        run.sheet.cell_width = c.cell_width;
        // The address of the options is what separates this call from status_text: the wording
        // follows the run, while the result is still Shift_JIS and has to be decoded like the
        // others.
        EXPECT_EQ(cp932_to_utf8(status_text_japanese(c.status, &run)), c.text);
    }
    // The converter's own text stays as it was where a stream keeps it.
    EXPECT_EQ(cp932_to_utf8(status_text(Status::bad_depth)), "4,8BIT-BMP 以外のBMPは変換できません。\n");
    // Success has no message. The result must be a null pointer and not an empty string, since
    // null is what callers such as print_status test for before writing.
    EXPECT_EQ(status_text_japanese(Status::ok), nullptr);
}

// The banner has the form "grix <version>: <words>\n", so it is cut at the first ": " and the
// halves are checked apart. That way the expected text holds no version number and the test
// survives a new release.
TEST(StatusMessages, TheJapaneseBannerAndLicenceDecode) {
    const std::string banner = cp932_to_utf8(banner_text(MessageLanguage::japanese));
    // The expected half runs up to the line feed, so a text cut short by the 160-byte buffer in
    // banner_text would also fail here. If ": " were absent, find would return npos and substr
    // would throw std::out_of_range, which is a failure too and not a comparison of empty strings.
    EXPECT_EQ(banner.substr(banner.find(": ")), ": BMP・PNG・GIF・Aseprite画像を.pgd/.pid/.psp画像またはCソースに変換\n");
    // Name and version must be the same in both languages. The English banner is ASCII and needs
    // no decoding; it also serves as the reference, so the version is not written out a second
    // time.
    EXPECT_EQ(banner.substr(0, banner.find(": ")), std::string(banner_text()).substr(0, banner.find(": ")));
    EXPECT_EQ(cp932_to_utf8(licence_text(MessageLanguage::japanese)),
              "MITライセンス。著作権はgrixの作者にあります。保証はありません。\n");
}

// The line of an unknown option, with and without the nearest one.
TEST(OptionProblemLine, TheJapaneseLineDecodesToItsReadableForm) {
    // Writable arrays, because a string literal does not convert to the char* that argv holds. The
    // list ends with a null pointer, as the one passed to main does.
    char arg0[] = "grix";
    char arg1[] = "--helpx";
    char* argv[] = {arg0, arg1, nullptr};
    // nearest is left at its default for the first line, which therefore must offer no suggestion.
    OptionProblem problem;
    problem.kind = OptionProblemKind::unknown_long_option;
    // An index into argv, where 0 is the program name, so 1 points at "--helpx".
    problem.argument = 1;
    // The name without its dashes, although the expected line shows the argument with them.
    // nearest below follows the same rule: "help" appears as "--help".
    problem.long_name = "helpx";
    std::string line;
    // The string is reached through the context pointer and not through a capture, which keeps the
    // lambda convertible to a plain function pointer. It appends exactly count bytes, so a piece
    // needs no terminator, and pieces from several calls join into one line.
    auto append = [](void* context, const char* bytes, std::size_t count) {
        static_cast<std::string*>(context)->append(bytes, count);
    };
    // Both writers of the sink are the same function on the same string. Whichever of them a piece
    // is sent to, the pieces end up in the order they were written and the whole line can be
    // compared at once.
    const LineSink sink{&line, append, append};
    // The function also reports whether it produced a line. Without one there is nothing worth
    // decoding, so the test stops.
    ASSERT_TRUE(format_option_problem(problem, argv, MessageLanguage::japanese, sink));
    // The result has the shape of the option_unknown format in the next test with its places
    // filled in, plus the line feed that the formats themselves do not have.
    EXPECT_EQ(cp932_to_utf8(line.c_str()), "grix: 不明なオプションです: --helpx\n");
    // The sink only appends, so without this the second line would follow the first in the same
    // string and the comparison below would fail.
    line.clear();
    // The only change from the first call. It adds the question in parentheses before the line
    // feed and leaves the rest of the line as it was.
    problem.nearest = "help";
    ASSERT_TRUE(format_option_problem(problem, argv, MessageLanguage::japanese, sink));
    EXPECT_EQ(cp932_to_utf8(line.c_str()), "grix: 不明なオプションです: --helpx(--helpのことですか)\n");
}

// The Japanese lines of standard error, one per fact and per piece they name.
TEST(DiagnosticTexts, EveryJapaneseTextDecodesToItsReadableForm) {
    // The text is a format and not a finished line: places in braces such as {0} or {A} are
    // compared as they stand, before anything is filled in.
    struct FactExpected {
        Fact fact;
        const char* text;
    };
    // Rows are looked up by fact, so their order here is free. The numbers in braces are not in
    // reading order everywhere: read_short names {1} before {0} because the Japanese gives the
    // whole size first, and renumbering them would swap the two values in the printed line. List
    // each fact once. The check after the loop compares only the number of rows with Fact::count,
    // so a fact written twice would stand in for one left out.
    const FactExpected facts[] = {
        {Fact::none, "{p}: 状態{0}で失敗しました"},
        {Fact::option_unknown, "{p}: 不明なオプションです: {A}"},
        {Fact::option_unknown_near, "{p}: 不明なオプションです: {A}(--{t}のことですか)"},
        {Fact::option_unknown_letter, "{p}: {A}の{l}は不明なオプションです"},
        {Fact::option_unknown_letter_near, "{p}: {A}の{l}は不明なオプションです(--{t}のことですか)"},
        {Fact::option_unknown_letter_name, "{p}: {A}の{l}は不明なオプションです。ファイル名は--の後に置きます(grix -- {A})"},
        {Fact::option_value_not_taken, "{p}: オプション{A}は値を取りません"},
        {Fact::option_value_missing, "{p}: オプション{A}には値が必要です"},
        {Fact::option_value_refused, "{p}: オプション{A}に値{B}は指定できません"},
        {Fact::argument_too_long, "{p}: {0}番目の引数が{1}バイトあります。引数は{2}バイトまでです"},
        {Fact::no_input, "{p}: 入力ファイルが指定されていません。BMPかPNGのファイル名かパターンを指定してください"},
        {Fact::no_input_after_h, "{p}: 入力ファイルが指定されていません(-hは16進数のCソースです。オプションの一覧は--helpです)"},
        {Fact::too_many_names, "{p}: 名前が{0}個多すぎます({A}から)。指定できるのは入力と出力の名前だけです(パターンは引用符で囲んでください)"},
        {Fact::wildcard_with_output, "{p}: パターン{B}には出力ファイル名({A})を指定できません。一致したファイルはそれぞれその隣に書き出されます"},
        {Fact::reversed_with_colours, "{p}: -rは{A}と併用できません。{A}では色が灰色の段階を決め、白は白のままです"},
        {Fact::array_name_refused, "{p}: --name={A}: C配列の名前になりません。英字・数字・_で、数字で始まらず、予約語(int、class、stdin、mainなど)でない名前にしてください"},
        {Fact::header_without_source, "{p}: --headerはCソースのヘッダを書き出します。-dか-hも指定してください"},
        {Fact::header_to_standard_output, "{p}: --headerは2つ目のファイルを書き出すため、標準出力(-)には出力できません"},
        {Fact::name_with_wildcard, "{p}: --nameは1つの画像の配列の名前ですが、ワイルドカードは複数の画像を変換します"},
        {Fact::settings_too_large, "{p}: 設定ファイルが{0}バイトあります。設定ファイルは{1}バイトまでです"},
        {Fact::settings_line_too_long, "{p}: 行が{0}バイトあります。設定ファイルの行は{1}バイトまでです"},
        {Fact::settings_quote_unclosed, "{p}: 引用符が閉じられていません"},
        {Fact::settings_bad_pattern, "{p}: パターンがありません。設定ファイルのフォルダからの相対パス(*.pngなど)で始めてください"},
        {Fact::settings_run_option, "{p}: {A}は実行全体のオプションで、設定ファイルには書けません"},
        {Fact::settings_not_an_option, "{p}: {A}はオプションではありません。行にはパターン1つとオプションを書きます"},
        {Fact::settings_name_matches_many, "{p}: --nameの行が2つ目の画像({A})にも一致します。--nameは1つの画像の配列の名前です"},
        {Fact::open_failed, "{p}: 開けません: {R}"},
        {Fact::input_is_folder, "{p}: フォルダです"},
        {Fact::read_failed, "{p}: 読み込みに失敗しました: {R}"},
        {Fact::read_short, "{p}: 読み込み中にファイルが短くなりました({1}バイト中{0}バイト)"},
        {Fact::create_failed, "{p}: 作成できません: {R}"},
        {Fact::write_failed, "{p}: 書き込みに失敗しました: {R}"},
        {Fact::input_path_too_long, "{p}: パスが{1}バイトを超えています"},
        {Fact::output_path_too_long, "{p}: 出力ファイルのパスが{1}バイトを超えます"},
        {Fact::no_memory, "{p}: {0}バイトのメモリが確保できません"},
        {Fact::input_is_terminal, "{p}: 標準入力が端末です。画像をパイプで渡すか、ファイル名を指定してください"},
        {Fact::standard_input_too_large, "{p}: 標準入力が、読み込める上限の{0}バイトを超えています。ファイルに保存してその名前を指定してください"},
        {Fact::output_is_terminal, "{p}: バイナリデータは端末に出力しません。標準出力をファイルかパイプにつなぐか、-dか-hでCソースにしてください"},
        {Fact::folder_create_failed, "{p}: フォルダを作成できません: {R}"},
        {Fact::output_dir_not_folder, "{p}: フォルダではなくファイルです。--output-dirの出力先にできません"},
        {Fact::temporary_not_created, "{p}: フォルダ{A}に一時ファイルを作れないため、置き換えられません: {R}"},
        {Fact::temporary_name_too_long, "{p}: 隣に一時ファイルを作る余地がありません。一時ファイルの名前は{0}バイトで、パスは{1}バイトまでです"},
        {Fact::empty_file, "{p}: 空のファイルです"},
        {Fact::unknown_format, "{p}: grixが読める画像ではありません(先頭が{x}{a})。読めるのはBMP、PNG、GIF、Asepriteです"},
        {Fact::header_too_short, "{p}: {0}バイトのファイルはBMPヘッダ({1}バイト)より短いです"},
        {Fact::info_header_past_end, "{p}: {0}バイトの情報ヘッダがファイルの終わり({1}バイト)を越えています"},
        {Fact::bad_depth, "{p}: 1ピクセル{0}ビットです。変換できるのは4ビットと8ビットだけです"},
        {Fact::bad_compression, "{p}: 圧縮形式{0}({C})、1ピクセル{1}ビットです。読めるのは無圧縮と8ビットのRLE8、4ビットのRLE4だけです"},
        {Fact::bad_depth_needs_colours, "{p}: 1ピクセル{0}ビットです。インデックスで変換できるのは4ビットと8ビットだけです。-cを付けると色で変換できます"},
        {Fact::bad_colour_bmp, "{p}: 圧縮形式{0}({C})、1ピクセル{1}ビットです。-cで読めるのは1・4・8ビットの無圧縮(と8ビットのRLE8、4ビットのRLE4)、16・32ビットの無圧縮とビットフィールド、24ビットの無圧縮です"},
        {Fact::width_not_multiple, "{p}: 横幅{0}が{1}の倍数ではありません({M})"},
        {Fact::pixels_over_budget, "{p}: {0}×{1}は{2}ピクセルで、上限の{3}ピクセルを超えています。--max-pixelsで上限を上げられます"},
        {Fact::sheet_not_whole, "{p}: {0}×{1}ピクセルは{2}×{3}のセル(余白{4}、間隔{5})で割り切れません。横に{6}、縦に{7}ピクセル余ります"},
        {Fact::sheet_no_room, "{p}: {0}×{1}ピクセルには{2}×{3}のセルが入りません。両側の余白{4}で、セルに使えるのは{6}×{7}ピクセルです"},
        {Fact::option_needs_sheet, "{p}: {t}は--sheet=WxHと一緒に指定してください"},
        {Fact::sheet_too_many_cells, "{p}: シートのセルが{0}個あります。切り出せるのは{1}個までです"},
        {Fact::not_icon_size, "{p}: {0}×{1}ピクセルです。アイコンは{2}×{2}です"},
        {Fact::side_past_pgd, "{p}: {0}×{1}ピクセルです。.pgdの一辺は{2}までです"},
        {Fact::side_too_large, "{p}: {0}×{1}ピクセルです。一辺は{2}までです"},
        {Fact::data_too_large, "{p}: データが{0}バイトになります。変換できるのは{1}バイトまでです"},
        {Fact::side_over_limit, "{p}: {0}×{1}ピクセルです。一辺は--max-pixelsにかかわらず{2}ピクセルまでです"},
        {Fact::rows_past_end, "{p}: 画素の行がファイルの終わりを越えています({0}バイト必要、{1}バイトしかありません)"},
        {Fact::rle_top_down, "{p}: ランレングスデータが上の行から格納されています(BMPでは許されません)"},
        {Fact::rle_offset_past_end, "{p}: ランレングスデータの開始位置{0}がファイルの終わり({1}バイト)を越えています"},
        {Fact::rle_broken, "{p}: ランレングスデータが{0}バイト目で壊れています(y={1}の行)"},
        {Fact::rle_past_top, "{p}: ランレングスデータが{0}バイト目で壊れています(一番上の行を越えています)"},
        {Fact::rle_unfinished, "{p}: ランレングスデータが終了コードのないまま{0}バイト目で終わっています(y={1}の行)"},
        {Fact::png_unreadable, "{p}: 壊れたPNGです: {t}"},
        {Fact::png_too_large, "{p}: {0}×{1}ピクセルのPNGは大きすぎます。画素が{2}バイトになります。展開できるのは{3}バイトまでです"},
        {Fact::png_needs_colours, "{p}: {T}のPNGです(カラータイプ{0}、{1}ビット)。-cを付けると色で変換できます"},
        {Fact::gif_unreadable, "{p}: 壊れたGIFです: {t}"},
        {Fact::gif_no_frames, "{p}: フレームのないGIFです"},
        {Fact::gif_no_colour_table, "{p}: GIFのフレーム{0}にはカラーテーブルがありません(フレームにもファイルにもありません)"},
        {Fact::gif_frame_data_short, "{p}: GIFのフレーム{0}のデータは{1}バイトで、{2}ピクセルには足りません"},
        {Fact::gif_too_many_frames, "{p}: {0}を超えるフレームのGIFです。読めるのは{0}フレームまでです"},
        {Fact::animation_over_budget, "{p}: {0}×{1}ピクセルのフレーム{2}枚は、--max-pixelsの{3}ピクセルを超えます"},
        {Fact::gif_frame_too_large, "{p}: GIFのフレーム{0}({1}×{2}ピクセル)は、--max-pixelsの{3}ピクセルを超えます"},
        {Fact::gif_palettes_differ, "{p}: GIFのフレーム{0}は独自の色を持っています。-cを付けると色で変換できます"},
        {Fact::gif_transparency_differs, "{p}: GIFのフレーム{0}は透明インデックスが異なります。-cを付けると色で変換できます"},
        {Fact::gif_no_transparent_index, "{p}: GIFの256色では透明ピクセルに使えるインデックスが残りません。-cを付けると色で変換できます"},
        {Fact::aseprite_broken, "{p}: 壊れたAsepriteファイルです({0}バイト目): {t}"},
        {Fact::aseprite_no_indices, "{p}: {t}のAsepriteスプライトにはパレットのインデックスがありません。-cを付けると色で変換できます"},
        {Fact::aseprite_frames_over_budget, "{p}: {1}×{2}ピクセルのフレーム{0}枚で合わせて{3}ピクセルになります。読み込めるのは{4}ピクセルまでです"},
        {Fact::aseprite_cel_too_large, "{p}: フレーム{0}に{1}×{2}ピクセルのセルがあり、1枚の絵の上限{3}ピクセルを超えています"},
        {Fact::aseprite_blend_mode, "{p}: レイヤー{A}の合成モードは{t}({0})です。合成できるのは通常モードだけです"},
        {Fact::aseprite_tileset_elsewhere, "{p}: レイヤー{A}はタイルマップレイヤーで、そのタイルセットは別のファイルにあります"},
        {Fact::aseprite_translucent_index, "{p}: フレーム{0}: インデックスカラーのスプライトのレイヤー{A}がアルファ{1}で描かれ、インデックスでは表せません。-cを付けると色で変換できます"},
        {Fact::gif_not_built, "{p}: GIFですが、このgrixはGIFを読めないようにビルドされています(giflibなし)"},
        {Fact::sheet_of_animation, "{p}: このファイルは{0}フレームのアニメーションで、フレームごとに変換されます。--sheetは1枚の絵にだけ使えます"},
        {Fact::tag_names_clash, "{p}: タグ{A}と{B}はヘッダーの定義で同じ語{t}になります。どちらかの名前を変えてください"},
        {Fact::colours_too_many, "{p}: グレーだけではない{0}色が使われています。色で対応付けできるのは4色までです: {c}"},
        {Fact::colours_equal_luminance, "{p}: 輝度の等しい2色があります: {#0}と{#1}。-cでは順位を決められません"},
        {Fact::search_failed, "grix: フォルダ{A}に{p}に一致するファイルがありません({S})"},
        {Fact::pattern_would_match, "grix: {p}なら{0}個のファイルが一致します。拡張子のない名前には.bmpが付きます"},
        {Fact::colour_not_in_map, "{p}: {c}は--coloursの4色のどれでもありません"},
        {Fact::colours_not_four, "{p}: --coloursには白に近い順に4色を#RRGGBBで指定します。指定は{0}色です"},
        {Fact::colours_not_a_colour, "{p}: --colours: 「{t}」は色ではありません。色は16進数の#RRGGBBです"},
        {Fact::colours_given_twice, "{p}: --colours: {#0}が2回指定されています。4色はすべて異なる色にしてください"},
        {Fact::dither_method_unknown, "{p}: --dither: 「{t}」という方式はありません。nearest、ordered、ordered8、floyd-steinberg、atkinsonのどれかです"},
        {Fact::alpha_threshold_refused, "{p}: --alpha-threshold: 「{t}」は0～255の数ではありません"},
        {Fact::batch_stopped, "{p}: ここで一括変換を中止しました。それまでに{0}ファイルを書き出しました(-kで続行できます)"},
        {Fact::output_clash, "{p}: 変換しません。出力{B}は{A}の出力でもあります"},
        {Fact::output_is_input, "{p}: 変換しません。出力{B}はこの実行の入力{A}です。grixは入力を上書きしません"},
        {Fact::output_is_its_input, "{p}: 変換しません。出力{B}はこの入力そのものです。grixは入力を上書きしません"},
        {Fact::input_changed_since_plan, "{p}: 変換しません。実行が出力ファイルを決めた後で画像が変わりました(そのときは{0}セル、今は{1}セル)"},
        {Fact::folder_passed_over, "{p}: 備考: フォルダなので飛ばしました"},
        {Fact::colours_ranked, "{p}: 備考: 色を輝度の順に対応付けました: {K}"},
        {Fact::palette_not_light_to_dark, "{p}: 警告: パレット{E}が白～黒の順に並んでいません(輝度{L})。-rが合います(-cなら色で対応付けます)"},
        {Fact::palette_not_dark_to_light, "{p}: 警告: パレット{E}が黒～白の順に並んでいません(輝度{L})。-nが合います(-rの代わりに-cを付けると色で対応付けます)"},
        {Fact::palette_out_of_order, "{p}: 警告: パレット{E}が白～黒の順にも黒～白の順にも並んでいません(輝度{L})。パレットを並べ替えるか、-cで色によって対応付けてください"},
        {Fact::high_indices, "{p}: 警告: インデックス4以上のピクセルが{0}個あります(最初はx={1}, y={2})。{M}には透明色がないため白になります"},
        {Fact::high_indices_1bit, "{p}: 警告: インデックス4以上のピクセルが{0}個あります(最初はx={1}, y={2})。{M}では黒になります"},
        {Fact::high_indices_1bit_reversed, "{p}: 警告: インデックス4以上のピクセルが{0}個あります(最初はx={1}, y={2})。-rの{M}では白になります"},
        {Fact::transparent_pixels, "{p}: 警告: 透明なピクセルが{0}個あります(最初はx={1}, y={2})。{M}には透明色がないため白になります"},
        {Fact::transparent_pixels_1bit, "{p}: 警告: 透明なピクセルが{0}個あります(最初はx={1}, y={2})。{M}には透明色がないため黒になります"},
        {Fact::sheet_all_cells_empty, "{p}: 警告: 書き出したファイルはありません。シートの{0}個のセルがすべて透明で、--skip-emptyは透明なセルを省きます"},
        {Fact::sheet_all_cells_empty_relisted, "{p}: 警告: 書き出したフレームはありません。シートの{0}個のセルがすべて透明で、--skip-emptyは透明なセルを省きます。{A}はフレームを載せない一覧になりました"},
        {Fact::more_warnings, "{p}: 警告: ほかのセルにも同じような警告が{0}件あります"},
        {Fact::colours_ranked_close, "{p}: 警告: 色を輝度の順に対応付けました: {K}。{@0}と{@1}は輝度の差が5%未満で、わずかな違いで段階が入れ替わります"},
        {Fact::empty_picture, "{p}: 警告: 画像が{0}×{1}ピクセルのため、{M}にはピクセルがありません"},
        {Fact::empty_picture_source, "{p}: 警告: 画像が{0}×{1}ピクセルのため、{M}のCソースの配列は空になります。Cコンパイラは空の配列を受け付けません"},
        {Fact::extension_replaced, "{p}: 警告: {B}ではなく{A}に書き出しました。出力ファイルの拡張子は内容に合わせて付け替えられます"},
        {Fact::output_named_by_extension, "{p}: 警告: 出力ファイル名が区切り文字で終わっているため、拡張子だけの名前のファイル{p}{t}に書き出しました。--output-dir={p}なら画像ごとの名前でそのフォルダに書き出します"},
        {Fact::frames_named_by_extension, "{p}: 警告: 出力ファイル名が区切り文字で終わっているため、番号だけの名前のフレーム{A}～{B}に書き出しました。--output-dir={p}なら画像ごとの名前でそのフォルダに書き出します"},
        {Fact::frame_list_broken, "{p}: grixが書き出すフレームの一覧ではありません({0}行目)"},
        {Fact::frame_list_ignored, "{p}: 警告: grixが書き出すフレームの一覧ではありません({0}行目)。これに従ってフレームを削除することはなく、この実行で書き直します"},
        {Fact::stale_frame_removed, "{p}: 備考: {A}に載っているフレームで、この実行では書き出さないため削除しました"},
        {Fact::stale_frame_changed, "{p}: 警告: {A}に載っているフレームで、この実行では書き出しませんが、grixが書き出した内容ではなくなっているため残しました"},
        {Fact::stale_frame_input, "{p}: 警告: {A}に載っているフレームで、この実行では書き出しませんが、この実行の入力なので残しました"},
        {Fact::stale_frame_not_removed, "{p}: 警告: {A}に載っているフレームで、この実行では書き出しませんが、削除できません: {R}"},
        {Fact::not_grix_output, "{p}: grixが書き出すファイルではありません(先頭が{x}{a})。読めるのは.pgd .pid .pspとそのCソースです"},
        {Fact::pgd_header_too_short, "{p}: {0}バイトのファイルは.pgdヘッダ({1}バイト)より短いです"},
        {Fact::pgd_layout_unknown, "{p}: .pgdヘッダが1ピクセル{0}ビット、マスクフラグ{1}を示しています。grixが書くのはマスクなしの1ビットと、マスクフラグ0か1の2ビットです"},
        {Fact::pgd_file_size_mismatch, "{p}: .pgdヘッダのファイルサイズは{0}バイトですが、実際は{1}バイトです"},
        {Fact::pgd_data_size_mismatch, "{p}: .pgdヘッダのデータサイズは{0}バイトですが、ヘッダの後には{1}バイトあります"},
        {Fact::pgd_data_not_sides, "{p}: {0}×{1}ピクセルには{2}バイトのデータが必要ですが、.pgdヘッダのデータサイズは{3}バイトです"},
        {Fact::pid_size, "{p}: {0}バイトです。.pidはちょうど{1}バイトです"},
        {Fact::psp_needs_width, "{p}: .pspは横幅を持っていません。-wで{0}の倍数の横幅を指定してください"},
        {Fact::psp_not_whole_tiles, "{p}: {0}バイトは横幅{1}の{3}×{3}タイルの行(1行{2}バイト)で割り切れません"},
        {Fact::source_no_name, "{p}: 1行目に.pgd .pid .pspのファイル名がありません"},
        {Fact::source_no_array, "{p}: 1行目の後に値の配列(開き波かっこ)がありません"},
        {Fact::source_values_broken, "{p}: 値の配列が{0}行{1}桁目で壊れています。値は0～255の10進数か0xで始まる16進数で、コンマで区切ります"},
        {Fact::source_size_mismatch, "{p}: SIZE行は{0}バイトですが、配列には{1}バイトあります"},
        {Fact::bmp_too_large, "{p}: {0}×{1}ピクセルのBMPは{2}バイトになります。BMPは{3}バイトまでです"},
        {Fact::png_side_out_of_range, "{p}: {0}×{1}ピクセルはPNGにできません。一辺は1～{2}です"},
        {Fact::png_encode_failed, "{p}: PNGを作成できませんでした: {t}"},
        {Fact::source_frames_broken, "{p}: FRAMES行が「//FRAMES[フレーム数 x バイト数 byte]」の形ではありません"},
        {Fact::source_frame_count_mismatch, "{p}: FRAMES行は{0}フレームですが、配列には{1}フレームあります"},
        {Fact::source_frame_size_mismatch, "{p}: フレーム{0}は{1}バイトですが、FRAMES行では1フレーム{2}バイトです"},
        {Fact::source_cells_count_mismatch, "{p}: セルの表には{1}フレームに対して{0}個の番号があります"},
        {Fact::source_cells_out_of_order, "{p}: セルの表が昇順ではありません({1}の後に{0})"},
        {Fact::source_cells_broken, "{p}: セルの表が{0}行{1}桁目で壊れています。番号は0～65535の10進数か0xで始まる16進数で、コンマで区切ります"},
        {Fact::sheet_no_frames, "{p}: シートにフレームがありません(すべてのセルが空として省かれています)"},
        {Fact::frames_differ, "{p}: {0}×{1}ピクセルの{M}ですが、最初のフレームは{4}×{5}ピクセルの{M7}です。シートのフレームは種類も大きさも同じでなければなりません"},
        {Fact::sheet_text_not_alone, "{p}: {0}フレームのシートのCソースです。ほかのファイルと並べずに単独で指定してください"},
        {Fact::sheet_too_large, "{p}: {0}×{1}ピクセルのシートは{2}ピクセルで、grixが変換する画像の上限{3}ピクセルを超えています"},
        {Fact::standard_input_in_sheet, "{p}: 標準入力はシートのフレームにできません。ファイルに保存してその名前を指定してください"},
        {Fact::standard_input_kind_unknown, "{p}: {0}バイトで、.pgdヘッダもCソースもなく、.pidの{1}バイトでもありません。.pspなら-wで{2}の倍数の横幅を指定してください"},
        {Fact::drawing_failed, "{p}: 描画を標準出力に書き込めませんでした"},
        {Fact::output_is_view_input, "{p}: 書き込みません。{A}はこの実行の入力です。grix-viewは入力を上書きしません"},
    };
    for (const FactExpected& f : facts) {
        // The fact is shown as a number in a failure, since a scoped enumeration has no text form
        // of its own. That number is its place in the enumeration, not its row in this table.
        EXPECT_EQ(cp932_to_utf8(fact_format(f.fact, MessageLanguage::japanese)), f.text) << static_cast<int>(f.fact);
    }
    // One readable text per fact: a new fact needs its own here.
    EXPECT_EQ(std::size(facts), static_cast<std::size_t>(Fact::count));
    // The cause of a failed system call, worded so that it can stand at the end of a line, after a
    // colon. It has neither a line feed nor a full stop.
    struct ReasonExpected {
        SystemReason reason;
        const char* text;
    };
    // The text for unknown is the only one here with a place to fill in, {1}; the others are
    // complete as they are. A missing file and a missing folder have separate wordings, so
    // exchanging the two would show up.
    const ReasonExpected reasons[] = {
        {SystemReason::unknown, "システムエラー{1}"},
        {SystemReason::no_such_file, "ファイルがありません"},
        {SystemReason::no_such_folder, "フォルダがありません"},
        {SystemReason::access_denied, "アクセスが拒否されました"},
        {SystemReason::is_folder, "フォルダです"},
        {SystemReason::not_regular_file, "通常のファイルではありません"},
        {SystemReason::no_space, "ディスクの空き容量が不足しています"},
        {SystemReason::read_only, "書き込み禁止です"},
        {SystemReason::name_too_long, "名前が長すぎます"},
        {SystemReason::too_many_open, "開いているファイルが多すぎます"},
        {SystemReason::no_memory, "メモリが不足しています"},
        {SystemReason::io_error, "入出力エラーです"},
        {SystemReason::in_use, "ほかのプログラムが使用中です"},
        {SystemReason::file_too_large, "ファイルサイズの上限に達しました"},
        {SystemReason::pipe_closed, "パイプを読むプログラムがパイプを閉じました"},
    };
    for (const ReasonExpected& r : reasons) {
        EXPECT_EQ(cp932_to_utf8(system_reason_text(r.reason, MessageLanguage::japanese)), r.text)
            << static_cast<int>(r.reason);
    }
    // The overload that also takes an errno value can say more than the general text for unknown.
    // ELOOP gets a sentence of its own about symbolic links here, where the call without a number
    // gives only the system error format with {1}.
    EXPECT_EQ(cp932_to_utf8(system_reason_text(SystemReason::unknown, ELOOP, MessageLanguage::japanese)),
              "シンボリックリンクの階層が多すぎます");
    // EFBIG is worded differently from SystemReason::file_too_large in the table above: this one
    // says the file is too large, the other that a size limit was reached. The two must not be
    // merged into one expectation.
    EXPECT_EQ(cp932_to_utf8(system_reason_text(SystemReason::unknown, EFBIG, MessageLanguage::japanese)),
              "ファイルが大きすぎます");
    // Searching a folder for a pattern has its own, shorter set of reasons, separate from
    // SystemReason even where the words agree, as they do for no_memory.
    struct SearchExpected {
        SearchReason reason;
        const char* text;
    };
    // no_entry covers a file and a folder in one text, unlike the system reasons, which tell the
    // two apart.
    const SearchExpected searches[] = {
        {SearchReason::no_entry, "ファイルまたはフォルダがありません"},
        {SearchReason::no_memory, "メモリが不足しています"},
        {SearchReason::other, "フォルダを検索できません"},
    };
    for (const SearchExpected& r : searches) {
        EXPECT_EQ(cp932_to_utf8(search_reason_text(r.reason, MessageLanguage::japanese)), r.text)
            << static_cast<int>(r.reason);
    }
    // The name of an output mode as it appears inside a sentence, so it has no line feed.
    struct ModeExpected {
        Mode mode;
        const char* text;
    };
    const ModeExpected modes[] = {
        {Mode::pgd_1bit, "1BIT-PGD"},
        {Mode::pgd_2bit, "2BIT-PGD"},
        {Mode::pgd_2bit_mask, "2BIT+Mask-PGD"},
        {Mode::pid_icon, ".pidアイコン"},
        {Mode::psp_sprite, ".pspスプライト"},
    };
    for (const ModeExpected& m : modes) {
        EXPECT_EQ(cp932_to_utf8(mode_text(m.mode, MessageLanguage::japanese)), m.text) << static_cast<int>(m.mode);
    }
    // The compression is a plain integer and not an enumeration because it is a number read from a
    // BMP header, which may hold a value that no name exists for.
    struct CompressionExpected {
        std::int64_t compression;
        const char* text;
    };
    // The numbers are those of the BMP format, which leaves a gap between 6 and 11; that is why
    // the rows are not consecutive and each carries its number. -1 stands for a value outside the
    // list and must give the word for "unknown", not a null pointer or the name of a neighbour.
    const CompressionExpected compressions[] = {
        {0, "なし"},
        {1, "RLE8"},
        {2, "RLE4"},
        {3, "ビットフィールド"},
        {4, "JPEG"},
        {5, "PNG"},
        {6, "アルファ付きビットフィールド"},
        {-1, "不明"},
        {11, "CMYK"},
        {12, "CMYK RLE8"},
        {13, "CMYK RLE4"},
    };
    for (const CompressionExpected& c : compressions) {
        EXPECT_EQ(cp932_to_utf8(compression_text(c.compression, MessageLanguage::japanese)), c.text) << c.compression;
    }
    // The index is the level itself, from 0 for white to 3 for black, the same direction in which
    // --colours takes its four colours. Reordering the words would therefore name the wrong shade
    // without any other sign of it.
    const char* const levels[] = {"白", "薄い灰色", "濃い灰色", "黒"};
    // The bound 4 has to match the number of words above, since the level is used both as the
    // argument and as the index.
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(cp932_to_utf8(level_text(level, MessageLanguage::japanese)), levels[level]) << level;
    }
    // As with the compression, the number comes from the file, here from the header of a PNG.
    struct ColourTypeExpected {
        std::int64_t colour_type;
        const char* text;
    };
    // The five colour types that PNG defines. 1 and 5 are not among them, so the numbers have gaps
    // and are written out in each row.
    const ColourTypeExpected colour_types[] = {
        {0, "グレー"}, {2, "RGB"}, {3, "インデックスカラー"}, {4, "グレー+アルファ"}, {6, "RGBA"},
    };
    for (const ColourTypeExpected& c : colour_types) {
        EXPECT_EQ(cp932_to_utf8(png_colour_type_text(c.colour_type, MessageLanguage::japanese)), c.text)
            << c.colour_type;
    }
    // A clause and not a sentence: it opens with the Japanese comma, so it reads correctly only as
    // the tail of another text. Its {t} is still unfilled here.
    EXPECT_EQ(cp932_to_utf8(known_format_clause(MessageLanguage::japanese)), "、{t}です");
    // The small words placed around the entries of a colour list. They are checked one at a time
    // because they are joined with colours only when a line is built, and so appear in none of the
    // tables above as a whole. The parentheses are ASCII, while the separator and the arrow take
    // two bytes each in CP932.
    const ColourListWords& words = colour_list_words(MessageLanguage::japanese);
    EXPECT_EQ(cp932_to_utf8(words.separator), "、");
    EXPECT_EQ(cp932_to_utf8(words.place_open), "(");
    EXPECT_EQ(cp932_to_utf8(words.place_close), ")");
    EXPECT_EQ(cp932_to_utf8(words.level_before), "→");
}

}  // namespace
