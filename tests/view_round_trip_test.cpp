// The round trip of both programs: grix converts a random picture, grix-view
// turns the result back into a BMP, and grix converts that BMP, in the same
// mode with the normal palette order, into the very same bytes. The picture
// is random but seeded, in every mode, both palette orders and both depths;
// the C text that grix writes is read back too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/golden_sprite.h"
#include "support/grix_e2e.h"
#include "support/scratch_dir.h"

namespace {

struct Mode {
    const char* option;
    const char* extension;
    int width_step;  // widths grix takes: multiples of this
    bool icon;
};

constexpr Mode kModes[] = {
    {"-1", ".pgd", 8, false}, {"-2", ".pgd", 4, false}, {"-m", ".pgd", 4, false},
    {"-i", ".pid", 32, true}, {"-s", ".psp", 8, false},
};

ProcessResult run_view(const ScratchDir& scratch, const std::vector<std::string>& args) {
    ProcessResult r = run_process(GRIX_VIEW_BINARY, args, scratch.path.string(), {{"LC_ALL", "C"}});
    EXPECT_TRUE(r.started);
    return r;
}

TEST(ViewRoundTrip, RandomPicturesComeBackByteForByte) {
    for (const Mode& mode : kModes) {
        std::mt19937 pick(20240607u + static_cast<unsigned>(mode.width_step) + static_cast<unsigned>(mode.option[1]));
        for (int round = 0; round < 6; ++round) {
            ScratchDir scratch;
            TestBmp bmp;
            bmp.bit_count = (round % 2 == 0) ? 4 : 8;
            bmp.top_down = round % 3 == 0;
            bmp.width = mode.icon ? 32 : mode.width_step * std::uniform_int_distribution<int>(1, 9)(pick);
            bmp.height = mode.icon ? 32 : std::uniform_int_distribution<int>(1, 30)(pick);
            // Mostly greys, with every kind of index from 4 up too.
            std::uniform_int_distribution<int> grey(0, 3);
            std::uniform_int_distribution<int> high(4, bmp.bit_count == 4 ? 15 : 255);
            for (int i = 0; i < bmp.width * bmp.height; ++i) {
                bmp.indices.push_back(static_cast<std::uint8_t>(pick() % 4 == 0 ? high(pick) : grey(pick)));
            }
            ASSERT_TRUE(write_file(scratch.file("a.bmp"), make_bmp(bmp)));
            const std::string order = round >= 3 ? "-r" : "-n";
            const std::string what = std::string(mode.option) + " " + order + " " + std::to_string(bmp.width) + "x" +
                                     std::to_string(bmp.height) + " depth " + std::to_string(bmp.bit_count);

            ProcessResult r = run_grix(scratch.path, {mode.option, order, "a.bmp"});
            ASSERT_EQ(status_of(r), Status::ok) << what << r.out;
            const std::string first = text_of(read_file(scratch.file(std::string("a") + mode.extension)));
            ASSERT_FALSE(first.empty()) << what;

            std::vector<std::string> view_args = {"-o", "b.bmp", std::string("a") + mode.extension};
            if (mode.extension == std::string(".psp")) view_args.insert(view_args.begin(), {"-w", std::to_string(bmp.width)});
            r = run_view(scratch, view_args);
            ASSERT_EQ(status_of(r), Status::ok) << what << r.err;

            r = run_grix(scratch.path, {mode.option, "b.bmp"});
            ASSERT_EQ(status_of(r), Status::ok) << what << r.out;
            EXPECT_EQ(text_of(read_file(scratch.file(std::string("b") + mode.extension))), first) << what;

            // The C text of the same file, in either base, gives the same picture.
            const std::string base = round % 2 == 0 ? "-d" : "-h";
            r = run_grix(scratch.path, {mode.option, order, base, "a.bmp", "c"});
            ASSERT_EQ(status_of(r), Status::ok) << what << r.out;
            view_args.back() = "c.c";
            view_args[view_args.size() - 2] = "d.bmp";
            r = run_view(scratch, view_args);
            ASSERT_EQ(status_of(r), Status::ok) << what << r.err;
            EXPECT_EQ(read_file(scratch.file("d.bmp")), read_file(scratch.file("b.bmp"))) << what;
        }
    }
}

// The same through a PNG: grix-view -o x.png writes an indexed PNG that grix
// converts back into the very same bytes, by its indices and with -c by its
// colours.
TEST(ViewRoundTrip, RandomPicturesComeBackThroughPng) {
    for (const Mode& mode : kModes) {
        std::mt19937 pick(20240611u + static_cast<unsigned>(mode.width_step) + static_cast<unsigned>(mode.option[1]));
        for (int round = 0; round < 4; ++round) {
            ScratchDir scratch;
            TestBmp bmp;
            bmp.bit_count = 8;
            bmp.width = mode.icon ? 32 : mode.width_step * std::uniform_int_distribution<int>(1, 9)(pick);
            bmp.height = mode.icon ? 32 : std::uniform_int_distribution<int>(1, 30)(pick);
            // Every other round without transparent pixels, so that the PNG
            // is written both with and without its fifth entry.
            const int top = round % 2 == 0 ? 3 : 5;
            for (int i = 0; i < bmp.width * bmp.height; ++i) {
                bmp.indices.push_back(static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, top)(pick)));
            }
            ASSERT_TRUE(write_file(scratch.file("a.bmp"), make_bmp(bmp)));
            const std::string order = round >= 2 ? "-r" : "-n";
            const std::string what = std::string(mode.option) + " " + order + " " + std::to_string(bmp.width) + "x" +
                                     std::to_string(bmp.height);

            ProcessResult r = run_grix(scratch.path, {mode.option, order, "a.bmp"});
            ASSERT_EQ(status_of(r), Status::ok) << what << r.out;
            const std::string first = text_of(read_file(scratch.file(std::string("a") + mode.extension)));
            ASSERT_FALSE(first.empty()) << what;

            std::vector<std::string> view_args = {"-o", "b.png", std::string("a") + mode.extension};
            if (mode.extension == std::string(".psp")) view_args.insert(view_args.begin(), {"-w", std::to_string(bmp.width)});
            r = run_view(scratch, view_args);
            ASSERT_EQ(status_of(r), Status::ok) << what << r.err;
            ASSERT_EQ(text_of(read_file(scratch.file("b.png"))).substr(1, 3), "PNG") << what;

            r = run_grix(scratch.path, {mode.option, "b.png", "by_index"});
            ASSERT_EQ(status_of(r), Status::ok) << what << r.out;
            EXPECT_EQ(text_of(read_file(scratch.file(std::string("by_index") + mode.extension))), first) << what;
            r = run_grix(scratch.path, {mode.option, "-c", "b.png", "by_colour"});
            ASSERT_EQ(status_of(r), Status::ok) << what << r.out;
            EXPECT_EQ(text_of(read_file(scratch.file(std::string("by_colour") + mode.extension))), first) << what;
        }
    }
}

// The golden drawing holds for the sprite as grix itself writes it.
TEST(ViewRoundTrip, GrixSpriteDrawsAsTheGoldenFile) {
    ScratchDir scratch;
    TestBmp bmp;
    bmp.width = GOLDEN_SPRITE_WIDTH;
    bmp.height = GOLDEN_SPRITE_HEIGHT;
    bmp.bit_count = 4;
    bmp.indices = golden_sprite_indices();
    ASSERT_TRUE(write_file(scratch.file("s.bmp"), make_bmp(bmp)));
    ProcessResult r = run_grix(scratch.path, {"-s", "s.bmp"});
    ASSERT_EQ(status_of(r), Status::ok) << r.out;
    EXPECT_EQ(read_file(scratch.file("s.psp")), golden_sprite_psp());

    r = run_view(scratch, {"-w", std::to_string(GOLDEN_SPRITE_WIDTH), "s.psp"});
    ASSERT_EQ(status_of(r), Status::ok) << r.err;
    EXPECT_EQ(r.out, text_of(read_file(std::string(GRIX_SOURCE_DIR) + "/" + GOLDEN_SPRITE_DRAWING)));
}

}  // namespace
