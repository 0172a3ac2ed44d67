// grix under the ANSI code page 932 (Shift_JIS), which the system gives every
// program (under Wine: LC_ALL=ja_JP.UTF-8): the 5C inside 表 (95 5C) is
// part of the character, not a separator, both for grix and for the system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grix_e2e.h"
#include "support/native_names.h"

namespace {

// The second byte, 5C, is the ASCII backslash, so code that scans byte by byte would see a folder
// separator at the end of this name.
const std::string kHyo = "\x95\x5c";  // 表

struct CodePageCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<Entry> before;
    std::vector<Expected> written;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw Shift_JIS bytes.
void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }

// The rows put the character in each place where a stray separator would do harm: before an
// extension, as a folder, under a wildcard and in an output name. In QuestionMarkIsOneCharacter,
// "?" must take both bytes of 表 as one character and must not match the two characters of ab.bmp.
const CodePageCase kCases[] = {
    {"NoDirectoryInName", {kHyo + ".bmp", "out"}, {bmp_file(kHyo + ".bmp", 16, 16)}, {wrote("out.pgd", kPgdMaskSize)}},
    {"OutputBesideInput", {kHyo + ".bmp"}, {bmp_file(kHyo + ".bmp", 16, 16)}, {wrote(kHyo + ".pgd", kPgdMaskSize)}},
    {"DefaultExtension", {"-i", kHyo}, {bmp_file(kHyo + ".bmp", 32, 32)}, {wrote(kHyo + ".pid", kPidSize)}},
    {"FileInsideFolder", {"-1", kHyo + "\\a"}, {bmp_file(kHyo + "/a.bmp", 16, 16)}, {wrote(kHyo + "/a.pgd", kPgd1Size)}},
    {"WildcardInsideFolder",
     {"-s", kHyo + "\\*"},
     {bmp_file(kHyo + "/a.bmp", 16, 16), bmp_file(kHyo + "/" + kHyo + ".bmp", 16, 16)},
     {wrote(kHyo + "/a.psp", kPspSize), wrote(kHyo + "/" + kHyo + ".psp", kPspSize)}},
    {"OutputIntoFolder",
     {"-2", "a.bmp", kHyo + "\\" + kHyo},
     {bmp_file("a.bmp", 16, 16), folder(kHyo)},
     {wrote(kHyo + "/" + kHyo + ".pgd", kPgd2Size)}},
    {"QuestionMarkIsOneCharacter",
     {"-2", "?.bmp"},
     {bmp_file(kHyo + ".bmp", 16, 16), bmp_file("ab.bmp", 16, 16)},
     {wrote(kHyo + ".pgd", kPgd2Size)}},
    {"SourceText",
     {"-h", kHyo + ".bmp"},
     {bmp_file(kHyo + ".bmp", 16, 16)},
     {wrote(kHyo + ".c", -1, "0x50, 0x4d, 0x42, 0x50")}},
};

// Runs each case in a fresh folder, and skips them all unless the system's code page is 932.
class CodePage932 : public ::testing::TestWithParam<CodePageCase> {
protected:
    void SetUp() override {
        // The system's, not grix's own idea of it, which is under test.
        if (names_code_page() != 932) GTEST_SKIP() << "the ANSI code page is " << names_code_page();
        root_ = make_temp_folder();
    }
    void TearDown() override {
        // Empty when SetUp skipped before making the folder.
        if (!root_.empty()) remove_temp_folder(root_);
    }
    std::filesystem::path root_;
};

TEST_P(CodePage932, NamesAreScannedWithItsLeadBytes) {
    const CodePageCase& c = GetParam();
    lay_out(root_, c.before);
    // Taken after the inputs are laid out and before grix runs, so that expect_files can tell what
    // the run itself wrote.
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args);
    EXPECT_EQ(status_of(run), STATUS_OK);
    EXPECT_EQ(run.out, "");
    // Called without lines, so a warning or an error from grix fails the case even when its files
    // are right.
    EXPECT_EQ(run.err, expected_stderr());
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePage932, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CodePageCase>& p) { return p.param.name; });

}  // namespace
