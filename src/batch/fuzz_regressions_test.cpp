// Every input the fuzzer ever broke grix with, replayed through every mode,
// palette order and output form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "batch/convert_image.h"
#include "common/limits.h"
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

// A width of 268,435,472 over no rows: no pixels for the budget to count,
// while the rows of dithering are sized by the width alone (2 GiB for
// Floyd-Steinberg's). The side's own bound refuses it before any of them.
TEST(FuzzRegressions, AWidthPastTheSideLimitIsRefusedBeforeTheDithersRows) {
    const fs::path path = fs::path(GRIX_SOURCE_DIR) / "fuzz" / "regressions" / "side_past_limit_no_rows.bmp";
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 234u) << path;
    for (DitherMethod method : {DitherMethod::floyd_steinberg, DitherMethod::atkinson, DitherMethod::ordered}) {
        ConvertOptions options{};
        options.mode = Mode::psp_sprite;
        options.by_colour = true;
        options.dither = method;
        Buffer file;
        ASSERT_EQ(buffer_copy(bytes, &file), Status::ok);
        ConvertedImage output;
        Diagnosis diagnosis;
        EXPECT_EQ(convert_image(options, std::move(file), &output, &diagnosis), Status::too_large);
        EXPECT_EQ(diagnosis.fact, Fact::side_over_limit);
        EXPECT_EQ(diagnosis.values[0], 268435472);
        EXPECT_EQ(diagnosis.values[1], 0);
        EXPECT_EQ(diagnosis.values[2], LIMITS.side);
        EXPECT_EQ(output.bytes.bytes(), nullptr);
    }
}

}  // namespace
