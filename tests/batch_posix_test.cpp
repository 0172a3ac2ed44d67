// The batch loop against the real binary where a case is more than data: a
// write that fails for real, and paths too long for a golden-case folder.
// The rest of which failures end a batch, which let it go on, what it
// returns and which files it leaves is golden-case folders (tests/cases/batch_*).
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

const BatchCase kCases[] = {
    // A link to /dev/full makes the write fail for real.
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
    {"SourceOutputOnFullDisk",
     {"-h", "a.bmp"},
     {bmp_file("a.bmp", 16, 16), symlink_file("a.c", "/dev/full")},
     STATUS_CANNOT_WRITE,
     "a.c: writing failed: no space left on the device\n",
     {}},
    // Paths past the 259 bytes of a field: their folder of 200 bytes would
    // not check out on Windows, so these are no golden-case folders.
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
