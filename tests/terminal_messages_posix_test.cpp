// Messages reach a terminal in its own code set and, where its language is
// not Japanese, in English, with plain line feeds; pipes and files get the
// same, but the exact Shift_JIS bytes with CR LF on standard output under a
// Shift_JIS locale; the drawing is never touched.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "cli/status_messages.h"
#include "common/status_texts.h"
#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/private_locales_posix.h"
#include "support/recode_posix.h"
#include "support/saved_env_posix.h"
#include "support/golden_sprite.h"
#include "support/process_runner.h"
#include "support/scratch_dir.h"
#include "support/terminal_runner.h"
#include "support/usage_text.h"

namespace {

// ファイルが読めません。 in both encodings.
const std::string kCannotReadSjis =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x93\xc7\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x81\x42";
const std::string kCannotReadUtf8 = "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab\xe3\x81\x8c\xe8\xaa\xad"
                                    "\xe3\x82\x81\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93\xe3\x80\x82";

// The Shift_JIS text as UTF-8, by the system's own converter.
std::string utf8_of(const std::string& sjis) {
    std::string out;
    return recode(sjis, "UTF-8", "CP932", &out) ? out : "";
}

// The message of a status and, after a command-line error, the usage block,
// with plain line feeds, in either language, in the words true of a run
// without options.
std::string terminal_stdout(Status status, bool english) {
    std::string text = english ? status_text_english(status) : status_text_japanese(status);
    if (status_shows_usage(status)) text += usage_text(english ? MessageLanguage::english : MessageLanguage::japanese);
    return english ? text : utf8_of(text);
}

std::string usage_block(bool english) {
    const std::string text = usage_text(english ? MessageLanguage::english : MessageLanguage::japanese);
    return english ? text : utf8_of(text);
}

// A text of ours in the language, in UTF-8.
std::string ours(const char* sjis_or_ascii, bool english) { return english ? sjis_or_ascii : utf8_of(sjis_or_ascii); }

std::string no_input_line(bool english) {
    return english ? "grix: no input file given; name a BMP or PNG file, or a pattern\n"
                   : "grix: 入力ファイルが指定されていません。BMPかPNGのファイル名かパターンを指定してください\n";
}

const std::vector<EnvVar> kUtf8 = {{"LC_ALL", "C.UTF-8"}};
const std::vector<EnvVar> kPlain = {{"LC_ALL", "C"}};

// The code set is UTF-8 in every one; only the messages' language differs.
struct LanguageCase {
    const char* name;
    std::vector<EnvVar> env;
    bool english;
};

const LanguageCase kLanguages[] = {
    {"C.UTF-8", kUtf8, true},
    {"LC_MESSAGES ja", {{"LC_ALL", ""}, {"LC_CTYPE", "C.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", ""}}, false},
    {"LANG ja", {{"LC_ALL", ""}, {"LC_CTYPE", "C.UTF-8"}, {"LC_MESSAGES", ""}, {"LANG", "ja_JP.UTF-8"}}, false},
    {"LC_MESSAGES en before LANG ja",
     {{"LC_ALL", ""}, {"LC_CTYPE", "C.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, true},
    {"LANG de", {{"LC_ALL", ""}, {"LC_CTYPE", "C.UTF-8"}, {"LC_MESSAGES", ""}, {"LANG", "de_DE.UTF-8"}}, true},
};

// LOCPATH, as the runs of one test see it.
class LocalePath {
public:
    explicit LocalePath(const std::string& folder) { setenv("LOCPATH", folder.c_str(), 1); }

private:
    SavedEnvVar saved_{"LOCPATH"};
};

// Every run sees C.UTF-8, made for the tests, and no locale of the system's.
class TerminalMessages : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        const std::string locales = private_locales({"C.UTF-8"}, &why);
        if (locales.empty()) GTEST_SKIP() << why;
        locale_path_.emplace(locales);
        lay_out(scratch_.path, {bmp_file("a.bmp", 16, 16)});
    }
    void TearDown() override { locale_path_.reset(); }
    std::string dir() const { return scratch_.path.string(); }
    ScratchDir scratch_;
    std::optional<LocalePath> locale_path_;
};

// grix-view's line for a missing folder, then its message, in both languages.
const std::string kMissingEnglish = "/nonexistent/a.pgd: cannot open: no such file";
const std::string kMissingSjis =
    "/nonexistent/a.pgd: \x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1: \x83t\x83@\x83" "C\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

TEST_F(TerminalMessages, Utf8TerminalGetsUtf8) {
    // The code set comes from LC_ALL, else LC_CTYPE, else LANG; a locale that
    // is missing for another category does not matter. The language is
    // Japanese by LC_MESSAGES where LC_ALL leaves it a say.
    const std::vector<std::vector<EnvVar>> settings = {
        {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "C.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}},
        {{"LC_ALL", ""}, {"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}},
        {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "C.UTF-8"}, {"LC_MESSAGES", "ja_JP.xx_NONE"}},
    };
    for (const std::vector<EnvVar>& env : settings) {
        ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, dir(), env);
        EXPECT_EQ(status_of(r), Status::cannot_read) << env.size();
        EXPECT_EQ(r.out, utf8_of(kMissingSjis) + "\n" + kCannotReadUtf8 + "\n") << env.size() << " " << env[1].value;
    }
    // Under LC_ALL=C.UTF-8 the language is English, in ASCII.
    ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, dir(), kUtf8);
    EXPECT_EQ(r.out, kMissingEnglish + "\n" + status_text_english(STATUS_CANNOT_READ));
}

TEST_F(TerminalMessages, GrixSpeaksTheTerminalsLanguage) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.name);
        const MessageLanguage language = c.english ? MessageLanguage::english : MessageLanguage::japanese;
        // No name: the banner and the line of what is missing (standard
        // error), then the message and the usage block.
        ProcessResult r = run_in_terminal(GRIX_BINARY, {}, dir(), c.env);
        EXPECT_EQ(status_of(r), STATUS_NO_INPUT);
        EXPECT_EQ(r.out, ours(banner_text(language), c.english) + no_input_line(c.english) +
                             terminal_stdout(STATUS_NO_INPUT, c.english));
        EXPECT_EQ(r.out.find('\r'), std::string::npos);

        r = run_in_terminal(GRIX_BINARY, {"--help"}, dir(), c.env);
        EXPECT_EQ(status_of(r), Status::ok);
        EXPECT_EQ(r.out, usage_block(c.english));

        // A file's failure: its message is among the lines the terminal shows.
        r = run_in_terminal(GRIX_BINARY, {"-i", "a.bmp"}, dir(), c.env);
        EXPECT_EQ(status_of(r), STATUS_NOT_ICON_SIZE);
        EXPECT_NE(r.out.find(terminal_stdout(STATUS_NOT_ICON_SIZE, c.english)), std::string::npos) << r.out;

        // The same runs into pipes get the same texts: a log shows what the
        // terminal would.
        r = run_grix(scratch_.path, {}, c.env);
        EXPECT_EQ(r.out, terminal_stdout(STATUS_NO_INPUT, c.english));
        r = run_grix(scratch_.path, {"--help"}, c.env);
        EXPECT_EQ(r.out, usage_block(c.english));
        r = run_grix(scratch_.path, {"-i", "a.bmp"}, c.env);
        EXPECT_EQ(r.out, terminal_stdout(STATUS_NOT_ICON_SIZE, c.english));
    }
}

TEST_F(TerminalMessages, EnglishWordsAreTheTable) {
    // Written out once by hand, so that a slip in the table shows.
    ProcessResult r = run_in_terminal(GRIX_BINARY, {"-x", "a.bmp"}, dir(), kUtf8);
    EXPECT_EQ(status_of(r), STATUS_BAD_OPTION);
    const std::size_t start =
        r.out.find("\nInvalid parameter: an option grix does not know or cannot take here, or an argument longer "
                   "than 255 bytes.\nUsage:\n"
                   ">grix [-1|2|m|i|s] [-n|r] [-c] [-b|d|h] [-k] [-q] [");
    EXPECT_NE(start, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[--] bmpfile [outfile]\n\t-1 : 1 bit per pixel (.pgd)\n", start), std::string::npos) << r.out;
}

// --version is ours: the locale's language on a terminal and in a pipe alike.
TEST_F(TerminalMessages, VersionFollowsTheLocale) {
    for (const LanguageCase& c : kLanguages) {
        const MessageLanguage language = c.english ? MessageLanguage::english : MessageLanguage::japanese;
        const std::string version = ours(banner_text(language), c.english) + ours(licence_text(language), c.english);
        EXPECT_EQ(run_in_terminal(GRIX_BINARY, {"--version"}, dir(), c.env).out, version) << c.name;
        EXPECT_EQ(run_grix(scratch_.path, {"--version"}, c.env).out, version) << c.name;
    }
}

TEST_F(TerminalMessages, PipeGetsTheLocalesText) {
    // The message is in the locale's language, as the line beside it.
    ProcessResult r = run_process(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, dir(), kUtf8);
    EXPECT_EQ(status_of(r), Status::cannot_read);
    // Standard error ends its lines in line feeds, as POSIX tools expect.
    EXPECT_EQ(r.err, kMissingEnglish + "\n" + status_text_english(STATUS_CANNOT_READ));
    // Under a Shift_JIS locale (named, its files missing) the message keeps
    // the converter's bytes.
    r = run_process(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, dir(), {{"LOCPATH", no_locales()}, {"LC_ALL", "ja_JP.SJIS"}});
    EXPECT_EQ(r.err, kMissingSjis + "\n" + kCannotReadSjis + "\n");
}

TEST_F(TerminalMessages, CodeSetWithoutKanjiGetsTheBytesAsBefore) {
    // The C locale's ASCII cannot hold the Japanese texts, so they go out unchanged.
    const std::vector<EnvVar> env = {{"LC_ALL", ""}, {"LC_CTYPE", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", ""}};
    ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, dir(), env);
    EXPECT_EQ(status_of(r), Status::cannot_read);
    EXPECT_EQ(r.out, kMissingSjis + "\n" + kCannotReadSjis + "\n");
    // The C locale itself reads English.
    r = run_in_terminal(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, dir(), kPlain);
    EXPECT_EQ(r.out, kMissingEnglish + "\n" + status_text_english(STATUS_CANNOT_READ));
}

TEST_F(TerminalMessages, DrawingIsNeverConverted) {
    const std::string psp = scratch_.file("s.psp");
    ASSERT_TRUE(write_file(psp, golden_sprite_psp()));
    const std::vector<unsigned char> golden = read_file(std::string(GRIX_SOURCE_DIR) + "/" + GOLDEN_SPRITE_DRAWING);
    for (const std::vector<EnvVar>& env : {kUtf8, kPlain}) {
        ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"-w", "16", psp}, dir(), env);
        EXPECT_EQ(status_of(r), Status::ok);
        EXPECT_EQ(r.out, std::string(golden.begin(), golden.end())) << env[0].value;
    }
}

// A locale that is named but whose files the system lacks (a fresh system
// that never generated ja_JP.UTF-8): the terminal and a pipe still get the
// texts in the code set the name states, and a pipe under Shift_JIS the
// converter's bytes with CR LF.
TEST(TerminalWithoutLocaleFiles, CodeSetComesFromTheLocalesName) {
    struct Case {
        const char* name;
        std::vector<EnvVar> env;
        const char* codeset;  // null: no code set to convert to; the bytes go out as they are
    };
    const Case cases[] = {
        {"LANG ja_JP.UTF-8", {{"LANG", "ja_JP.UTF-8"}}, "UTF-8"},
        {"glibc's short spelling", {{"LC_ALL", "ja_JP.utf8"}}, "UTF-8"},
        {"LC_CTYPE before LANG", {{"LC_CTYPE", "ja_JP.UTF-8"}, {"LANG", "ja_JP.eucJP"}}, "UTF-8"},
        {"LC_ALL before LC_CTYPE", {{"LC_ALL", "ja_JP.eucJP"}, {"LC_CTYPE", "ja_JP.UTF-8"}}, "EUC-JP"},
        {"a modifier after the code set", {{"LANG", "ja_JP.eucJP@cjknarrow"}}, "EUC-JP"},
        {"Shift_JIS", {{"LANG", "ja_JP.SJIS"}}, nullptr},
        {"no code set in the name", {{"LANG", "ja_JP"}}, nullptr},
        {"a code set iconv does not know", {{"LANG", "ja_JP.NO-SUCH-SET"}}, nullptr},
    };
    ScratchDir scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EnvVar> env{{"LOCPATH", no_locales()}, {"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LC_MESSAGES", ""},
                                {"LANG", ""}};
        env.insert(env.end(), c.env.begin(), c.env.end());
        // No name: the banner and the line of what is missing (standard
        // error, ours), then the message and the usage block.
        std::string missing_line;
        ASSERT_TRUE(recode("grix: 入力ファイルが指定されていません。BMPかPNGのファイル名かパターンを指定してください\n",
                           "CP932", "UTF-8", &missing_line));
        std::string text = banner_text(MessageLanguage::japanese) + missing_line + status_text(STATUS_NO_INPUT);
        for (const std::string& line : usage_lines(MessageLanguage::japanese)) text += line;
        std::string shown = text;
        if (c.codeset != nullptr) {
            ASSERT_TRUE(recode(text, c.codeset, "CP932", &shown));
        }
        ProcessResult r = run_in_terminal(GRIX_BINARY, {}, scratch.path.string(), env);
        EXPECT_EQ(status_of(r), STATUS_NO_INPUT);
        EXPECT_EQ(r.out, shown);

        std::string message = status_text(STATUS_NO_INPUT) + usage_text(MessageLanguage::japanese);
        if (c.codeset != nullptr) {
            ASSERT_TRUE(recode(std::string(message), c.codeset, "CP932", &message));
        }
        r = run_grix(scratch.path, {}, env);
        EXPECT_EQ(r.out, std::string(c.name) == "Shift_JIS" ? exact_stdout(STATUS_NO_INPUT) : message);
    }
}

}  // namespace
