// --output-dir against the real binary: one input or a batch into a folder,
// the folders made on the way, an output name inside it, and what stands in
// the way. The same cases run on POSIX and under Wine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grix_e2e.h"

namespace {

struct OutputDirCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<Entry> before;
    Status status;
    std::vector<Expected> written;  // folders made count as written
    std::string err = "";           // standard error's lines after the banner
};

void PrintTo(const OutputDirCase& c, std::ostream* os) { *os << c.name; }

const std::vector<Entry> kArt = {bmp_file("art/a.bmp", 16, 16), bmp_file("art/b.bmp", 16, 16)};

const OutputDirCase kCases[] = {
    {"OneInput", {"-s", "--output-dir=out", "art/a.bmp"}, kArt, STATUS_OK,
     {wrote("out"), wrote("out/a.psp", kPspSize)}},
    {"ItsValueBehind", {"-s", "--output-dir", "out", "art/a.bmp"}, kArt, STATUS_OK,
     {wrote("out"), wrote("out/a.psp", kPspSize)}},
    // Where an output name is refused (status 5), the folder takes every output.
    {"Batch", {"-s", "--output-dir=out", "art/*.bmp"}, kArt, STATUS_OK,
     {wrote("out"), wrote("out/a.psp", kPspSize), wrote("out/b.psp", kPspSize)}},
    {"BatchWithHeaders", {"-sh", "--header", "--output-dir=build/gfx", "art/*.bmp"}, kArt, STATUS_OK,
     {wrote("build"), wrote("build/gfx"), wrote("build/gfx/a.c", -1, "#include \"a.h\"\r\n"),
      wrote("build/gfx/a.h", -1, "#define A_SIZE 96\r\n"), wrote("build/gfx/b.c"), wrote("build/gfx/b.h")}},
    {"NestedMissingFolders", {"--output-dir=x/y/z", "art/a.bmp"}, kArt, STATUS_OK,
     {wrote("x"), wrote("x/y"), wrote("x/y/z"), wrote("x/y/z/a.pgd", kPgdMaskSize)}},
    {"SomeFoldersThere", {"--output-dir=x/y/z/", "art/a.bmp"}, {bmp_file("art/a.bmp", 16, 16), folder("x/y")},
     STATUS_OK, {wrote("x/y/z"), wrote("x/y/z/a.pgd", kPgdMaskSize)}},
    {"BackslashesSeparateToo", {"--output-dir=x\\y", "art\\a.bmp"}, kArt, STATUS_OK,
     {wrote("x"), wrote("x/y"), wrote("x/y/a.pgd", kPgdMaskSize)}},
    {"FolderThereAlready", {"--output-dir=art", "art/a.bmp", "c"}, kArt, STATUS_OK,
     {wrote("art/c.pgd", kPgdMaskSize)}},
    // An output name given as well is taken inside the folder, its folders too.
    {"OutputNameInside", {"--output-dir=out", "art/a.bmp", "sub/b.bin"}, kArt, STATUS_OK,
     {wrote("out"), wrote("out/sub"), wrote("out/sub/b.pgd", kPgdMaskSize)},
     "art/a.bmp: warning: written as out/sub/b.pgd, not sub/b.bin: the output always takes the extension of what "
     "it holds\n"},
    {"RootedOutputNameInside", {"--output-dir=out", "art/a.bmp", "\\sub\\b"}, kArt, STATUS_OK,
     {wrote("out"), wrote("out/sub"), wrote("out/sub/b.pgd", kPgdMaskSize)}},
    {"OutputNameStillRefusedWithAPattern", {"--output-dir=out", "art/*.bmp", "b"}, kArt,
     STATUS_WILDCARD_WITH_OUTPUT, {},
     "grix: an output name (b) cannot be given with the pattern art/*.bmp: each match is written beside it\n"},
    // What stands in the way is told, and nothing is converted.
    {"AFileInTheWay", {"--output-dir=out", "art/a.bmp"}, {bmp_file("art/a.bmp", 16, 16), bytes_file("out", "x")},
     STATUS_CANNOT_CREATE, {}, "out: a file, not a folder: --output-dir cannot put the outputs in it\n"},
    {"AFileOnTheWay", {"--output-dir=out/gfx", "art/*.bmp"}, {bmp_file("art/a.bmp", 16, 16), bytes_file("out", "x")},
     STATUS_CANNOT_CREATE, {}, "out: a file, not a folder: --output-dir cannot put the outputs in it\n"},
    {"AFileOnTheOutputNamesWay", {"--output-dir=out", "art/a.bmp", "sub/b"},
     {bmp_file("art/a.bmp", 16, 16), bytes_file("out/sub", "x")}, STATUS_CANNOT_CREATE, {},
     "out/sub: a file, not a folder: --output-dir cannot put the outputs in it\n"},
    {"NoFolderForAFailedSearch", {"--output-dir=out", "art/*.png"}, kArt, STATUS_NO_MATCH, {},
     search_line("art/*.png")},
    // A picture that cannot be converted still ends the batch, in the folder.
    {"BatchStopsAsBefore", {"-1", "--output-dir=out", "art/*.bmp"},
     {bmp_file("art/a.bmp", 16, 16), bmp_file("art/b.bmp", 12, 16)}, STATUS_BAD_WIDTH_1BIT,
     {wrote("out"), wrote("out/a.pgd", kPgd1Size)},
     "art/b.bmp: width 12 is not a multiple of 8 (1-bit .pgd)\n"
     "art/b.bmp: the batch stopped here; 1 file written before it (-k goes on)\n"},
    {"AnOutputThatIsAFolderInside", {"--output-dir=out", "art/*.bmp"},
     {bmp_file("art/a.bmp", 16, 16), bmp_file("art/b.bmp", 16, 16), folder("out/a.pgd")}, STATUS_CANNOT_CREATE,
     {wrote("out/b.pgd", kPgdMaskSize)}, "out/a.pgd: cannot create: a folder\n"},
    // Standard output takes the bytes: no folder is made for them.
    {"StandardOutputWins", {"-d", "--output-dir=out", "art/a.bmp", "-"}, kArt, STATUS_OK, {}},
};

class OutputDir : public ::testing::TestWithParam<OutputDirCase> {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(OutputDir, WritesIntoTheFolder) {
    const OutputDirCase& c = GetParam();
    lay_out(root_, c.before);
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args);
    EXPECT_EQ(status_of(run), c.status);
    // The C text of the last case goes to standard output.
    if (c.args.back() != "-") {
        EXPECT_EQ(run.out, expected_stdout(c.status));
    }
    expect_stderr(run.err, c.err);
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputDir, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OutputDirCase>& p) { return p.param.name; });

}  // namespace
