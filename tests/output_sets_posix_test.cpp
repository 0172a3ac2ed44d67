// The files of one input that belong together, written for real: a C
// source and its header, a sheet's frames. None takes its place before all
// are whole, so a failure or a kill part way leaves every old file; two
// runs on one pair never leave half of each; a regular file is never
// rewritten in place.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/grix_e2e.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_at(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in the folder that are not in names, temporaries among them.
std::vector<std::string> other_names(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<std::string> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(names.begin(), names.end(), name) == names.end()) others.push_back(name);
    }
    return others;
}

bool is_temporary(const std::string& name) { return name.rfind(UNFINISHED_PREFIX, 0) == 0; }

class OutputSets : public ::testing::Test {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    fs::path root_;
};

// A header is small and its C source large: under a file size limit the
// .c cannot be written, and the .h, written whole first, must not take its
// place beside the old .c.
TEST_F(OutputSets, ACSourceThatCannotBeWrittenLeavesTheOldHeader) {
    if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no /usr/bin/prlimit to set the limit";
    lay_out(root_, {bmp_file("small.bmp", 16, 16), bmp_file("big.bmp", 256, 256)});
    ASSERT_EQ(status_of(run_grix(root_, {"-sh", "--header", "small.bmp", "a"})), Status::ok);
    const std::string old_c = bytes_at(root_ / "a.c");
    const std::string old_h = bytes_at(root_ / "a.h");
    ProcessResult run = run_process("/usr/bin/prlimit", {"--fsize=8192", GRIX_BINARY, "-sh", "--header", "big.bmp", "a"},
                                    root_.string(), {{"LC_ALL", "C"}});
    EXPECT_EQ(status_of(run), Status::cannot_write);
    EXPECT_EQ(run.err, expected_stderr("a.c: writing failed: the file size limit is reached\n"));
    EXPECT_EQ(bytes_at(root_ / "a.c"), old_c);
    EXPECT_EQ(bytes_at(root_ / "a.h"), old_h);
    EXPECT_EQ(other_names(root_, {"small.bmp", "big.bmp", "a.c", "a.h"}), std::vector<std::string>{});
}

// The frames alike: when one of them cannot be replaced, those before it
// are whole already, and must not be new beside the old ones after it.
TEST_F(OutputSets, AFrameThatCannotBeWrittenLeavesEveryOldFrame) {
    if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no /usr/bin/prlimit to set the limit";
    lay_out(root_, {bmp_file("old.bmp", 64, 8), bmp_file("new.bmp", 64, 8)});
    ASSERT_EQ(status_of(run_grix(root_, {"-s", "--sheet=8x8", "old.bmp", "hero"})), Status::ok);
    const std::string old_list = bytes_at(root_ / "hero.psp.frames");
    std::vector<std::string> frames;
    std::vector<std::string> old_bytes;
    // Bytes of their own, so that a frame rewritten shows.
    for (int i = 0; i < 8; ++i) {
        frames.push_back("hero_0" + std::to_string(i) + ".psp");
        old_bytes.push_back("frame " + std::to_string(i) + " of the run before");
        std::ofstream(root_ / frames.back(), std::ios::binary) << old_bytes.back();
    }
    // One frame that grix may not replace: the run fails there, after the
    // frames before it were written whole.
    fs::remove(root_ / frames[5]);
    fs::create_directory(root_ / frames[5]);
    ProcessResult run = run_grix(root_, {"-s", "--sheet=8x8", "new.bmp", "hero"});
    EXPECT_EQ(status_of(run), Status::cannot_create);
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == 5) continue;
        EXPECT_EQ(bytes_at(root_ / frames[i]), old_bytes[i]) << frames[i];
    }
    // The list of the frames is of their set, and stays the old one too.
    EXPECT_EQ(bytes_at(root_ / "hero.psp.frames"), old_list);
    std::vector<std::string> names = frames;
    names.insert(names.end(), {"old.bmp", "new.bmp", "hero.psp.frames"});
    EXPECT_EQ(other_names(root_, names), std::vector<std::string>{});
}

// The case: a folder its user may not write, a file in it the user
// may, and a size limit below the new file. The file was rewritten in place
// and cut to the limit; now it is not touched, and the line says why.
TEST_F(OutputSets, AFolderThatTakesNoNewFileLeavesItsFileAsItWas) {
    if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no /usr/bin/prlimit to set the limit";
    const bool root = geteuid() == 0;
    if (root && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "run as the superuser, and no setpriv to be another user";
    fs::permissions(root_, fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
    lay_out(root_, {png_file("ro/big.png", 256, 96), bytes_file("ro/big.psp", std::string(24576, 'k'))});
    fs::permissions(root_ / "ro" / "big.psp", fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    fs::permissions(root_ / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::vector<std::string> command;
    // The superuser writes any folder: the run is nobody's.
    if (root) command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    command.insert(command.end(), {"/usr/bin/prlimit", "--fsize=4096", GRIX_BINARY, "-s", "ro/big.png"});
    const std::string program = command.front();
    command.erase(command.begin());
    ProcessResult run = run_process(program, command, root_.string(), {{"LC_ALL", "C"}});
    fs::permissions(root_ / "ro", fs::perms::owner_all);
    if (!run.started || (run.exit_status != 13 && run.err.find("setpriv") != std::string::npos)) {
        GTEST_SKIP() << "cannot run as another user: " << run.err;
    }
    EXPECT_EQ(status_of(run), Status::cannot_create);
    EXPECT_EQ(run.err, expected_stderr("ro/big.psp: not replaced, since no temporary file can be made in its folder "
                                       "ro/: permission denied\n"));
    EXPECT_EQ(bytes_at(root_ / "ro" / "big.psp"), std::string(24576, 'k'));
    EXPECT_EQ(other_names(root_ / "ro", {"big.png", "big.psp"}), std::vector<std::string>{});
}

// The C source is a FIFO that a reader holds open but never reads: grix
// blocks in the middle of the set, after the header's temporary is whole,
// and is killed there. The old header stays; what a killed run leaves is a
// temporary, which the next run's search passes over.
TEST_F(OutputSets, ARunKilledInTheMiddleOfASetLeavesTheOldFiles) {
    lay_out(root_, {bmp_file("old.bmp", 16, 16), bmp_file("big.bmp", 256, 256)});
    ASSERT_EQ(status_of(run_grix(root_, {"-sh", "--header", "old.bmp", "a"})), Status::ok);
    const std::string old_h = bytes_at(root_ / "a.h");
    fs::remove(root_ / "a.c");
    ASSERT_EQ(mkfifo((root_ / "a.c").c_str(), 0600), 0);
    const int reader = open((root_ / "a.c").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(root_.c_str()) != 0) _exit(100);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execl(GRIX_BINARY, GRIX_BINARY, "-sh", "--header", "big.bmp", "a", static_cast<char*>(nullptr));
        _exit(101);
    }
    ASSERT_GT(child, 0);
    // Until the pipe is full and the writer waits: its 64 KiB of text and
    // more have gone in.
    for (int wait = 0; wait < 200; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream stat("/proc/" + std::to_string(child) + "/wchan");
        std::string where;
        stat >> where;
        if (where.find("pipe") != std::string::npos) break;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(reader);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(bytes_at(root_ / "a.h"), old_h);
    for (const std::string& name : other_names(root_, {"old.bmp", "big.bmp", "a.c", "a.h"})) {
        EXPECT_TRUE(is_temporary(name)) << name;
    }
    fs::remove(root_ / "a.c");
    ProcessResult run = run_grix(root_, {"-q", "-sh", "--header", "*.bmp"});
    EXPECT_EQ(status_of(run), Status::ok) << run.err;
}

// Two runs at once of two pictures onto one pair: each pair left is one
// run's, never a header of one beside the C source of the other.
TEST_F(OutputSets, TwoRunsOnOnePairLeaveAPairOfOne) {
    lay_out(root_, {bmp_file("a.bmp", 16, 16), bmp_file("b.bmp", 32, 40)});
    ASSERT_EQ(status_of(run_grix(root_, {"-sh", "--header", "a.bmp", "x"})), Status::ok);
    const std::string a_c = bytes_at(root_ / "x.c");
    const std::string a_h = bytes_at(root_ / "x.h");
    ASSERT_EQ(status_of(run_grix(root_, {"-sh", "--header", "b.bmp", "x"})), Status::ok);
    const std::string b_c = bytes_at(root_ / "x.c");
    const std::string b_h = bytes_at(root_ / "x.h");
    ASSERT_NE(a_h, b_h);
    for (int round = 0; round < 20; ++round) {
        ProcessResult run = run_process(
            "/bin/sh",
            {"-c", "\"$0\" -q -sh --header a.bmp x & a=$!; \"$0\" -q -sh --header b.bmp x; b=$?; wait $a; exit $((b * 16 + $?))",
             GRIX_BINARY},
            root_.string(), {{"LC_ALL", "C"}});
        EXPECT_EQ(run.exit_status, 0) << run.err;
        const std::string c = bytes_at(root_ / "x.c");
        const std::string h = bytes_at(root_ / "x.h");
        EXPECT_TRUE((c == a_c && h == a_h) || (c == b_c && h == b_h)) << "round " << round;
    }
    EXPECT_EQ(other_names(root_, {"a.bmp", "b.bmp", "x.c", "x.h"}), std::vector<std::string>{});
}

// 65,536 frames with 32 descriptors: each temporary is closed once written.
TEST_F(OutputSets, ASetOfEveryCellTakesOneDescriptorAtATime) {
    if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no /usr/bin/prlimit to set the limit";
    lay_out(root_, {bmp_file("cells.bmp", 2048, 2048)});
    ProcessResult run = run_process("/usr/bin/prlimit", {"--nofile=32", GRIX_BINARY, "-q", "-s", "--sheet=8x8", "cells.bmp"},
                                    root_.string(), {{"LC_ALL", "C"}});
    EXPECT_EQ(status_of(run), Status::ok) << run.err;
    std::size_t frames = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_)) {
        frames += entry.path().extension() == ".psp" ? 1 : 0;
    }
    EXPECT_EQ(frames, 65536u);
}

}  // namespace
