// On POSIX a name may begin with "/": an argument that begins with "/" and
// holds a further "/" or a "." is a name, every other one an option as
// before. The cases of names and options are golden-case folders
// (tests/cases/absolute_path_*); here the one that needs a name at the top
// of the file system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/grix_e2e.h"

namespace {

// A name at the top of the file system needs only its dot: a missing one is
// no file (6), not a bad option (2); without a dot it is still an option.
TEST(AbsolutePathsAtTheTop, ANameWithADotIsSearchedFor) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    const std::string missing = "/grix-e2e-no-such-picture-8f3a.bmp";
    ASSERT_FALSE(std::filesystem::exists(missing));
    ProcessResult run = run_grix(root, {missing});
    EXPECT_EQ(status_of(run), STATUS_NO_MATCH);
    EXPECT_EQ(run.out, expected_stdout(STATUS_NO_MATCH));
    run = run_grix(root, {"/grixnosuchpicture"});
    EXPECT_EQ(status_of(run), STATUS_BAD_OPTION);
    EXPECT_EQ(run.out, expected_stdout(STATUS_BAD_OPTION));
}

}  // namespace
