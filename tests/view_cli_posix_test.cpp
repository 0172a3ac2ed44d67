// grix-view writing into a full disk: the BMP and the drawing on standard
// output both end with status 14 and a message.
#include <gtest/gtest.h>

#include <string>

#include "support/bmp_builder.h"
#include "support/golden_sprite.h"
#include "support/process_runner.h"
#include "support/scratch_dir.h"

namespace {

TEST(ViewCliPosix, FullDiskGivesStatus14) {
    ScratchDir scratch;
    const std::string psp = scratch.file("s.psp");
    ASSERT_TRUE(write_file(psp, golden_sprite_psp()));
    const std::vector<EnvVar> env{{"LC_ALL", "C"}};

    ProcessResult r = run_process(GRIX_VIEW_BINARY, {"-w", "16", "-o", "/dev/full", psp}, scratch.path.string(), env);
    EXPECT_EQ(r.exit_status, 14);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());

    // The shell sends the drawing to /dev/full; the message still reaches the pipe.
    r = run_process("sh", {"-c", "exec \"$0\" -w 16 s.psp >/dev/full", GRIX_VIEW_BINARY}, scratch.path.string(), env);
    EXPECT_EQ(r.exit_status, 14);
    EXPECT_FALSE(r.err.empty());
}

}  // namespace
