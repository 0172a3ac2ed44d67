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
        _exit(status);
    }
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

TEST(WriterFailures, AWriteCutShortByTheFileSizeLimitIsStatus14AndTheFileStays) {
    ScratchDir dir;
    Bytes data(300000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    const std::string pgd = dir.file("cut.pgd");
    EXPECT_EQ(write_under_size_limit(pgd, data, 100000, false), STATUS_CANNOT_WRITE);
    const Bytes kept = read_file(pgd);
    ASSERT_EQ(kept.size(), 100000u);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), data.begin()));

    EXPECT_EQ(write_under_size_limit(pgd, data, 100000, true), STATUS_CANNOT_WRITE);
    EXPECT_EQ(std::filesystem::file_size(dir.path / "cut.c"), 100000u);

    // Under the limit all goes well.
    EXPECT_EQ(write_under_size_limit(pgd, Bytes(data.begin(), data.begin() + 1000), 100000, false), STATUS_OK);
    EXPECT_EQ(std::filesystem::file_size(pgd), 1000u);
}

}  // namespace
