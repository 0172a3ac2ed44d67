// Every failure's line on standard error, as a person meets it: in a pipe
// (a make or CI log) and on a terminal, in English (C.UTF-8) and in Japanese
// (a ja_JP.UTF-8 made for the tests, as C.UTF-8 is). Standard output's status
// message is in the locale's language and code set in both, with plain line
// feeds; the terminal shows it after the lines of standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/status_messages.h"
#include "common/status_texts.h"
#include "support/grix_e2e.h"
#include "support/png_builder.h"
#include "support/private_locales_posix.h"
#include "support/recode_posix.h"
#include "support/terminal_runner.h"
#include "support/usage_text.h"

namespace {

std::string utf8_of(const std::string& sjis) {
    std::string out;
    EXPECT_TRUE(recode(sjis, "UTF-8", "CP932", &out)) << sjis;
    return out;
}

// Where the lines of standard error end is the console layer's business,
// and the same for every line: compared without it.
std::string without_cr(std::string text) {
    std::string out;
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

std::vector<std::uint8_t> png_file(std::uint8_t colour_type) {
    TestPng png;
    png.width = 16;
    png.height = 16;
    png.colour_type = colour_type;
    if (colour_type == 3) {
        png.palette = {0xFFFFFF, 0x000000};
        png.samples.assign(256, 0);
    } else {
        png.samples.assign(256 * 3, 0x80);
    }
    return make_png(png);
}

struct LineCase {
    const char* name;
    std::vector<std::string> args;
    Status status;
    std::string english;   // standard error's lines after the banner
    std::string japanese;  // the same, as UTF-8
    Mode mode = Mode::pgd_2bit_mask;  // which English the terminal gets for the status
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const LineCase kCases[] = {
    {"NoName", {}, STATUS_NO_INPUT, "grix: no input file given; name a BMP or PNG file, or a pattern\n",
     "grix: 入力ファイルが指定されていません。BMPかPNGのファイル名かパターンを指定してください\n"},
    {"HexadecimalAlone", {"-h"}, STATUS_NO_INPUT,
     "grix: no input file given (-h is C source in hexadecimal; --help lists the options)\n",
     "grix: 入力ファイルが指定されていません(-hは16進数のCソースです。オプションの一覧は--helpです)\n"},
    {"UnknownLetter", {"-o", "x.png"}, STATUS_BAD_OPTION,
     "grix: unknown option -o; the output name goes after the input (grix IN OUT), and --output-dir=DIR writes "
     "into a folder\n",
     "grix: 不明なオプションです: -o。出力ファイル名は入力の後に置きます(grix 入力 出力)。フォルダに書き出すには"
     "--output-dir=DIRです\n"},
    {"NameThatBeginsWithADash", {"-s", "-dash.png"}, STATUS_BAD_OPTION,
     "grix: unknown option letter a in -dash.png; a file name goes after -- (grix -- -dash.png)\n",
     "grix: -dash.pngのaは不明なオプションです。ファイル名は--の後に置きます(grix -- -dash.png)\n"},
    {"LongOptionMisspelt", {"--verison"}, STATUS_BAD_OPTION,
     "grix: unknown option --verison; did you mean --version?\n",
     "grix: 不明なオプションです: --verison(--versionのことですか)\n"},
    {"ReversedByColour", {"-2cr", "a.bmp"}, STATUS_BAD_OPTION,
     "grix: -r cannot be used with -c: under -c the colours decide the grey levels, and white stays white\n",
     "grix: -rは-cと併用できません。-cでは色が灰色の段階を決め、白は白のままです\n"},
    {"ArgumentTooLong", {"a.bmp", std::string(300, 'n')}, STATUS_BAD_OPTION,
     "grix: argument 2 is 300 bytes long; an argument holds at most 255\n",
     "grix: 2番目の引数が300バイトあります。引数は255バイトまでです\n"},
    {"TooManyNames", {"a.bmp", "b.bmp", "c.bmp"}, STATUS_TOO_MANY_NAMES,
     "grix: 1 name too many, from c.bmp on: grix takes an input and an output name (quote a pattern, so that the "
     "shell leaves it to grix)\n",
     "grix: 名前が1個多すぎます(c.bmpから)。指定できるのは入力と出力の名前だけです(パターンは引用符で囲んでください)\n"},
    {"WildcardWithOutput", {"*.bmp", "out"}, STATUS_WILDCARD_WITH_OUTPUT,
     "grix: an output name (out) cannot be given with the pattern *.bmp: each match is written beside it\n",
     "grix: パターン*.bmpには出力ファイル名(out)を指定できません。一致したファイルはそれぞれその隣に書き出されます\n"},
    {"NothingMatchesButAPng", {"-s", "her*"}, STATUS_NO_MATCH,
     "grix: no file matches her*.bmp in the folder . (no such file or folder)\n"
     "grix: her*.png would match 1 file; a name without an extension gets .bmp\n",
     "grix: フォルダ.にher*.bmpに一致するファイルがありません(ファイルまたはフォルダがありません)\n"
     "grix: her*.pngなら1個のファイルが一致します。拡張子のない名前には.bmpが付きます\n"},
    {"NotAnIcon", {"-i", "a.bmp"}, STATUS_NOT_ICON_SIZE, "a.bmp: 16 x 16 pixels; an icon is 32 x 32\n",
     "a.bmp: 16×16ピクセルです。アイコンは32×32です\n", Mode::pid_icon},
    // bad_width_2bit for a sprite: the terminal's English says 8 pixels, not 4.
    {"SpriteWidth", {"-s", "w12.bmp"}, STATUS_BAD_WIDTH_2BIT, "w12.bmp: width 12 is not a multiple of 8 (.psp sprite)\n",
     "w12.bmp: 横幅12が8の倍数ではありません(.pspスプライト)\n", Mode::psp_sprite},
    {"RgbPngWithoutC", {"rgb.png"}, STATUS_BAD_DEPTH,
     "rgb.png: an RGB PNG (colour type 2, 8 bits); -c converts it by its colours\n",
     "rgb.png: RGBのPNGです(カラータイプ2、8ビット)。-cを付けると色で変換できます\n"},
    {"ExtensionReplaced", {"-s", "a.bmp", "out.bin"}, STATUS_OK,
     "a.bmp: warning: written as out.psp, not out.bin: the output always takes the extension of what it holds\n",
     "a.bmp: 警告: out.binではなくout.pspに書き出しました。出力ファイルの拡張子は内容に合わせて付け替えられます\n",
     Mode::psp_sprite},
};

class FailureLines : public ::testing::TestWithParam<LineCase> {
protected:
    void SetUp() override {
        root_ = make_temp_folder();
        lay_out(root_, {bmp_file("a.bmp", 16, 16), bmp_file("w12.bmp", 12, 8), bytes_file("hero.png", text_of(png_file(3))),
                        bytes_file("rgb.png", text_of(png_file(2)))});
    }
    void TearDown() override { remove_temp_folder(root_); }

    // The case's run in a pipe and on a terminal, in the locale env selects.
    void check(const std::vector<EnvVar>& env, bool english) {
        const LineCase& c = GetParam();
        const MessageLanguage ours = english ? MessageLanguage::english : MessageLanguage::japanese;
        const std::string banner = english ? banner_text(ours) : utf8_of(banner_text(ours));
        const std::string lines = english ? c.english : c.japanese;

        std::string message;
        if (c.status != STATUS_OK) {
            ConvertOptions run{};
            run.mode = c.mode;
            message = english ? status_text_english(c.status, &run) : utf8_of(status_text_japanese(c.status, &run));
            if (status_shows_usage(c.status)) {
                const std::string usage = usage_text(ours);
                message += english ? usage : utf8_of(usage);
            }
        }

        ProcessResult pipe = run_grix(root_, c.args, env);
        EXPECT_EQ(status_of(pipe), c.status);
        EXPECT_EQ(pipe.out, message);
        EXPECT_EQ(without_cr(pipe.err), banner + lines);

        ProcessResult terminal = run_in_terminal(GRIX_BINARY, c.args, root_.string(), env);
        EXPECT_EQ(status_of(terminal), c.status);
        EXPECT_EQ(terminal.out, banner + lines + message);
    }

    std::filesystem::path root_;
};

TEST_P(FailureLines, InEnglish) {
    std::string why;
    const std::string locales = private_locales({"C.UTF-8"}, &why);
    if (locales.empty()) GTEST_SKIP() << why;
    check({{"LOCPATH", locales}, {"LC_ALL", "C.UTF-8"}}, true);
}

TEST_P(FailureLines, InJapanese) {
    std::string why;
    const std::string locales = private_locales({"ja_JP.UTF-8"}, &why);
    if (locales.empty()) GTEST_SKIP() << why;
    check({{"LOCPATH", locales}, {"LC_ALL", "ja_JP.UTF-8"}}, false);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailureLines, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LineCase>& p) { return p.param.name; });

// --help and --version are ours: `grix --help | less` reads in the locale's
// language and code set, as the status messages and the usage block after a
// command-line error are; only under a Shift_JIS locale do they keep the
// converter's Shift_JIS bytes and CR LF.
struct OwnOutputCase {
    const char* locale;
    MessageLanguage language;
    bool utf8;  // the bytes are UTF-8 (else ASCII or Shift_JIS, as the texts are)
};

void PrintTo(const OwnOutputCase& c, std::ostream* os) { *os << c.locale; }

const OwnOutputCase kOwnOutputCases[] = {
    {"C.UTF-8", MessageLanguage::english, false},
    {"ja_JP.UTF-8", MessageLanguage::japanese, true},
    {"ja_JP.SJIS", MessageLanguage::japanese, false},
};

class OurOwnOutputs : public ::testing::TestWithParam<OwnOutputCase> {};

TEST_P(OurOwnOutputs, FollowTheLocaleInAPipe) {
    const OwnOutputCase& c = GetParam();
    // Every locale made for the test, C.UTF-8 too, which a system may lack.
    std::string why;
    const std::string locales = private_locales({c.locale}, &why);
    if (locales.empty()) GTEST_SKIP() << why;
    const std::vector<EnvVar> env{{"LOCPATH", locales}, {"LC_ALL", c.locale}};
    std::string usage = usage_text(c.language);
    std::string version = std::string(banner_text(c.language)) + licence_text(c.language);
    if (c.utf8) {
        usage = utf8_of(usage);
        version = utf8_of(version);
    }
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    ProcessResult run = run_grix(root, {"--help"}, env);
    EXPECT_EQ(status_of(run), Status::ok);
    const bool exact = std::string(c.locale) == "ja_JP.SJIS";
    EXPECT_EQ(run.out, exact ? crlf(usage) : usage);
    EXPECT_EQ(run.err, "");
    run = run_grix(root, {"--version"}, env);
    EXPECT_EQ(run.out, exact ? crlf(version) : version);
    run = run_grix(root, {"-x", "a.bmp"}, env);
    if (exact) {
        EXPECT_EQ(run.out, exact_stdout(STATUS_BAD_OPTION));
    } else {
        const std::string message = c.language == MessageLanguage::english
                                        ? status_text_english(STATUS_BAD_OPTION)
                                        : utf8_of(status_text(STATUS_BAD_OPTION));
        EXPECT_EQ(run.out, message + usage);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, OurOwnOutputs, ::testing::ValuesIn(kOwnOutputCases),
                         [](const ::testing::TestParamInfo<OwnOutputCase>& p) {
                             std::string name = p.param.locale;
                             for (char& ch : name) {
                                 if (ch == '.' || ch == '-') ch = '_';
                             }
                             return name;
                         });

}  // namespace

namespace {

// A folder that is there but takes no new file or folder (Linux's /proc)
// answers "no such file" to a creation in it: the line gives that answer as
// the system's, never a folder that is missing.
TEST(FailureLines, AFolderThatTakesNoNewFileIsNoMissingFolder) {
    if (!std::filesystem::is_directory("/proc/self/fd")) GTEST_SKIP() << "no /proc/self";
    const std::filesystem::path root = make_temp_folder();
    lay_out(root, {bmp_file("a.bmp", 8, 8)});
    const char* const reason = "no such file or folder (the system's answer in a folder that takes no new file)";
    ProcessResult run = run_grix(root, {"-s", "--output-dir=/proc/self", "a.bmp"});
    EXPECT_EQ(status_of(run), Status::cannot_create);
    expect_stderr(run.err, std::string("/proc/self/a.psp: cannot create: ") + reason + "\n");
    run = run_grix(root, {"-s", "--output-dir=/proc/self/new", "a.bmp"});
    EXPECT_EQ(status_of(run), Status::cannot_create);
    expect_stderr(run.err, std::string("/proc/self/new: cannot create the folder: ") + reason + "\n");
    remove_temp_folder(root);
}

}  // namespace
