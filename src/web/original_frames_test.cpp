#include "web/original_frames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/bmp_builder.h"
#include "support/corpus.h"
#include "support/scratch_dir.h"

namespace {

std::string sprite(const char* name) {
    return (std::filesystem::path(corpus_dir()) / "aseprite" / name).string();
}

const unsigned char* pixel(const OriginalFrames& f, std::uint32_t frame, std::uint32_t x, std::uint32_t y) {
    return f.rgba.bytes() + ((std::size_t{frame} * f.sampled_height() + y) * f.sampled_width() + x) * 4;
}

std::string json_of(const OriginalFrames& frames) {
    JsonText json;
    write_original_frames_json(&json, frames);
    return std::string(json.text(), json.size());
}

}  // namespace

// point4frames: 4 frames of 16 x 16 whose point moves, so that rows put in
// the wrong frame show; a budget of a quarter keeps every other pixel of
// every other row, the very pixels of the whole frames.
TEST(OriginalFrames, EachFrameAtItsPlaceWholeOrSampledToTheBudget) {
    GRIX_REQUIRE_CORPUS("aseprite");
    OriginalFrames whole;
    ASSERT_EQ(read_original_frames(sprite("point4frames.aseprite").c_str(), 1u << 20, &whole), Status::ok);
    EXPECT_EQ(json_of(whole),
              "{\"format\":\"aseprite\",\"width\":16,\"height\":16,\"frames\":4,\"step\":1,"
              "\"durations\":[100,100,100,100]}");
    const std::size_t frame_bytes = 16 * 16 * 4;
    for (std::uint32_t f = 1; f < 4; ++f) {
        EXPECT_NE(std::memcmp(pixel(whole, 0, 0, 0), pixel(whole, f, 0, 0), frame_bytes), 0) << "frame " << f;
    }
    OriginalFrames sampled;
    ASSERT_EQ(read_original_frames(sprite("point4frames.aseprite").c_str(), 16 * 16, &sampled), Status::ok);
    ASSERT_EQ(sampled.step, 2u);
    ASSERT_EQ(sampled.sampled_width(), 8u);
    for (std::uint32_t f = 0; f < 4; ++f) {
        for (std::uint32_t y = 0; y < 8; ++y) {
            for (std::uint32_t x = 0; x < 8; ++x) {
                ASSERT_EQ(std::memcmp(pixel(sampled, f, x, y), pixel(whole, f, x * 2, y * 2), 4), 0)
                    << "frame " << f << " at " << x << ", " << y;
            }
        }
    }
}

// A picture of a format without frames is no animation, and the page
// shows it as the browser draws it; a file that is not there is the
// reader's refusal.
TEST(OriginalFrames, NoneForAPictureOfAnotherFormatAndRefusedWhenMissing) {
    ScratchDir dir;
    TestBmp bmp;
    bmp.width = 8;
    bmp.height = 8;
    bmp.bit_count = 4;
    bmp.indices.assign(64, 1);
    const std::string path = dir.file("still.bmp");
    ASSERT_TRUE(write_file(path, make_bmp(bmp)));
    OriginalFrames frames;
    EXPECT_EQ(read_original_frames(path.c_str(), 1u << 20, &frames), Status::ok);
    EXPECT_EQ(frames.count, 0u);
    EXPECT_EQ(json_of(frames), "null");
    EXPECT_EQ(read_original_frames(dir.file("missing.gif").c_str(), 1u << 20, &frames), Status::cannot_read);
}
