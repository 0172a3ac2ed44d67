// What a pipe (a make, Ninja or CI log) gets of every status message and of
// the usage text, under each kind of locale: English in ASCII with line
// feeds where the locale is not Japanese, Japanese in UTF-8 under
// ja_JP.UTF-8, and the converter's exact bytes (Shift_JIS, CR LF on standard
// output) under ja_JP.SJIS. grix-view's help and messages follow the same rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/status_messages.h"
#include "common/status_texts.h"
#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/golden_sprite.h"
#include "support/png_builder.h"
#include "support/private_locales_posix.h"
#include "support/recode_posix.h"
#include "support/scratch_dir.h"
#include "support/usage_text.h"
#include "view/view_option_table.h"
#include "view/view_texts.h"

namespace {

enum class Kind { english, japanese_utf8, shift_jis };

struct LocaleCase {
    const char* name;
    const char* lang;    // null: no LANG at all
    const char* made;    // the locale made for the test; null: none needed
    Kind kind;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

const LocaleCase kLocales[] = {
    {"C_UTF_8", "C.UTF-8", "C.UTF-8", Kind::english},
    {"en_US_UTF_8", "en_US.UTF-8", "en_US.UTF-8", Kind::english},
    {"NoLang", nullptr, nullptr, Kind::english},
    {"ja_JP_UTF_8", "ja_JP.UTF-8", "ja_JP.UTF-8", Kind::japanese_utf8},
    {"ja_JP_SJIS", "ja_JP.SJIS", "ja_JP.SJIS", Kind::shift_jis},
};

// A run of grix that ends with the status.
struct GrixRun {
    std::vector<std::string> args;
    Status status;
};

const GrixRun kGrixRuns[] = {
    {{}, Status::no_input},
    {{"-x", "a.bmp"}, Status::bad_option},
    {{"a.bmp", "b", "c"}, Status::too_many_names},
    {{"*.bmp", "out"}, Status::wildcard_with_output},
    {{"none.bmp"}, Status::no_match},
    {{"-1", "w12.bmp"}, Status::bad_width_1bit},
    {{"-2", "w6.bmp"}, Status::bad_width_2bit},
    {{"-s", "w12.bmp"}, Status::bad_width_2bit},
    {{"-s", "--sheet=16x16", "w12.bmp"}, Status::bad_width_2bit},
    {{"-i", "a.bmp"}, Status::not_icon_size},
    {{"rgb.png"}, Status::bad_depth},
    {{"-c", "rgb.bmp"}, Status::bad_depth},
    {{"junk.bmp"}, Status::cannot_read},
    {{"a.bmp", "missing/out"}, Status::cannot_create},
};

std::string utf8_of(const std::string& sjis) {
    std::string out;
    EXPECT_TRUE(recode(sjis, "UTF-8", "CP932", &out)) << sjis;
    return out;
}

// The text as the locale's pipe gets it: the Shift_JIS or English text given
// (with line feeds) in its code set, and CR LF on standard output under
// Shift_JIS.
std::string in_pipe(const std::string& text, Kind kind, bool output) {
    switch (kind) {
        case Kind::english: return text;
        case Kind::japanese_utf8: return utf8_of(text);
        case Kind::shift_jis: return output ? crlf(text) : text;
    }
    return text;
}

bool plain_ascii(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\r') return false;
    }
    return true;
}

class PipeMessages : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override {
        const LocaleCase& c = GetParam();
        // Only LANG speaks: the test's own locale does not leak in.
        env_ = {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LC_MESSAGES", ""}, {"LANG", c.lang != nullptr ? c.lang : ""}};
        if (c.made != nullptr) {
            std::string why;
            const std::string locales = private_locales({c.made}, &why);
            if (locales.empty()) GTEST_SKIP() << why;
            env_.push_back({"LOCPATH", locales});
        }
        TestTrueColourBmp rgb;
        rgb.width = 4;
        rgb.height = 4;
        for (int i = 0; i < 16; ++i) rgb.pixels.push_back(static_cast<std::uint32_t>(0x102030 * (i + 1)));
        lay_out(scratch_.path, {bmp_file("a.bmp", 16, 16), bmp_file("w12.bmp", 12, 8), bmp_file("w6.bmp", 6, 8),
                                bytes_file("rgb.bmp", text_of(make_true_colour_bmp(rgb))),
                                bytes_file("junk.bmp", "junk")});
        TestPng png;
        png.width = 4;
        png.height = 4;
        png.colour_type = 2;
        png.samples.assign(4 * 4 * 3, 0x80);
        lay_out(scratch_.path, {bytes_file("rgb.png", text_of(make_png(png)))});
    }
    Kind kind() const { return GetParam().kind; }
    ScratchDir scratch_;
    std::vector<EnvVar> env_;
};

TEST_P(PipeMessages, GrixStatusesAndUsage) {
    for (const GrixRun& run : kGrixRuns) {
        const std::string shown = ::testing::PrintToString(run.args);
        ProcessResult r = run_grix(scratch_.path, run.args, env_);
        ASSERT_EQ(status_of(r), run.status) << shown << r.err;
        switch (kind()) {
            case Kind::english:
                // The words that hold for the run's options.
                EXPECT_EQ(r.out, expected_stdout(run.status, run.args)) << shown;
                EXPECT_TRUE(plain_ascii(r.out)) << shown;
                break;
            case Kind::japanese_utf8: {
                // The Japanese words that hold for the run's options, too.
                const ConvertOptions options = options_of(run.args);
                std::string text = status_text_japanese(run.status, &options);
                if (status_shows_usage(run.status)) text += usage_text(MessageLanguage::japanese);
                EXPECT_EQ(r.out, in_pipe(text, kind(), true)) << shown;
                break;
            }
            case Kind::shift_jis: EXPECT_EQ(r.out, exact_stdout(run.status)) << shown; break;
        }
    }
    const MessageLanguage language = kind() == Kind::english ? MessageLanguage::english : MessageLanguage::japanese;
    ProcessResult r = run_grix(scratch_.path, {"--help"}, env_);
    EXPECT_EQ(status_of(r), Status::ok);
    EXPECT_EQ(r.out, in_pipe(usage_text(language), kind(), true));
    if (kind() == Kind::english) {
        EXPECT_TRUE(plain_ascii(r.out));
    }
}

TEST_P(PipeMessages, GrixViewHelpAndMessages) {
    const bool english = kind() == Kind::english;
    const MessageLanguage language = english ? MessageLanguage::english : MessageLanguage::japanese;
    std::string synopsis;
    write_view_synopsis(language, string_sink(&synopsis));
    std::string help = view_line_text(ViewLine::help_summary, english) + synopsis;
    write_view_option_lines(language, string_sink(&help));

    const std::string dir = scratch_.path.string();
    ProcessResult r = run_process(GRIX_VIEW_BINARY, {"--help"}, dir, env_);
    EXPECT_EQ(status_of(r), Status::ok);
    EXPECT_EQ(r.out, in_pipe(help, kind(), true));

    // A status's message after the file's line, and a line of grix-view's
    // own with the usage line after it, on standard error.
    r = run_process(GRIX_VIEW_BINARY, {"none.pgd"}, dir, env_);
    EXPECT_EQ(status_of(r), Status::cannot_read);
    const std::string message = in_pipe(view_status_text(Status::cannot_read, english), kind(), false);
    ASSERT_GE(r.err.size(), message.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - message.size()), message);

    ASSERT_TRUE(write_file(scratch_.file("s.psp"), golden_sprite_psp()));
    r = run_process(GRIX_VIEW_BINARY, {"-w", "x", "s.psp"}, dir, env_);
    EXPECT_EQ(status_of(r), Status::bad_option);
    EXPECT_EQ(r.err, in_pipe(view_line_text(ViewLine::bad_width, english) + synopsis, kind(), false));
    if (english) {
        EXPECT_TRUE(plain_ascii(r.err));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, PipeMessages, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<LocaleCase>& p) { return p.param.name; });

}  // namespace
