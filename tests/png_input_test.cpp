// PNG files given to the real binary: told by their content whatever their
// name, found by patterns like any other file, and converted to the bytes
// their BMP twin gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/png_builder.h"

namespace {

// Each test starts from a new folder holding the same four pictures and an empty out folder, so
// files written by one test cannot satisfy another.
class PngInput : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = make_temp_folder();
        TestPng art;
        art.width = 16;
        art.height = 16;
        art.bit_depth = 4;
        art.palette = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000, 0xFF00FF, 0x123456};
        // Indices decide without -c; with it, the two last are transparent.
        art.palette_alpha = {255, 255, 255, 255, 0, 0};
        TestBmp twin;
        twin.width = 16;
        twin.height = 16;
        twin.bit_count = 8;
        for (std::uint32_t i = 0; i < 256; ++i) {
            // Indices stay within 0 to 5, the six palette entries, and the i / 16 term shifts each
            // row: pixel 0 gets 0, pixel 16 gets 113 % 6 = 5. The twin copies each sample, so both
            // pictures hold the same indices.
            art.samples.push_back(static_cast<std::uint16_t>((i * 7 + i / 16) % 6));
            twin.indices.push_back(static_cast<std::uint8_t>(art.samples.back()));
        }
        TestPng grey;
        grey.width = 16;
        grey.height = 16;
        grey.colour_type = 0;
        // One pixel of every grey from 0 to 255, with no palette to take indices from.
        for (std::uint32_t i = 0; i < 256; ++i) grey.samples.push_back(static_cast<std::uint16_t>(i));
        const std::string png = text_of(make_png(art));
        // The out folder exists so that a run writing to out/x is not refused for a missing
        // folder.
        lay_out(root_, {bytes_file("art.png", png), bytes_file("disguised.bmp", png),
                        bytes_file("grey.png", text_of(make_png(grey))), bytes_file("twin.bmp", text_of(make_bmp(twin))),
                        folder("out")});
    }
    void TearDown() override { remove_temp_folder(root_); }

    std::string file(const std::string& name) const { return text_of(read_file((root_ / name).string())); }

    std::filesystem::path root_;
};

TEST_F(PngInput, ContentDecidesAndTheDefaultExtensionStaysBmp) {
    ASSERT_EQ(status_of(run_grix(root_, {"twin.bmp"})), STATUS_OK);
    const std::string expected = file("twin.pgd");
    // Two empty outputs would compare equal, so the reference must hold bytes before anything is
    // checked against it.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(status_of(run_grix(root_, {"art.png"})), STATUS_OK);
    EXPECT_EQ(file("art.pgd"), expected);
    ASSERT_EQ(status_of(run_grix(root_, {"disguised.bmp"})), STATUS_OK);
    EXPECT_EQ(file("disguised.pgd"), expected);
    // "art" means art.bmp, which does not exist.
    EXPECT_EQ(status_of(run_grix(root_, {"art", "out/x"})), STATUS_NO_MATCH);
}

TEST_F(PngInput, AGreyPngNeedsMinusCAndPatternsFindPngs) {
    // Taken once for both runs: the refused one must leave the folder unchanged, so the same
    // snapshot still serves the second.
    const auto before = snapshot(root_);
    EXPECT_EQ(status_of(run_grix(root_, {"grey.png"})), STATUS_BAD_DEPTH);
    expect_files(root_, before, {});
    // The pattern goes by name, so disguised.bmp is left out and just two sprites appear.
    EXPECT_EQ(status_of(run_grix(root_, {"-sc", "*.png"})), STATUS_OK);
    expect_files(root_, before, {wrote("art.psp", kPspSize), wrote("grey.psp", kPspSize)});
}

}  // namespace
