// The bundled example converts as the README says.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/grix_e2e.h"

namespace {

// Runs grix once for each mode option on a fresh copy of the bundled sprite, and expects exit
// status 0, nothing on standard output and the one output file named in the row.
TEST(Example, SpriteConvertsInEveryMode) {
    const std::filesystem::path source = std::filesystem::path(GRIX_SOURCE_DIR) / "examples" / "sprite.bmp";
    ASSERT_TRUE(std::filesystem::exists(source)) << source;
    struct Case {
        const char* option;
        const char* output;
        long long size;
    };
    const Case cases[] = {
        {"-s", "sprite.psp", kPspSize}, {"-1", "sprite.pgd", kPgd1Size}, {"-2", "sprite.pgd", kPgd2Size},
        {"-m", "sprite.pgd", kPgdMaskSize}, {"-d", "sprite.c", -1},
    };
    for (const Case& c : cases) {
        // Three rows write sprite.pgd, so each run gets a folder of its own and cannot meet an
        // earlier run's output.
        const std::filesystem::path root = make_temp_folder();
        std::filesystem::copy_file(source, root / "sprite.bmp");
        // Taken after the copy, so that sprite.bmp counts as already there.
        const auto before = snapshot(root);
        ProcessResult run = run_grix(root, {c.option, "sprite.bmp"});
        EXPECT_EQ(run.exit_status, 0) << c.option;
        EXPECT_EQ(run.out, "") << c.option;
        expect_files(root, before, {wrote(c.output, c.size)});
        remove_temp_folder(root);
    }
}

}  // namespace
