// On Windows "/" always starts an option, also in an argument that looks like
// a POSIX path; behind "--" such an argument is a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grix_e2e.h"
#include "support/native_names.h"

namespace {

TEST(SlashOnWindows, StartsAnOptionUntilTheEndOfOptions) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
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
        EXPECT_EQ(status_of(run), STATUS_BAD_OPTION) << arg;
        EXPECT_EQ(run.out, expected_stdout(STATUS_BAD_OPTION)) << arg;
    }
    expect_files(root, before, {});

    // Behind "--" it is a name, searched for and not found (6), not a bad
    // option (2). (A name that is found is not tried here: Wine takes a name
    // that starts with "/" for a path of its host system.)
    ProcessResult run = run_grix(root, {"--", "/grix-e2e-no-such-picture-8f3a.bmp"});
    EXPECT_EQ(status_of(run), STATUS_NO_MATCH);
    EXPECT_EQ(run.out, expected_stdout(STATUS_NO_MATCH));
}

}  // namespace
