// grix under a Shift_JIS locale: the code page comes from the user's locale,
// and the 5C inside 表 (95 5C) is then part of the character, not a separator.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/status_messages.h"
#include "support/grix_e2e.h"
#include "support/private_locales_posix.h"

namespace {

const std::string kHyo = "\x95\x5c";  // 表

// The locale a case runs under: none (C), ja_JP.SJIS made for the test, or
// ja_JP.SJIS named while its files are missing, when its name alone tells
// the code set.
enum class Locale { plain, shift_jis, shift_jis_by_name };

struct LocaleCase {
    const char* name;
    Locale locale;
    std::vector<std::string> args;
    std::vector<Entry> before;
    Status status;
    std::vector<Expected> written;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

const LocaleCase kCases[] = {
    {"NoDirectoryInName", Locale::shift_jis, {kHyo + ".bmp", "out"}, {bmp_file(kHyo + ".bmp", 16, 16)}, STATUS_OK,
     {wrote("out.pgd", kPgdMaskSize)}},
    {"OutputBesideInput", Locale::shift_jis, {kHyo + ".bmp"}, {bmp_file(kHyo + ".bmp", 16, 16)}, STATUS_OK,
     {wrote(kHyo + ".pgd", kPgdMaskSize)}},
    {"FileInsideFolder", Locale::shift_jis, {"-1", kHyo + "\\a"}, {bmp_file(kHyo + "/a.bmp", 16, 16)}, STATUS_OK,
     {wrote(kHyo + "/a.pgd", kPgd1Size)}},
    {"WildcardInsideFolder", Locale::shift_jis, {"-s", kHyo + "\\*"},
     {bmp_file(kHyo + "/a.bmp", 16, 16), bmp_file(kHyo + "/" + kHyo + ".bmp", 16, 16)}, STATUS_OK,
     {wrote(kHyo + "/a.psp", kPspSize), wrote(kHyo + "/" + kHyo + ".psp", kPspSize)}},
    {"QuestionMarkIsOneCharacter", Locale::shift_jis, {"-2", "?.bmp"},
     {bmp_file(kHyo + ".bmp", 16, 16), bmp_file("ab.bmp", 16, 16)}, STATUS_OK,
     {wrote(kHyo + ".pgd", kPgd2Size)}},
    {"LocaleNamedWithoutItsFiles", Locale::shift_jis_by_name, {"-1", kHyo + "\\a"},
     {bmp_file(kHyo + "/a.bmp", 16, 16)}, STATUS_OK, {wrote(kHyo + "/a.pgd", kPgd1Size)}},
    // Without the Shift_JIS locale the same bytes are the folder 95 and a file .bmp.
    {"PlainLocaleSplitsAt5C", Locale::plain, {kHyo + ".bmp", "out"},
     {bmp_file(kHyo + ".bmp", 16, 16), bmp_file("\x95/.bmp", 16, 16)}, STATUS_OK,
     {wrote("\x95/out.pgd", kPgdMaskSize)}},
    {"PlainLocaleFindsNoFolder", Locale::plain, {kHyo + "\\a.bmp"}, {bmp_file(kHyo + "/a.bmp", 16, 16)}, STATUS_NO_MATCH,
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
    if (c.locale == Locale::shift_jis) {
        std::string why;
        const std::string locales = private_locales({"ja_JP.SJIS"}, &why);
        if (locales.empty()) GTEST_SKIP() << why;
        env = {{"LOCPATH", locales}, {"LC_ALL", "ja_JP.SJIS"}};
    } else if (c.locale == Locale::shift_jis_by_name) {
        env = {{"LOCPATH", no_locales()}, {"LC_ALL", "ja_JP.SJIS"}};
    }
    lay_out(root_, c.before);
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args, env);
    EXPECT_EQ(status_of(run), c.status);
    // Under Shift_JIS standard output keeps the converter's exact bytes.
    EXPECT_EQ(run.out, c.locale == Locale::plain ? expected_stdout(c.status) : exact_stdout(c.status));
    // A Japanese locale gets the banner in Japanese, in its own Shift_JIS.
    const std::string lines = c.status == STATUS_NO_MATCH ? search_line(c.args[0]) : "";
    EXPECT_EQ(run.err, c.locale != Locale::plain ? error_text(banner_text(MessageLanguage::japanese) + lines)
                                                 : expected_stderr(lines));
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftJisLocale, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LocaleCase>& p) { return p.param.name; });

}  // namespace
