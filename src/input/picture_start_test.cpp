// The first bytes of a stream decide as a file of them would: at once for
// what is no picture or a header grix refuses, never for a header or rows
// still to come.
#include "input/picture_start.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/bmp_builder.h"

namespace {

std::vector<std::uint8_t> sprite_bmp(std::int32_t width, std::int32_t height) {
    TestBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1);
    return make_bmp(bmp);
}

// The header of a small BMP that claims width x height: a bomb, for
// sides past the pixel budget.
std::vector<std::uint8_t> claimed_bmp_header(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = sprite_bmp(8, 8);
    bytes.resize(14 + 40 + 4 * 256);
    put32(bytes, 18, width);
    put32(bytes, 22, height);
    return bytes;
}

TEST(PictureStart, TheFirstBytesDecideAsAFileOfThemWould) {
    const std::vector<std::uint8_t> sprite = sprite_bmp(16, 16);
    const std::vector<std::uint8_t> rows_missing(sprite.begin(), sprite.end() - 40);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        Mode mode;
        std::uint64_t max_pixels;
        Status status;
        Fact fact;
        bool header_taken;
    };
    const Case cases[] = {
        {"zeros", std::vector<std::uint8_t>(8, 0), Mode::psp_sprite, DEFAULT_MAX_PIXELS, Status::cannot_read,
         Fact::unknown_format, false},
        {"fewer than the signature's bytes", {'B', 'M', 0}, Mode::psp_sprite, DEFAULT_MAX_PIXELS, Status::ok,
         Fact::none, false},
        {"the header, its palette cut short", std::vector<std::uint8_t>(sprite.begin(), sprite.begin() + 60),
         Mode::psp_sprite, DEFAULT_MAX_PIXELS, Status::ok, Fact::none, false},
        {"the header, rows still to come", rows_missing, Mode::psp_sprite, DEFAULT_MAX_PIXELS, Status::ok, Fact::none,
         false},
        {"the whole picture", sprite, Mode::psp_sprite, DEFAULT_MAX_PIXELS, Status::ok, Fact::none, true},
        {"a bomb's header", claimed_bmp_header(100000, 100000), Mode::psp_sprite, DEFAULT_MAX_PIXELS,
         Status::too_large, Fact::pixels_over_budget, false},
        {"over --max-pixels", rows_missing, Mode::psp_sprite, 255, Status::too_large, Fact::pixels_over_budget,
         false},
        {"the mode's rule, from the header", rows_missing, Mode::pid_icon, DEFAULT_MAX_PIXELS, Status::not_icon_size,
         Fact::not_icon_size, false},
    };
    for (const Case& c : cases) {
        ConvertOptions options;
        options.mode = c.mode;
        options.max_pixels = c.max_pixels;
        PictureStart start;
        Diagnosis d;
        EXPECT_EQ(check_picture_start(c.bytes, options, &start, &d), c.status) << c.name;
        EXPECT_EQ(d.fact, c.fact) << c.name;
        EXPECT_EQ(start.header_taken, c.header_taken) << c.name;
    }
}

// Once the header is taken the rest is data, whatever it holds.
TEST(PictureStart, ATakenHeaderIsNotJudgedAgain) {
    ConvertOptions options;
    options.mode = Mode::psp_sprite;
    PictureStart start{true};
    const std::vector<std::uint8_t> zeros(64, 0);
    EXPECT_EQ(check_picture_start(zeros, options, &start, nullptr), Status::ok);
}

}  // namespace
