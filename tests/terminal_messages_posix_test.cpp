// Messages reach a terminal in its own code set, while pipes and files keep
// getting the exact Shift_JIS bytes; the drawing is never touched.
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/golden_sprite.h"
#include "support/process_runner.h"
#include "support/scratch_dir.h"
#include "support/terminal_runner.h"

namespace {

// ファイルが読めません。 in both encodings, as a terminal or a pipe receives it.
const std::string kCannotReadSjis =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x93\xc7\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x81\x42\r\n";
const std::string kCannotReadUtf8 = "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab\xe3\x81\x8c\xe8\xaa\xad"
                                    "\xe3\x82\x81\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93\xe3\x80\x82\r\n";

// The Shift_JIS text as UTF-8, by the system's own converter.
std::string utf8_of(const std::string& sjis) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "";
    std::string out(sjis.size() * 4, '\0');
    char* in = const_cast<char*>(sjis.data());
    std::size_t in_left = sjis.size();
    char* at = out.data();
    std::size_t out_left = out.size();
    const bool ok = iconv(cd, &in, &in_left, &at, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok) return "";
    out.resize(out.size() - out_left);
    return out;
}

const std::vector<EnvVar> kUtf8 = {{"LC_ALL", "C.UTF-8"}};
const std::vector<EnvVar> kPlain = {{"LC_ALL", "C"}};

class TerminalMessages : public ::testing::Test {
protected:
    void SetUp() override {
        if (!locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale here";
    }
    std::string dir() const { return scratch_.path.string(); }
    ScratchDir scratch_;
};

TEST_F(TerminalMessages, Utf8TerminalGetsUtf8) {
    // The code set comes from LC_ALL, else LC_CTYPE, else LANG; a locale that
    // is missing for another category does not matter.
    const std::vector<std::vector<EnvVar>> settings = {
        kUtf8,
        {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "C.UTF-8"}},
        {{"LC_ALL", ""}, {"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}},
        {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "C.UTF-8"}, {"LC_MESSAGES", "xx_NO.NONE"}},
    };
    for (const std::vector<EnvVar>& env : settings) {
        ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, dir(), env);
        EXPECT_EQ(r.exit_status, 12) << env.size();
        EXPECT_EQ(r.out, kCannotReadUtf8) << env.size() << " " << env.back().name;
    }
}

TEST_F(TerminalMessages, GrixMessagesAndUsageArriveAsUtf8) {
    // No name: the banner, then the message and the usage block, all Shift_JIS
    // in the program and all UTF-8 on the terminal, CR LF kept.
    const std::string expected = utf8_of(expected_stderr() + expected_stdout(STATUS_NO_INPUT));
    ASSERT_FALSE(expected.empty());
    ProcessResult r = run_in_terminal(GRIX_BINARY, {}, dir(), kUtf8);
    EXPECT_EQ(r.exit_status, STATUS_NO_INPUT);
    EXPECT_EQ(r.out, expected);
    // ファイルが指定されていません。 in UTF-8, to see that it was converted at all.
    EXPECT_NE(r.out.find("\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab\xe3\x81\x8c\xe6\x8c\x87\xe5\xae\x9a"),
              std::string::npos);

    // The same run into pipes gets the table's bytes.
    r = run_grix(scratch_.path, {}, kUtf8);
    EXPECT_EQ(r.out, expected_stdout(STATUS_NO_INPUT));
    EXPECT_EQ(r.err, expected_stderr());
}

TEST_F(TerminalMessages, PipeGetsTheExactBytes) {
    ProcessResult r = run_process(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, dir(), kUtf8);
    EXPECT_EQ(r.exit_status, 12);
    EXPECT_EQ(r.err, kCannotReadSjis);
}

TEST_F(TerminalMessages, CodeSetWithoutKanjiGetsTheBytesAsBefore) {
    // The C locale's ASCII cannot hold the message, so it goes out unchanged.
    ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, dir(), kPlain);
    EXPECT_EQ(r.exit_status, 12);
    EXPECT_EQ(r.out, kCannotReadSjis);
}

TEST_F(TerminalMessages, DrawingIsNeverConverted) {
    const std::string psp = scratch_.file("s.psp");
    ASSERT_TRUE(write_file(psp, golden_sprite_psp()));
    const std::vector<unsigned char> golden = read_file(std::string(GRIX_SOURCE_DIR) + "/" + GOLDEN_SPRITE_DRAWING);
    for (const std::vector<EnvVar>& env : {kUtf8, kPlain}) {
        ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"-w", "16", psp}, dir(), env);
        EXPECT_EQ(r.exit_status, 0);
        EXPECT_EQ(r.out, std::string(golden.begin(), golden.end())) << env[0].value;
    }
}

}  // namespace
