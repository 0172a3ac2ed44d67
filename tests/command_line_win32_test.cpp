// On Windows "/" always starts an option, also in an argument that looks like
// a POSIX path; behind "--" such an argument is a name (the drive's root).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grix_e2e.h"
#include "support/native_names.h"

namespace {

TEST(SlashOnWindows, StartsAnOptionUntilTheEndOfOptions) {
    const std::filesystem::path root = make_temp_folder();
    lay_out(root, {bmp_file("pics/a.bmp", 16, 16)});
    const std::string native = native_bytes(root);
    ASSERT_EQ(native[1], ':') << native;
    // The folder from the drive's root, with forward slashes: "/Users/.../pics/a.bmp".
    std::string rooted = native.substr(2) + "/pics/a.bmp";
    for (char& c : rooted) {
        if (c == '\\') c = '/';
    }
    const auto before = snapshot(root);
    for (const std::string& arg : {rooted, std::string("/a.bmp")}) {
        ProcessResult run = run_grix(root, {arg});
        EXPECT_EQ(run.exit_status, STATUS_BAD_OPTION) << arg;
        EXPECT_EQ(run.out, expected_stdout(STATUS_BAD_OPTION)) << arg;
    }
    expect_files(root, before, {});

    ProcessResult run = run_grix(root, {"-1", "--", rooted});
    EXPECT_EQ(run.exit_status, STATUS_OK);
    EXPECT_EQ(run.out, "");
    expect_files(root, before, {wrote("pics/a.pgd", kPgd1Size)});
    remove_temp_folder(root);
}

}  // namespace
