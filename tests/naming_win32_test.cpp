// The naming rules run for real on Windows: both separators reach the
// system as typed, and a drive letter is a drive ("C:a.bmp" is a.bmp in the
// current directory of drive C).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/drive_alias.h"
#include "support/grix_e2e.h"
#include "support/native_names.h"

namespace {

struct NamingCase {
    const char* name;
    // Stand-ins: "{root}" the case's folder with its drive, "{dir}" the same
    // without the drive, "{drive}" its drive as "C:", "{lower}" that drive in
    // small letters, "{alias}" another drive letter that names the same folder
    // (the Windows suite maps D: onto C: in its Wine prefix).
    std::vector<std::string> args;
    std::vector<Entry> before;
    std::vector<Expected> written;
    std::string err = "";  // standard error's lines after the banner
};

void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

const NamingCase kCases[] = {
    {"DefaultExtension", {"a"}, {bmp_file("a.bmp", 16, 16)}, {wrote("a.pgd", kPgdMaskSize)}},
    // Case does not count in the search, and is kept in the output.
    {"WildcardBesideInputs",
     {"-1", "pics/*.bmp"},
     {bmp_file("pics/x.bmp", 16, 16), bmp_file("pics/Y.BMP", 16, 16)},
     {wrote("pics/x.pgd", kPgd1Size), wrote("pics/Y.pgd", kPgd1Size)}},
    {"StarGetsBmp",
     {"-2", "pics\\*"},
     {bmp_file("pics/a.bmp", 16, 16), bytes_file("pics/notes.txt", "x")},
     {wrote("pics/a.pgd", kPgd2Size)}},
    {"DriveAndBackslashes", {"-i", "{root}\\img\\icon"}, {bmp_file("img/icon.bmp", 32, 32)},
     {wrote("img/icon.pid", kPidSize)}},
    {"DriveWithoutDirectory", {"-1", "{drive}a"}, {bmp_file("a.bmp", 16, 16)}, {wrote("a.pgd", kPgd1Size)}},
    {"DriveInSmallLetters", {"-1", "{lower}a"}, {bmp_file("a.bmp", 16, 16)}, {wrote("a.pgd", kPgd1Size)}},
    {"DotInDirectory", {"pics.old\\img"}, {bmp_file("pics.old/img.bmp", 16, 16)},
     {wrote("pics.old/img.pgd", kPgdMaskSize)}},
    {"OnlyLastExtensionGoes", {"-s", "pics\\a.b.bmp"}, {bmp_file("pics/a.b.bmp", 16, 16)},
     {wrote("pics/a.b.psp", kPspSize)}},
    {"OutputNameInInputDirectory", {"pics\\a.bmp", "out"}, {bmp_file("pics/a.bmp", 16, 16)},
     {wrote("pics/out.pgd", kPgdMaskSize)}},
    {"OutputExtensionReplaced", {"-s", "pics\\a.bmp", "out.bin"}, {bmp_file("pics/a.bmp", 16, 16)},
     {wrote("pics/out.psp", kPspSize)},
     "pics\\a.bmp: warning: written as pics\\out.psp, not out.bin: the output always takes the extension of what it "
     "holds\n"},
    {"BareDotOutput", {"-i", "a.bmp", "b."}, {bmp_file("a.bmp", 32, 32)}, {wrote("b.pid", kPidSize)}},
    // C:sub\b.pgd: the current directory of the input's drive is the case's folder.
    {"OutputDirectoryTakesDrive",
     {"-2", "{root}\\pics\\a.bmp", "sub\\b"},
     {bmp_file("pics/a.bmp", 16, 16), folder("sub")},
     {wrote("sub/b.pgd", kPgd2Size)}},
    // D:\pics\b.pgd, with D: another name of the folder's drive.
    {"OutputDriveTakesDirectory",
     {"-2", "{root}\\pics\\a.bmp", "{alias}b"},
     {bmp_file("pics/a.bmp", 16, 16)},
     {wrote("pics/b.pgd", kPgd2Size)}},
    {"RootedOutput", {"pics\\a.bmp", "{dir}\\out\\b"}, {bmp_file("pics/a.bmp", 16, 16), folder("out")},
     {wrote("out/b.pgd", kPgdMaskSize)}},
    // As the converter always has; a line tells what --output-dir would do.
    {"OutputEndsInSeparator", {"pics/a.bmp", "sub/"}, {bmp_file("pics/a.bmp", 16, 16), folder("sub")},
     {wrote("sub/.pgd", kPgdMaskSize)},
     "sub/: warning: the output name ends in a folder separator, so the file written is sub/.pgd, named by its "
     "extension alone; --output-dir=sub/ writes each output into that folder under its picture's name\n"},
    // "readme." is searched as it is; the system finds the file readme.
    {"NoExtensionEntry", {"-1", "readme."}, {bmp_file("readme", 16, 16)}, {wrote("readme.pgd", kPgd1Size)}},
    {"DirectoryOnlyMeansDotBmp",
     {"pics\\"},
     {bmp_file("pics/.bmp", 16, 16), bmp_file("pics/a.bmp", 16, 16)},
     {wrote("pics/.pgd", kPgdMaskSize)}},
};

class Naming : public ::testing::TestWithParam<NamingCase> {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(Naming, WritesWhereTheRulesSay) {
    const NamingCase& c = GetParam();
    const std::string root = native_bytes(root_);
    ASSERT_EQ(root[1], ':') << root;
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
        const std::string stand_ins[][2] = {
            {"{root}", root},
            {"{dir}", root.substr(2)},
            {"{drive}", root.substr(0, 2)},
            {"{lower}", std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(root[0])))) + ":"},
        };
        for (const auto& [key, value] : stand_ins) {
            const std::size_t at = arg.find(key);
            if (at != std::string::npos) arg.replace(at, key.size(), value);
        }
        const std::size_t at = arg.find("{alias}");
        if (at != std::string::npos) {
            const std::string alias = drive_alias(root);
            if (alias.empty()) GTEST_SKIP() << "no second drive letter names " << root;
            arg.replace(at, 7, alias);
        }
    }
    lay_out(root_, c.before);
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, args);
    EXPECT_EQ(status_of(run), STATUS_OK);
    EXPECT_EQ(run.out, "");
    expect_stderr(run.err, c.err);
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Examples, Naming, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NamingCase>& p) { return p.param.name; });

}  // namespace
