// Writes that fail for real: a device that is always full, and a file size
// limit that stops a write part way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/whole_file.h"
#include "output/source_writer.h"
#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

ConvertOptions form(std::uint8_t output_form) {
    ConvertOptions options{};
    options.mode = Mode::pgd_2bit_mask;
    options.output_form = static_cast<OutputForm>(output_form);
    return options;
}

TEST(WriterFailures, AFullDeviceIsStatus14) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ScratchDir dir;
    std::filesystem::create_symlink("/dev/full", dir.path / "full.pgd");
    std::filesystem::create_symlink("/dev/full", dir.path / "full.c");
    const Bytes data(1000, 0x42);
    const std::string linked_pgd = dir.file("full.pgd");
    for (const std::string& path : {std::string("/dev/full"), linked_pgd}) {
        EXPECT_EQ(write_whole_file(path.c_str(), {data.data(), 1000}), STATUS_CANNOT_WRITE) << path;
        EXPECT_EQ(write_whole_file(path.c_str(), {data.data(), 1}), STATUS_CANNOT_WRITE) << path;
    }
    for (std::uint8_t output_form : {std::uint8_t{1}, std::uint8_t{2}}) {
        EXPECT_EQ(write_source_file(linked_pgd.c_str(), data.data(), 1000, form(output_form)), STATUS_CANNOT_WRITE);
        EXPECT_EQ(write_source_file(linked_pgd.c_str(), data.data(), 0, form(output_form)), STATUS_CANNOT_WRITE);
    }
    // The device is written through the links, which stay.
    for (const char* name : {"full.pgd", "full.c"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path / name)) << name;
        EXPECT_EQ(std::filesystem::read_symlink(dir.path / name), "/dev/full") << name;
    }
}

// In a child process, since the limit holds for the whole process: writes
// past the limit store part of their bytes, then none.
int write_under_size_limit(const std::string& path, const Bytes& data, rlim_t limit, bool source) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(100);
        const Status status = source ? write_source_file(path.c_str(), data.data(), static_cast<std::int32_t>(data.size()), form(1))
                                     : write_whole_file(path.c_str(), data);
        _exit(exit_status(status));
    }
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

TEST(WriterFailures, AWriteCutShortByTheFileSizeLimitIsStatus14AndTheOldFileStays) {
    ScratchDir dir;
    Bytes data(300000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    const std::string pgd = dir.file("cut.pgd");
    const Bytes before(data.begin(), data.begin() + 1000);
    // Under the limit all goes well, for the binary and for the C source.
    EXPECT_EQ(status_of_exit(write_under_size_limit(pgd, before, 100000, false)), STATUS_OK);
    EXPECT_EQ(read_file(pgd), before);
    EXPECT_EQ(status_of_exit(write_under_size_limit(pgd, before, 100000, true)), STATUS_OK);
    const Bytes source_before = read_file(dir.file("cut.c"));
    ASSERT_GT(source_before.size(), 1000u);

    // Past it, the write fails and the files written before are whole.
    EXPECT_EQ(status_of_exit(write_under_size_limit(pgd, data, 100000, false)), STATUS_CANNOT_WRITE);
    EXPECT_EQ(read_file(pgd), before);
    EXPECT_EQ(status_of_exit(write_under_size_limit(pgd, data, 100000, true)), STATUS_CANNOT_WRITE);
    EXPECT_EQ(read_file(dir.file("cut.c")), source_before);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u);
}

}  // namespace
