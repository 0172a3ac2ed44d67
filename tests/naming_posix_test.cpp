// The naming rules run for real on POSIX: a backslash that separates becomes
// "/" for the OS, and a drive is only the start of a name ("C:\img" is the
// folder C:/img, "C:a.bmp" a file of that name in the current folder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grix_e2e.h"

namespace {

// One row of the table below. Rows are brace-filled by position, so a new field in the middle
// shifts the values after it; `err` comes last with a default so that rows expecting no further
// lines can leave it out.
struct NamingCase {
    const char* name;
    std::vector<std::string> args;  // "{root}" stands for the case's folder, "\" separated
    // Laid out in the case's folder before the run, inputs and output folders alike. Names use "/"
    // here even when `args` has "\", since these are the names the OS sees.
    std::vector<Entry> before;
    Status status;
    std::vector<Expected> written;
    std::string err = "";  // standard error's lines after the banner
};

// GoogleTest finds this by argument lookup and prints a failing case by its name; without it the
// parameter would be dumped as raw bytes.
void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

// Two rows show how an output name borrows from the input `C:\pics\a.bmp`. `sub\b` has a directory
// but no drive, so it takes only the drive and lands in `C:sub/b.pgd`; `D:b` has a drive but no
// directory, so it takes only the directory and lands in `D:/pics/b.pgd`.
const NamingCase kCases[] = {
    {"DefaultExtension", {"a"}, {bmp_file("a.bmp", 16, 16)}, STATUS_OK, {wrote("a.pgd", kPgdMaskSize)}},
    {"WildcardBesideInputs",
     {"-1", "pics/*.bmp"},
     {bmp_file("pics/x.bmp", 16, 16), bmp_file("pics/Y.BMP", 16, 16)},
     STATUS_OK,
     {wrote("pics/x.pgd", kPgd1Size), wrote("pics/Y.pgd", kPgd1Size)}},
    {"StarGetsBmp",
     {"-2", "pics/*"},
     {bmp_file("pics/a.bmp", 16, 16), bytes_file("pics/notes.txt", "x")},
     STATUS_OK,
     {wrote("pics/a.pgd", kPgd2Size)}},
    {"DriveAndBackslashes",
     {"-i", "C:\\img\\icon"},
     {bmp_file("C:/img/icon.bmp", 32, 32)},
     STATUS_OK,
     {wrote("C:/img/icon.pid", kPidSize)}},
    {"DriveWithoutDirectory", {"-1", "C:a"}, {bmp_file("C:a.bmp", 16, 16)}, STATUS_OK, {wrote("C:a.pgd", kPgd1Size)}},
    {"DotInDirectory",
     {"pics.old\\img"},
     {bmp_file("pics.old/img.bmp", 16, 16)},
     STATUS_OK,
     {wrote("pics.old/img.pgd", kPgdMaskSize)}},
    {"OnlyLastExtensionGoes",
     {"-s", "pics/a.b.bmp"},
     {bmp_file("pics/a.b.bmp", 16, 16)},
     STATUS_OK,
     {wrote("pics/a.b.psp", kPspSize)}},
    {"OutputNameInInputDirectory",
     {"pics\\a.bmp", "out"},
     {bmp_file("pics/a.bmp", 16, 16)},
     STATUS_OK,
     {wrote("pics/out.pgd", kPgdMaskSize)}},
    {"OutputExtensionReplaced",
     {"-s", "pics\\a.bmp", "out.bin"},
     {bmp_file("pics/a.bmp", 16, 16)},
     STATUS_OK,
     {wrote("pics/out.psp", kPspSize)},
     "pics\\a.bmp: warning: written as pics\\out.psp, not out.bin: the output always takes the extension of what it "
     "holds\n"},
    {"BareDotOutput", {"-i", "a.bmp", "b."}, {bmp_file("a.bmp", 32, 32)}, STATUS_OK, {wrote("b.pid", kPidSize)}},
    {"OutputDirectoryTakesDrive",
     {"-2", "C:\\pics\\a.bmp", "sub\\b"},
     {bmp_file("C:/pics/a.bmp", 16, 16), folder("C:sub")},
     STATUS_OK,
     {wrote("C:sub/b.pgd", kPgd2Size)}},
    {"OutputDriveTakesDirectory",
     {"-2", "C:\\pics\\a.bmp", "D:b"},
     {bmp_file("C:/pics/a.bmp", 16, 16), folder("D:/pics")},
     STATUS_OK,
     {wrote("D:/pics/b.pgd", kPgd2Size)}},
    {"RootedOutput",
     {"pics\\a.bmp", "{root}\\out\\b"},
     {bmp_file("pics/a.bmp", 16, 16), folder("out")},
     STATUS_OK,
     {wrote("out/b.pgd", kPgdMaskSize)}},
    // As the converter always has; a line tells what --output-dir would do.
    {"OutputEndsInSeparator",
     {"pics/a.bmp", "sub/"},
     {bmp_file("pics/a.bmp", 16, 16), folder("sub")},
     STATUS_OK,
     {wrote("sub/.pgd", kPgdMaskSize)},
     "sub/: warning: the output name ends in a folder separator, so the file written is sub/.pgd, named by its "
     "extension alone; --output-dir=sub/ writes each output into that folder under its picture's name\n"},
    {"NoExtensionEntry",
     {"-1", "readme."},
     {bmp_file("readme.", 16, 16)},
     STATUS_OK,
     {wrote("readme.pgd", kPgd1Size)}},
    {"DirectoryOnlyMeansDotBmp",
     {"pics/"},
     {bmp_file("pics/.bmp", 16, 16), bmp_file("pics/a.bmp", 16, 16)},
     STATUS_OK,
     {wrote("pics/.pgd", kPgdMaskSize)}},
    // On POSIX "C:" is no drive, so "c:a.bmp" is another file than "C:a.bmp".
    {"DriveLetterIsMatchedAsTyped",
     {"-1", "C:*"},
     {bmp_file("C:a.bmp", 16, 16), bmp_file("c:b.bmp", 16, 16)},
     STATUS_OK,
     {wrote("C:a.pgd", kPgd1Size)}},
};

class Naming : public ::testing::TestWithParam<NamingCase> {
protected:
    // GoogleTest builds a new fixture for each case, so no case sees the files of another.
    void SetUp() override { root_ = make_temp_folder(); }
    // Runs after a failed expectation too, so a failing case's folder is removed as well.
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

// Takes its argument by value and edits that copy, leaving the caller's path alone: `/tmp/t` comes
// back as `\tmp\t`.
std::string with_backslashes(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

TEST_P(Naming, WritesWhereTheRulesSay) {
    const NamingCase& c = GetParam();
    lay_out(root_, c.before);
    // Taken after the inputs are laid out and before the program runs, so that `expect_files` can
    // tell what the run itself changed.
    const auto before = snapshot(root_);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
        std::size_t at = arg.find("{root}");
        // 6 is the length of `{root}`, and only its first occurrence in an argument is replaced.
        // With the root `/tmp/t`, `{root}\out\b` becomes `\tmp\t\out\b`, a rooted name with
        // backslashes throughout.
        if (at != std::string::npos) arg.replace(at, 6, with_backslashes(root_.string()));
    }
    ProcessResult run = run_grix(root_, args);
    // These checks do not stop at the first failure, so one run reports a wrong status, wrong text
    // and wrong files together.
    EXPECT_EQ(status_of(run), c.status);
    EXPECT_EQ(run.out, expected_stdout(c.status));
    expect_stderr(run.err, c.err);
    expect_files(root_, before, c.written);
}

// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Examples, Naming, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NamingCase>& p) { return p.param.name; });

}  // namespace
