// Every input the fuzzer ever broke grix with, replayed through every mode,
// palette order and output form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "exercise_input.h"

namespace {

namespace fs = std::filesystem;

// Reads each file whole and hands its bytes to exercise_input, where null means nothing broke; a
// failed expectation does not stop the loop, so one run reports every bad input.
TEST(FuzzRegressions, EveryFindingConvertsOrFailsCleanly) {
    const fs::path folder = fs::path(GRIX_SOURCE_DIR) / "fuzz" / "regressions";
    int replayed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const char* broken = exercise_input(bytes.data(), bytes.size());
        // The message is streamed only on failure, when broken is not null.
        EXPECT_EQ(broken, nullptr) << entry.path().filename() << ": " << broken;
        ++replayed;
    }
    // Without this count, a folder holding only .md files would pass.
    EXPECT_GT(replayed, 0) << "the regression folder " << folder << " is empty";
}

}  // namespace
