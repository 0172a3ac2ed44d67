// "-" where the streams are no plain pipe: a terminal, a pipe whose reader
// goes away, a full disk behind a redirection; and an output folder the
// system refuses to make. These need POSIX's devices and shell.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/status_texts.h"
#include "support/grix_e2e.h"
#include "support/process_runner.h"
#include "support/terminal_runner.h"

namespace {

const std::vector<EnvVar> kPlain = {{"LC_ALL", "C"}};

class StreamsOnDevices : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = make_temp_folder();
        lay_out(root_, {bmp_file("a.bmp", 16, 16), bmp_file("big.bmp", 2048, 1024, 8)});
    }
    void TearDown() override { remove_temp_folder(root_); }

    // A shell line in the case's folder; status is that of grix.
    ProcessResult shell(const std::string& line) {
        return run_process("bash", {"-c", line}, root_.string(), kPlain);
    }

    std::filesystem::path root_;
};

// No one types a picture, and binary data would be noise on a screen; C
// source is text and goes.
TEST_F(StreamsOnDevices, ATerminalGivesNoPictureAndTakesNoBinaryData) {
    const auto before = snapshot(root_);
    ProcessResult run = run_in_terminal(GRIX_BINARY, {"-s", "-"}, root_.string(), kPlain);
    EXPECT_EQ(status_of(run), STATUS_CANNOT_READ);
    EXPECT_NE(run.out.find("-: standard input is a terminal; pipe a picture in, or name its file\n"),
              std::string::npos)
        << run.out;

    run = run_in_terminal(GRIX_BINARY, {"-s", "a.bmp", "-"}, root_.string(), kPlain);
    EXPECT_EQ(status_of(run), STATUS_CANNOT_CREATE);
    EXPECT_NE(run.out.find("-: binary data is not written to a terminal; send standard output to a file or a "
                           "pipe, or write C source with -d or -h\n"),
              std::string::npos)
        << run.out;
    // Its status message too is on standard error, a terminal's English.
    EXPECT_NE(run.out.find(status_text_english(STATUS_CANNOT_CREATE)), std::string::npos) << run.out;
    expect_files(root_, before, {});

    run = run_in_terminal(GRIX_BINARY, {"-sh", "a.bmp", "-"}, root_.string(), kPlain);
    EXPECT_EQ(status_of(run), STATUS_OK);
    EXPECT_NE(run.out.find("const unsigned char a[] = {"), std::string::npos) << run.out;
    expect_files(root_, before, {});
}

// 2048 x 1024 with a mask is 786,452 bytes, more than a pipe holds: the
// reader that stops after one byte leaves most of it unwritten.
TEST_F(StreamsOnDevices, AReaderThatGoesAwayIsAFailedWrite) {
    ProcessResult run = shell("'" GRIX_BINARY "' big.bmp - | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}");
    EXPECT_EQ(status_of(run), STATUS_CANNOT_WRITE);
    expect_stderr(run.err, "-: writing failed: the program reading the pipe has closed it\n" +
                               std::string(status_text_english(STATUS_CANNOT_WRITE)));
}

TEST_F(StreamsOnDevices, AFullDiskBehindStandardOutputIsAFailedWrite) {
    for (const char* form : {"-s", "-sh"}) {
        SCOPED_TRACE(form);
        ProcessResult run = shell(std::string("'" GRIX_BINARY "' ") + form + " a.bmp - >/dev/full");
        EXPECT_EQ(status_of(run), STATUS_CANNOT_WRITE);
        expect_stderr(run.err, "-: writing failed: no space left on the device\n" +
                                   std::string(status_text_english(STATUS_CANNOT_WRITE)));
    }
}

// A redirection to a file is no terminal: the bytes land in it as they are.
TEST_F(StreamsOnDevices, ARedirectionTakesTheBytes) {
    ProcessResult run = shell("'" GRIX_BINARY "' -s - - <a.bmp >out.bin && '" GRIX_BINARY "' -s a.bmp && cmp out.bin a.psp");
    EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
}

// The system refuses a folder of --output-dir: the line gives its reason,
// and nothing is converted. /sys takes no new folder, but why depends on
// the machine: sysfs says EPERM even to root, a container's read-only /sys
// EROFS, and another system may say EACCES; this case asks it first.
TEST_F(StreamsOnDevices, AnOutputFolderTheSystemRefuses) {
    struct stat st;
    if (stat("/sys", &st) != 0 || !S_ISDIR(st.st_mode)) GTEST_SKIP() << "no /sys here";
    if (::mkdir("/sys/grix-test", 0700) == 0) {
        ::rmdir("/sys/grix-test");
        GTEST_SKIP() << "/sys takes new folders here";
    }
    const int code = errno;
    std::string reason;
    switch (code) {
        case EACCES:
        case EPERM: reason = "permission denied"; break;
        case EROFS: reason = "read-only file system"; break;
        default: FAIL() << "/sys refuses a folder for a reason this case does not know: " << std::strerror(code);
    }
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, {"--output-dir=/sys/grix-test/gfx", "a.bmp"});
    EXPECT_EQ(status_of(run), STATUS_CANNOT_CREATE);
    expect_stderr(run.err, "/sys/grix-test: cannot create the folder: " + reason + "\n");
    expect_files(root_, before, {});
    // A device is no folder either.
    run = run_grix(root_, {"--output-dir=/dev/null/gfx", "a.bmp"});
    EXPECT_EQ(status_of(run), STATUS_CANNOT_CREATE);
    expect_stderr(run.err, "/dev/null: a file, not a folder: --output-dir cannot put the outputs in it\n");
}

}  // namespace
