// Messages reach a terminal in its own code set, while pipes and files keep
// getting the exact Shift_JIS bytes; the drawing is never touched.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/bmp_builder.h"
#include "support/golden_sprite.h"
#include "support/view_process.h"

namespace {

// ファイルが読めません。 in both encodings, as a terminal or a pipe receives it.
const std::string kCannotReadSjis =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x93\xc7\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x81\x42\r\n";
const std::string kCannotReadUtf8 = "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab\xe3\x81\x8c\xe8\xaa\xad"
                                    "\xe3\x82\x81\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93\xe3\x80\x82\r\n";

const Environment kUtf8 = {"LC_ALL=C.UTF-8", "LANG=C.UTF-8"};

class TerminalMessages : public ::testing::Test {
protected:
    void SetUp() override {
        if (!locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale here";
    }
};

TEST_F(TerminalMessages, Utf8TerminalGetsUtf8) {
    ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, kUtf8);
    EXPECT_EQ(r.exit_code, 12);
    EXPECT_EQ(r.out, kCannotReadUtf8);
}

TEST_F(TerminalMessages, PipeGetsTheExactBytes) {
    ProcessResult r = run_process(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, "", kUtf8);
    EXPECT_EQ(r.exit_code, 12);
    EXPECT_EQ(r.err, kCannotReadSjis);
}

TEST_F(TerminalMessages, CodeSetWithoutKanjiGetsTheBytesAsBefore) {
    // The C locale's ASCII cannot hold the message, so it goes out unchanged.
    ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"/nonexistent/a.pgd"}, {"LC_ALL=C", "LANG=C"});
    EXPECT_EQ(r.exit_code, 12);
    EXPECT_EQ(r.out, kCannotReadSjis);
}

TEST_F(TerminalMessages, DrawingIsNeverConverted) {
    const std::string dir = make_temp_dir();
    const std::string psp = dir + "/s.psp";
    ASSERT_TRUE(write_file(psp, golden_sprite_psp()));
    const std::vector<unsigned char> golden = read_file(std::string(GRIX_SOURCE_DIR) + "/" + GOLDEN_SPRITE_DRAWING);
    for (const Environment& env : {kUtf8, Environment{"LC_ALL=C", "LANG=C"}}) {
        ProcessResult r = run_in_terminal(GRIX_VIEW_BINARY, {"-w", "16", psp}, env);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, std::string(golden.begin(), golden.end())) << env[0];
    }
    std::remove(psp.c_str());
    std::remove(dir.c_str());
}

}  // namespace
