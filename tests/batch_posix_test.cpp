// The batch loop against the real binary: which failures end it, which let it
// go on, what it returns, and which files it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grix_e2e.h"

namespace {

struct BatchCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<Entry> before;
    Status status;
    std::string err;  // standard error's lines after the banner
    std::vector<Expected> written;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

const std::string kStopAt = ": the batch stopped here; 0 files written before it (-k goes on)\n";
const std::string kLongDir(200, 'd');
// 201 bytes of directory and 64 of name: more than a path can hold.
const std::string kTooLongInput = kLongDir + "/" + std::string(60, 'a') + ".bmp";
// Exactly 259 bytes, so the input fits but its output with ".pgd" does not.
const std::string kFullInput = kLongDir + "/" + std::string(56, 'a') + ".b";
// As the lines name them: the folder as the pattern spells it.
const std::string kTooLongShown = kLongDir + "\\" + std::string(60, 'a') + ".bmp";
const std::string kFullShown = kLongDir + "\\" + std::string(56, 'a') + ".b";

// A batch large enough that its outputs' folder is listed once rather than
// each output looked at: forty pictures, and an output that exists as a
// link to another picture of the run.
std::vector<Entry> large_batch_with_a_linked_output() {
    std::vector<Entry> entries;
    for (int i = 0; i < 40; ++i) {
        entries.push_back(bmp_file(std::string("p").append(i < 10 ? "0" : "").append(std::to_string(i)).append(".bmp"),
                                   16, 16));
    }
    entries.push_back(symlink_file("p05.pgd", "p30.bmp"));
    return entries;
}

const BatchCase kCases[] = {
    {"NoMatch", {"*.bmp"}, {bytes_file("a.txt", "x")}, STATUS_NO_MATCH, search_line("*.bmp"), {}},
    {"MissingDirectory", {"nodir\\*.bmp"}, {}, STATUS_NO_MATCH, search_line("nodir\\*.bmp"), {}},
    {"DirectoryIsAFile", {"a.bmp\\*.bmp"}, {bmp_file("a.bmp", 16, 16)}, STATUS_NO_MATCH,
     search_line("a.bmp\\*.bmp"), {}},
    {"DirectoryCannotBeOpened", {"loop/*.bmp"}, {symlink_file("loop", "loop")}, STATUS_NO_MATCH,
     search_line("loop/*.bmp", "the folder cannot be searched"), {}},
    {"StopsAtBadWidth",
     {"-1", "*.bmp"},
     {bmp_file("a.bmp", 16, 16), bmp_file("b.bmp", 10, 16), bmp_file("c.bmp", 16, 16)},
     STATUS_BAD_WIDTH_1BIT,
     "b.bmp: width 10 is not a multiple of 8 (1-bit .pgd)\nb.bmp: the batch stopped here; 1 file written before it (-k goes on)\n",
     {wrote("a.pgd", kPgd1Size)}},
    // A writer's failure lets the batch go on, and is not hidden by a later success.
    {"FirstOutputIsAFolder",
     {"*.bmp"},
     {bmp_file("a.bmp", 16, 16), bmp_file("b.bmp", 16, 16), folder("a.pgd")},
     STATUS_CANNOT_CREATE,
     "a.pgd: cannot create: a folder\n",
     {wrote("b.pgd", kPgdMaskSize)}},
    {"LastOutputIsAFolder",
     {"*.bmp"},
     {bmp_file("a.bmp", 16, 16), bmp_file("b.bmp", 16, 16), folder("b.pgd")},
     STATUS_CANNOT_CREATE,
     "b.pgd: cannot create: a folder\n",
     {wrote("a.pgd", kPgdMaskSize)}},
    {"FirstOutputOnFullDisk",
     {"*.bmp"},
     {bmp_file("a.bmp", 16, 16), bmp_file("b.bmp", 16, 16), symlink_file("a.pgd", "/dev/full")},
     STATUS_CANNOT_WRITE,
     "a.pgd: writing failed: no space left on the device\n",
     {wrote("b.pgd", kPgdMaskSize)}},
    {"LastFailedWriterDecidesWrite",
     {"*.bmp"},
     {bmp_file("a.bmp", 16, 16), bmp_file("b.bmp", 16, 16), bmp_file("c.bmp", 16, 16), folder("a.pgd"),
      symlink_file("b.pgd", "/dev/full")},
     STATUS_CANNOT_WRITE,
     "a.pgd: cannot create: a folder\nb.pgd: writing failed: no space left on the device\n",
     {wrote("c.pgd", kPgdMaskSize)}},
    {"LastFailedWriterDecidesCreate",
     {"*.bmp"},
     {bmp_file("a.bmp", 16, 16), bmp_file("b.bmp", 16, 16), bmp_file("c.bmp", 16, 16),
      symlink_file("a.pgd", "/dev/full"), folder("b.pgd")},
     STATUS_CANNOT_CREATE,
     "a.pgd: writing failed: no space left on the device\nb.pgd: cannot create: a folder\n",
     {wrote("c.pgd", kPgdMaskSize)}},
    {"SourceOutputIsAFolder", {"-d", "a.bmp"}, {bmp_file("a.bmp", 16, 16), folder("a.c")}, STATUS_CANNOT_CREATE,
     "a.c: cannot create: a folder\n", {}},
    {"SourceOutputOnFullDisk",
     {"-h", "a.bmp"},
     {bmp_file("a.bmp", 16, 16), symlink_file("a.c", "/dev/full")},
     STATUS_CANNOT_WRITE,
     "a.c: writing failed: no space left on the device\n",
     {}},
    // "." and ".." sort first and cannot be read: the batch ends before any image.
    {"DotEntriesFirst", {"*.*"}, {bmp_file("a.bmp", 16, 16)}, STATUS_CANNOT_READ, ".: a folder\n." + kStopAt, {}},
    // Under -k they are passed over, and so is a subfolder: the run ends with 0.
    {"DotEntriesPassedOverWithK", {"-k", "*.*"}, {bmp_file("a.bmp", 16, 16), folder("sub.d")}, STATUS_OK,
     ".: note: a folder, passed over\n..: note: a folder, passed over\nsub.d: note: a folder, passed over\n",
     {wrote("a.pgd", kPgdMaskSize)}},
    // A link that leads back to itself has no reason of its own in the system's kinds.
    {"InputLinkLoops", {"loop.bmp"}, {symlink_file("loop.bmp", "loop.bmp")}, STATUS_CANNOT_READ,
     "loop.bmp: cannot open: too many levels of symbolic links\n", {}},
    {"EntryIsAFolder",
     {"*.bmp"},
     {folder("a.bmp"), bmp_file("b.bmp", 16, 16)},
     STATUS_CANNOT_READ,
     "a.bmp: a folder\na.bmp" + kStopAt,
     {}},
    // An input is never written over, whatever name reaches it; nor does one
    // input's output replace another's. The run stops before the second.
    {"InputIsItsOwnOutput", {"-1", "a.pgd"}, {bmp_file("a.pgd", 16, 16)}, STATUS_CANNOT_CREATE,
     "a.pgd: not converted: its output a.pgd is this input itself; grix writes over no input\n", {}},
    {"InputIsItsOwnOutputSpeltAnotherWay", {"-1", "a.pgd", "./a.pgd"}, {png_file("a.pgd", 16, 16)},
     STATUS_CANNOT_CREATE,
     "a.pgd: not converted: its output ./a.pgd is this input itself; grix writes over no input\n", {}},
    {"OutputIsALinkToTheInput", {"-m", "in.bmp", "out.pgd"}, {bmp_file("in.bmp", 16, 16), symlink_file("out.pgd", "in.bmp")},
     STATUS_CANNOT_CREATE,
     "in.bmp: not converted: its output out.pgd is this input itself; grix writes over no input\n", {}},
    {"OutputIsALinkToTheInputElsewhere", {"-m", "pics/in.bmp", "out"},
     {bmp_file("pics/in.bmp", 16, 16), symlink_file("pics/out.pgd", "../keep/in.bmp"), bmp_file("keep/in.bmp", 16, 16)},
     STATUS_OK, "", {wrote("keep/in.bmp", kPgdMaskSize)}},
    {"MatchesOfOnePatternAreOutputs",
     {"-m", "*.pgd"},
     {png_file("a.pgd", 16, 16), bmp_file("b.pgd", 16, 16)},
     STATUS_CANNOT_CREATE,
     "a.pgd: not converted: its output a.pgd is this input itself; grix writes over no input\n"
     "a.pgd" + kStopAt,
     {}},
    {"OutputIsAnotherInput",
     {"-m", "a*.*"},
     {bmp_file("a.bmp", 16, 16), png_file("a.pgd", 16, 16)},
     STATUS_CANNOT_CREATE,
     "a.bmp: not converted: its output a.pgd is a.pgd, an input of this run; grix writes over no input\n"
     "a.bmp" + kStopAt,
     {}},
    {"LargeBatchFindsAnOutputThatIsAnInput", {"-m", "p*.bmp"}, large_batch_with_a_linked_output(),
     STATUS_CANNOT_CREATE,
     "p05.bmp: not converted: its output p05.pgd is p30.bmp, an input of this run; grix writes over no input\n"
     "p05.bmp: the batch stopped here; 5 files written before it (-k goes on)\n",
     {wrote("p00.pgd", kPgdMaskSize), wrote("p01.pgd", kPgdMaskSize), wrote("p02.pgd", kPgdMaskSize),
      wrote("p03.pgd", kPgdMaskSize), wrote("p04.pgd", kPgdMaskSize)}},
    {"TwoInputsOneOutput",
     {"-m", "a.*"},
     {bmp_file("a.bmp", 16, 16), png_file("a.png", 16, 8)},
     STATUS_CANNOT_CREATE,
     "a.png: not converted: its output a.pgd is the output of a.bmp too\n"
     "a.png: the batch stopped here; 1 file written before it (-k goes on)\n",
     {wrote("a.pgd", kPgdMaskSize)}},
    {"TwoInputsOneOutputInLetterCase",
     {"-2", "pics/a.*"},
     {bmp_file("pics/a.BMP", 16, 16), bmp_file("pics/a.bmp", 16, 8)},
     STATUS_CANNOT_CREATE,
     "pics/a.bmp: not converted: its output pics/a.pgd is the output of pics/a.BMP too\n"
     "pics/a.bmp: the batch stopped here; 1 file written before it (-k goes on)\n",
     {wrote("pics/a.pgd", kPgd2Size)}},
    // POSIX names differ in letter case: two files, two outputs.
    {"OutputsDifferingInLetterCase",
     {"-2", "?b.*"},
     {bmp_file("ab.bmp", 16, 16), png_file("AB.png", 16, 16)},
     STATUS_OK, "", {wrote("ab.pgd", kPgd2Size), wrote("AB.pgd", kPgd2Size)}},
    {"TwoInputsOneOutputGoingOn",
     {"-k", "-m", "a*.*"},
     {bmp_file("a.bmp", 16, 16), png_file("a.png", 16, 8), bmp_file("ab.bmp", 16, 16)},
     STATUS_CANNOT_CREATE,
     "a.png: not converted: its output a.pgd is the output of a.bmp too\n",
     {wrote("a.pgd", kPgdMaskSize), wrote("ab.pgd", kPgdMaskSize)}},
    {"TwoInputsOneSource",
     {"-d", "x.*"},
     {bmp_file("x.bmp", 16, 16), png_file("x.png", 16, 16)},
     STATUS_CANNOT_CREATE,
     "x.png: not converted: its output x.c is the output of x.bmp too\n"
     "x.png: the batch stopped here; 1 file written before it (-k goes on)\n",
     {wrote("x.c")}},
    {"SourceOutputIsAnInput",
     {"-k", "-h", "x*.*"},
     {bmp_file("x.bmp", 16, 16), bytes_file("x.c", "int x;\n"), bmp_file("xy.bmp", 16, 16)},
     STATUS_CANNOT_CREATE,
     "x.bmp: not converted: its output x.c is x.c, an input of this run; grix writes over no input\n"
     "x.c: not converted: its output x.c is this input itself; grix writes over no input\n",
     {wrote("xy.c")}},
    {"SeveralFiles",
     {"-s", "pics/*.bmp"},
     {bmp_file("pics/a.bmp", 16, 16), bmp_file("pics/B.BMP", 16, 16), bmp_file("pics/c.bmp", 16, 8),
      bytes_file("pics/d.txt", "x")},
     STATUS_OK,
     "",
     {wrote("pics/a.psp", kPspSize), wrote("pics/B.psp", kPspSize), wrote("pics/c.psp", kPspSize / 2)}},
    {"InputPathTooLong",
     {kLongDir + "\\*.bmp"},
     {bmp_file(kTooLongInput, 16, 16), bmp_file(kLongDir + "/b.bmp", 16, 16)},
     STATUS_CANNOT_READ,
     kTooLongShown + ": the path is longer than 259 bytes\n" + kTooLongShown + kStopAt,
     {}},
    {"OutputPathTooLong",
     {kLongDir + "\\*.b"},
     {bmp_file(kFullInput, 16, 16), bmp_file(kLongDir + "/b.b", 16, 16)},
     STATUS_CANNOT_CREATE,
     kFullShown + ": the output path would be longer than 259 bytes\n",
     {wrote(kLongDir + "/b.pgd", kPgdMaskSize)}},
    // Its picture is still checked: a bad one ends the batch as ever.
    {"BadPictureWithTooLongOutput",
     {"-1", kLongDir + "\\*.b"},
     {bmp_file(kFullInput, 10, 16), bmp_file(kLongDir + "/b.b", 16, 16)},
     STATUS_BAD_WIDTH_1BIT,
     kFullShown + ": width 10 is not a multiple of 8 (1-bit .pgd)\n" + kFullShown + kStopAt,
     {}},
};

class Batch : public ::testing::TestWithParam<BatchCase> {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(Batch, StatusOutputAndFiles) {
    const BatchCase& c = GetParam();
    lay_out(root_, c.before);
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args);
    EXPECT_EQ(status_of(run), c.status);
    EXPECT_EQ(run.out, expected_stdout(c.status));
    EXPECT_EQ(run.err, expected_stderr(c.err));
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, Batch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BatchCase>& p) { return p.param.name; });

}  // namespace
