// grix under a Shift_JIS locale: the code page comes from the user's locale,
// and the 5C inside 表 (95 5C) is then part of the character, not a separator.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/status_messages.h"
#include "support/grix_e2e.h"
#include "support/private_locale_posix.h"

namespace {

const std::string kHyo = "\x95\x5c";  // 表

struct LocaleCase {
    const char* name;
    bool shift_jis;
    std::vector<std::string> args;
    std::vector<Entry> before;
    Status status;
    std::vector<Expected> written;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

const LocaleCase kCases[] = {
    {"NoDirectoryInName", true, {kHyo + ".bmp", "out"}, {bmp_file(kHyo + ".bmp", 16, 16)}, STATUS_OK,
     {wrote("out.pgd", kPgdMaskSize)}},
    {"OutputBesideInput", true, {kHyo + ".bmp"}, {bmp_file(kHyo + ".bmp", 16, 16)}, STATUS_OK,
     {wrote(kHyo + ".pgd", kPgdMaskSize)}},
    {"FileInsideFolder", true, {"-1", kHyo + "\\a"}, {bmp_file(kHyo + "/a.bmp", 16, 16)}, STATUS_OK,
     {wrote(kHyo + "/a.pgd", kPgd1Size)}},
    {"WildcardInsideFolder", true, {"-s", kHyo + "\\*"},
     {bmp_file(kHyo + "/a.bmp", 16, 16), bmp_file(kHyo + "/" + kHyo + ".bmp", 16, 16)}, STATUS_OK,
     {wrote(kHyo + "/a.psp", kPspSize), wrote(kHyo + "/" + kHyo + ".psp", kPspSize)}},
    {"QuestionMarkIsOneCharacter", true, {"-2", "?.bmp"},
     {bmp_file(kHyo + ".bmp", 16, 16), bmp_file("ab.bmp", 16, 16)}, STATUS_OK,
     {wrote(kHyo + ".pgd", kPgd2Size)}},
    // Without the Shift_JIS locale the same bytes are the folder 95 and a file .bmp.
    {"PlainLocaleSplitsAt5C", false, {kHyo + ".bmp", "out"},
     {bmp_file(kHyo + ".bmp", 16, 16), bmp_file("\x95/.bmp", 16, 16)}, STATUS_OK,
     {wrote("\x95/out.pgd", kPgdMaskSize)}},
    {"PlainLocaleFindsNoFolder", false, {kHyo + "\\a.bmp"}, {bmp_file(kHyo + "/a.bmp", 16, 16)}, STATUS_NO_MATCH,
     {}},
};

class ShiftJisLocale : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(ShiftJisLocale, NamesAreScannedWithTheLocalesLeadBytes) {
    const LocaleCase& c = GetParam();
    std::vector<EnvVar> env;
    if (c.shift_jis) {
        const std::string missing = make_private_locale("ja_JP.SJIS", "ja_JP", "SHIFT_JIS");
        if (!missing.empty()) GTEST_SKIP() << missing;
        env = private_locale_env("ja_JP.SJIS");
    }
    lay_out(root_, c.before);
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args, env);
    EXPECT_EQ(run.exit_status, c.status);
    EXPECT_EQ(run.out, expected_stdout(c.status));
    // A Japanese locale gets the banner in Japanese, in its own Shift_JIS.
    const std::string lines = c.status == STATUS_NO_MATCH ? search_line(c.args[0]) : "";
    EXPECT_EQ(run.err, c.shift_jis ? crlf(banner_text(MessageLanguage::japanese) + lines) : expected_stderr(lines));
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftJisLocale, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LocaleCase>& p) { return p.param.name; });

}  // namespace
