// On POSIX a name may begin with "/": an argument that begins with "/" and
// holds a further "/" or a "." is a name, every other one an option as
// before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grix_e2e.h"

namespace {

struct AbsoluteCase {
    const char* name;
    std::vector<std::string> args;  // "{root}" stands for the case's folder, an absolute path
    Status status;
    std::vector<Expected> written;  // beside pics/a.bmp and pics/B.BMP (16 x 16)
    std::string err = "";           // standard error's lines after the banner
};

void PrintTo(const AbsoluteCase& c, std::ostream* os) { *os << c.name; }

const AbsoluteCase kCases[] = {
    {"Input", {"{root}/pics/a.bmp"}, STATUS_OK, {wrote("pics/a.pgd", kPgdMaskSize)}},
    {"InputWithoutExtension", {"-1", "{root}/pics/a"}, STATUS_OK, {wrote("pics/a.pgd", kPgd1Size)}},
    {"InputAndOutput", {"{root}/pics/a.bmp", "{root}/out/b.pgd"}, STATUS_OK, {wrote("out/b.pgd", kPgdMaskSize)}},
    {"Wildcard", {"-2", "{root}/pics/*.bmp"}, STATUS_OK, {wrote("pics/a.pgd", kPgd2Size), wrote("pics/B.pgd", kPgd2Size)}},
    // /1n, not /1r: the greys of a.bmp run light to dark, and -r would add a warning line.
    {"SlashOptionsBeside", {"/s", "{root}/pics/a.bmp", "/1n"}, STATUS_OK, {wrote("pics/a.pgd", kPgd1Size)}},
    {"SlashSprite", {"/s", "{root}/pics/a"}, STATUS_OK, {wrote("pics/a.psp", kPspSize)}},
    {"BadSlashOptionStands", {"/x", "{root}/pics/a.bmp"}, STATUS_BAD_OPTION, {}, "grix: unknown option /x\n"},
    {"QuestionMarkStands", {"{root}/pics/a.bmp", "/?"}, STATUS_BAD_OPTION, {}, "grix: unknown option /?\n"},
    {"ThreeAbsoluteNames", {"{root}/pics/a.bmp", "{root}/b", "{root}/c"}, STATUS_TOO_MANY_NAMES, {},
     "grix: 1 name too many, from {root}/c on: grix takes an input and an output name (quote a pattern, so that "
     "the shell leaves it to grix)\n"},
    {"AfterTheEndOfOptions", {"--", "{root}/pics/a.bmp"}, STATUS_OK, {wrote("pics/a.pgd", kPgdMaskSize)}},
};

class AbsolutePaths : public ::testing::TestWithParam<AbsoluteCase> {
protected:
    void SetUp() override {
        root_ = make_temp_folder();
        lay_out(root_, {bmp_file("pics/a.bmp", 16, 16), bmp_file("pics/B.BMP", 16, 16), folder("out")});
    }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(AbsolutePaths, AreNamesNotOptions) {
    const AbsoluteCase& c = GetParam();
    const auto before = snapshot(root_);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
        const std::size_t at = arg.find("{root}");
        if (at != std::string::npos) arg.replace(at, 6, root_.string());
    }
    ASSERT_EQ(root_.string()[0], '/');
    ProcessResult run = run_grix(root_ / "out", args);  // far from the pictures
    EXPECT_EQ(status_of(run), c.status);
    EXPECT_EQ(run.out, expected_stdout(c.status));
    std::string err = c.err;
    const std::size_t at = err.find("{root}");
    if (at != std::string::npos) err.replace(at, 6, root_.string());
    EXPECT_EQ(run.err, expected_stderr(err));
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbsolutePaths, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AbsoluteCase>& p) { return p.param.name; });

// A name at the top of the file system needs only its dot: a missing one is
// no file (6), not a bad option (2); without a dot it is still an option.
TEST(AbsolutePathsAtTheTop, ANameWithADotIsSearchedFor) {
    const std::filesystem::path root = make_temp_folder();
    const std::string missing = "/grix-e2e-no-such-picture-8f3a.bmp";
    ASSERT_FALSE(std::filesystem::exists(missing));
    ProcessResult run = run_grix(root, {missing});
    EXPECT_EQ(status_of(run), STATUS_NO_MATCH);
    EXPECT_EQ(run.out, expected_stdout(STATUS_NO_MATCH));
    run = run_grix(root, {"/grixnosuchpicture"});
    EXPECT_EQ(status_of(run), STATUS_BAD_OPTION);
    EXPECT_EQ(run.out, expected_stdout(STATUS_BAD_OPTION));
    remove_temp_folder(root);
}

}  // namespace
