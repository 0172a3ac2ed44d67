// What grix leaves when a write fails for real, run as a user runs it: a
// disk that is full, a file size limit, two runs writing the same names at
// once. An output that was there before keeps its bytes and its time
// stamp, and no temporary is left.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/grix_e2e.h"
#include "support/small_disk_posix.h"

namespace {

namespace fs = std::filesystem;

// A file's bytes and its time stamp, to the nanosecond.
struct Kept {
    std::string bytes;
    timespec modified;
};

std::map<std::string, Kept> kept_files(const fs::path& folder) {
    std::map<std::string, Kept> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        struct stat st;
        if (!entry.is_regular_file() || stat(entry.path().c_str(), &st) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename()] = Kept{std::string(std::istreambuf_iterator<char>(in), {}), st.st_mtim};
    }
    return files;
}

void expect_kept(const std::map<std::string, Kept>& before, const std::map<std::string, Kept>& after) {
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, file] : before) {
        auto now = after.find(name);
        if (now == after.end()) {
            ADD_FAILURE() << "removed: " << name;
            continue;
        }
        EXPECT_EQ(now->second.bytes, file.bytes) << name;
        EXPECT_EQ(now->second.modified.tv_sec, file.modified.tv_sec) << name;
        EXPECT_EQ(now->second.modified.tv_nsec, file.modified.tv_nsec) << name;
    }
    for (const auto& [name, file] : after) EXPECT_EQ(before.count(name), 1u) << "unexpected: " << name;
}

// Takes every byte the disk has left, so that the next page written fails.
void fill(const fs::path& disk) {
    std::ofstream filler(disk / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
}

class Outputs : public ::testing::Test {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    fs::path root_;
};

TEST_F(Outputs, AFullDiskLeavesEveryOldOutputAsItWas) {
    fs::create_directories(root_ / "disk");
    SmallDisk disk;
    std::string why;
    if (!disk.mount(root_ / "disk", 256 * 1024, &why)) GTEST_SKIP() << why;
    // One picture into a named output, and a batch of sprites beside their
    // pictures, each over a good output of a run before.
    lay_out(root_, {bmp_file("big.bmp", 256, 256), bmp_file("disk/a.bmp", 16, 16)});
    for (int i = 0; i < 6; ++i) lay_out(root_, {bmp_file("disk/s" + std::to_string(i) + ".bmp", 16, 16)});
    ASSERT_EQ(status_of(run_grix(root_, {"-m", "disk/a.bmp"})), Status::ok);
    ASSERT_EQ(status_of(run_grix(root_, {"-s", "disk/s*.bmp"})), Status::ok);
    for (int i = 0; i < 6; ++i) lay_out(root_, {bmp_file("disk/s" + std::to_string(i) + ".bmp", 64, 64)});
    fill(root_ / "disk");
    const auto before = kept_files(root_ / "disk");

    ProcessResult run = run_grix(root_, {"-m", "big.bmp", "./disk/a"});
    EXPECT_EQ(status_of(run), STATUS_CANNOT_WRITE);
    EXPECT_EQ(run.err, expected_stderr("./disk/a.pgd: writing failed: no space left on the device\n"));
    expect_kept(before, kept_files(root_ / "disk"));

    run = run_grix(root_, {"-s", "disk/s*.bmp"});
    EXPECT_EQ(status_of(run), STATUS_CANNOT_WRITE);
    std::string lines;
    for (int i = 0; i < 6; ++i) lines += "disk/s" + std::to_string(i) + ".psp: writing failed: no space left on the device\n";
    EXPECT_EQ(run.err, expected_stderr(lines));
    expect_kept(before, kept_files(root_ / "disk"));
}

// prlimit sets the limit for grix alone; the signal that the limit sends
// would kill a process that does not ignore it, with no word.
TEST_F(Outputs, TheFileSizeLimitIsAFailedWriteAndTheOldOutputStays) {
    if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no /usr/bin/prlimit to set the limit";
    lay_out(root_, {bmp_file("big.bmp", 256, 256), bmp_file("a.bmp", 16, 16)});
    ASSERT_EQ(status_of(run_grix(root_, {"-m", "a.bmp"})), Status::ok);
    fs::remove(root_ / "a.bmp");
    fs::remove(root_ / "big.bmp");
    lay_out(root_, {bmp_file("a.bmp", 256, 256)});
    const auto before = kept_files(root_);
    ProcessResult run = run_process("/usr/bin/prlimit", {"--fsize=10000", GRIX_BINARY, "-m", "a.bmp"},
                                    root_.string(), {{"LC_ALL", "C"}});
    EXPECT_EQ(status_of(run), STATUS_CANNOT_WRITE);
    EXPECT_EQ(run.err, expected_stderr("a.pgd: writing failed: the file size limit is reached\n"));
    expect_kept(before, kept_files(root_));
}

// Two runs over one folder at once, writing C source in decimal and in
// hexadecimal (texts of more than one write each): every output is the
// whole output of one of them.
TEST_F(Outputs, TwoRunsAtOnceEachLeaveWholeFiles) {
    constexpr int kPictures = 8;
    std::vector<Entry> pictures;
    for (int i = 0; i < kPictures; ++i) {
        // Appended, not "p" + a temporary: GCC 12 at -O3 takes that for an overlap.
        pictures.push_back(bmp_file(std::string("p").append(std::to_string(i)).append(".bmp"), 256, 256 + 8 * i));
    }
    lay_out(root_ / "decimal", pictures);
    lay_out(root_ / "hexadecimal", pictures);
    lay_out(root_ / "both", pictures);
    ASSERT_EQ(status_of(run_grix(root_ / "decimal", {"-d", "*.bmp"})), Status::ok);
    ASSERT_EQ(status_of(run_grix(root_ / "hexadecimal", {"-h", "*.bmp"})), Status::ok);
    const auto decimal = snapshot(root_ / "decimal");
    const auto hexadecimal = snapshot(root_ / "hexadecimal");
    const std::string both = (root_ / "both").string();
    for (int round = 0; round < 10; ++round) {
        ProcessResult run = run_process(
            "/bin/sh", {"-c", "\"$0\" -q -d '*.bmp' & d=$!; \"$0\" -q -h '*.bmp'; h=$?; wait $d; exit $((h * 16 + $?))", GRIX_BINARY},
            both, {{"LC_ALL", "C"}});
        EXPECT_EQ(run.exit_status, 0) << run.err;
        for (const auto& [name, bytes] : snapshot(root_ / "both")) {
            if (name.size() < 2 || name.compare(name.size() - 2, 2, ".c") != 0) {
                EXPECT_TRUE(decimal.count(name) == 1) << "unexpected: " << name;
                continue;
            }
            EXPECT_TRUE(bytes == decimal.at(name) || bytes == hexadecimal.at(name)) << name << ": " << bytes.size() << " bytes";
        }
    }
}

}  // namespace
