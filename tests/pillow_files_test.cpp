// PNG files as Pillow writes them (tests/fixtures/pillow, made by its
// make_fixtures.py): indexed ones of 1, 2 and 4 bits convert by index to the
// bytes of a palette BMP of the same indices; with -c, grey, RGB, RGBA and
// indexed ones convert to the bytes of a BMP of the levels their colours
// give. Both sides go through the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/grix_e2e.h"

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 8;

// The formula make_fixtures.py draws with.
std::uint8_t index_at(int x, int y, int count) { return static_cast<std::uint8_t>((x * 3 + y * 5) % count); }

std::string fixture(const std::string& name) {
    return text_of(read_file(std::string(GRIX_SOURCE_DIR) + "/tests/fixtures/pillow/" + name));
}

// A BMP twin of the picture: `count` indices by the formula, and index 4
// where `holes` says the RGBA file is transparent.
std::string twin(int count, bool holes) {
    TestBmp bmp;
    bmp.width = kWidth;
    bmp.height = kHeight;
    bmp.bit_count = 8;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bmp.indices.push_back(holes && (x + y) % 5 == 0 ? 4 : index_at(x, y, count));
        }
    }
    return text_of(make_bmp(bmp));
}

struct PillowCase {
    const char* name;
    const char* file;
    bool by_colour;
    int count;   // indices or levels the twin holds
    bool holes;  // transparent pixels
    Status status;
};

const PillowCase kCases[] = {
    {"Indexed1Bit", "indexed2.png", false, 2, false, STATUS_OK},
    {"Indexed2Bit", "indexed4.png", false, 4, false, STATUS_OK},
    {"Indexed4Bit", "indexed16.png", false, 16, false, STATUS_OK},
    {"Indexed2BitByColour", "indexed2.png", true, 2, false, STATUS_OK},  // white and light grey
    {"Indexed4ByColour", "indexed4.png", true, 4, false, STATUS_OK},
    {"Indexed16ByColourIsTooMany", "indexed16.png", true, 0, false, STATUS_BAD_DEPTH},
    {"GreyWithoutMinusC", "grey.png", false, 0, false, STATUS_BAD_DEPTH},
    {"GreyByColour", "grey.png", true, 4, false, STATUS_OK},
    {"RgbRankedByColour", "rgb.png", true, 4, false, STATUS_OK},
    {"RgbaByColour", "rgba.png", true, 4, true, STATUS_OK},
};

class PillowFiles : public ::testing::TestWithParam<PillowCase> {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(PillowFiles, ConvertToTheirTwinsBytes) {
    const PillowCase& c = GetParam();
    lay_out(root_, {bytes_file("in.png", fixture(c.file)), bytes_file("twin.bmp", twin(c.count == 0 ? 4 : c.count, c.holes)), folder("out")});
    // Every mode a 16 x 8 picture fits, as binary and as C source.
    for (const char* mode : {"-1", "-2", "-m", "-s"}) {
        for (const char* form : {"-b", "-h"}) {
            SCOPED_TRACE(std::string(mode) + " " + form);
            const std::string options = std::string(mode) + (c.by_colour ? "c" : "");
            const ProcessResult got = run_grix(root_, {options, form, "-q", "in.png", "out/in"});
            EXPECT_EQ(status_of(got), c.status);
            if (c.status != STATUS_OK) continue;
            const ProcessResult want = run_grix(root_, {mode, form, "-q", "twin.bmp", "out/twin"});
            ASSERT_EQ(status_of(want), STATUS_OK);
            const std::string extension = std::string(form) == "-h" ? ".c" : std::string(mode) == "-s" ? ".psp" : ".pgd";
            const std::vector<std::uint8_t> got_bytes = read_file((root_ / "out" / ("in" + extension)).string());
            std::vector<std::uint8_t> want_bytes = read_file((root_ / "out" / ("twin" + extension)).string());
            ASSERT_FALSE(want_bytes.empty());
            if (extension == ".c") {
                // The C text names its file and array; only those differ.
                std::string text(want_bytes.begin(), want_bytes.end());
                for (std::size_t at = text.find("twin"); at != std::string::npos; at = text.find("twin", at)) {
                    text.replace(at, 4, "in");
                }
                want_bytes.assign(text.begin(), text.end());
            }
            EXPECT_EQ(got_bytes, want_bytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PillowFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PillowCase>& p) { return std::string(p.param.name); });

}  // namespace
