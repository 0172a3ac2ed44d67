#include "output/frame_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/binary_writer.h"
#include "support/memory_files.h"

namespace {

// A sheet of 2 x 2 cells of 8 x 8 sprites (24 bytes a frame), each frame's
// bytes its number; cell 1 left out by --skip-empty.
ConvertedImage sheet_of_four() {
    ConvertedImage image;
    std::vector<unsigned char> bytes;
    for (unsigned char frame = 0; frame < 4; ++frame) bytes.insert(bytes.end(), 24, frame);
    EXPECT_EQ(buffer_copy(bytes, &image.bytes), STATUS_OK);
    image.plan = ModePlan{Mode::psp_sprite, 8, 8, 24};
    image.sheet = true;
    image.frame_count = 4;
    image.cells = SheetLayout{2, 2, 8, 8, 0, 0};
    const std::vector<unsigned char> kept{1, 0, 1, 1};
    EXPECT_EQ(buffer_copy(kept, &image.kept), STATUS_OK);
    return image;
}

ConvertOptions sheet_options() {
    ConvertOptions options;
    options.mode = Mode::psp_sprite;
    options.sheet.cell_width = 8;
    options.sheet.cell_height = 8;
    return options;
}

std::string hash_text(unsigned char fill) {
    const std::vector<unsigned char> bytes(24, fill);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(frame_hash(bytes)));
    return text;
}

std::string written_list() {
    return "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 3\n" + hash_text(0) + " hero_00.psp\n" +
           hash_text(2) + " hero_02.psp\n" + hash_text(3) + " hero_03.psp\n";
}

// The frames row writes its list last, beside the frames, and it reads back
// to the same frames, numbers and hashes.
TEST(FrameList, TheFramesRowWritesItsListLastAndItReadsBack) {
    MemoryFiles tree(NameRule::exact);
    tree.add_folder("gfx");
    const ConvertedImage image = sheet_of_four();
    ASSERT_EQ(write_frame_files(tree.files(), "gfx/hero.psp", image, sheet_options(), nullptr, nullptr), STATUS_OK);
    EXPECT_EQ(tree.made(), (std::vector<std::string>{"gfx/hero_00.psp", "gfx/hero_02.psp", "gfx/hero_03.psp",
                                                     "gfx/hero.psp.frames"}));
    EXPECT_EQ(tree.bytes("gfx/hero.psp.frames"), written_list());

    FrameList list;
    bool found = false;
    ASSERT_EQ(read_frame_list(tree.files(), "gfx/hero.psp.frames", &list, &found), STATUS_OK);
    EXPECT_TRUE(found);
    EXPECT_EQ(list.mode, Mode::psp_sprite);
    EXPECT_EQ(list.columns, 2u);
    EXPECT_EQ(list.rows, 2u);
    EXPECT_EQ(list.cell_width, 8u);
    EXPECT_EQ(list.cell_height, 8u);
    EXPECT_EQ(list.frame_bytes, 24u);
    ASSERT_EQ(list.entries.size(), 3u);
    const std::uint32_t numbers[] = {0, 2, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.entries[i].number, numbers[i]);
        EXPECT_EQ(list.entries[i].hash, frame_hash(std::vector<unsigned char>(24, static_cast<unsigned char>(numbers[i]))));
    }
    EXPECT_STREQ(frame_list_name(list, list.entries[1]), "hero_02.psp");

    // No list is no failure: a sheet's first run has none.
    ASSERT_EQ(read_frame_list(tree.files(), "gfx/other.psp.frames", &list, &found), STATUS_OK);
    EXPECT_FALSE(found);
    EXPECT_EQ(list.entries.size(), 0u);
}

// Only the writer's own spelling is a list: anything else is not_grix_file
// with the first line at fault, and nothing of it is kept, so that no
// edited or foreign file can name a frame to remove.
TEST(FrameList, AnythingButTheWritersSpellingIsBrokenAtItsLine) {
    const std::string good = written_list();
    const std::string h = hash_text(0);
    struct Case {
        const char* name;
        std::string text;
        std::int64_t line;
    };
    const Case cases[] = {
        {"empty", "", 1},
        {"another version", "grix frames 2\n", 1},
        {"CR LF line ends", "grix frames 1\r\n", 1},
        {"an unknown mode", "grix frames 1\nmode big\n", 2},
        {"a leading zero", "grix frames 1\nmode sprite\ngrid 02 2 8 8\n", 3},
        {"a grid of no cells", "grix frames 1\nmode sprite\ngrid 0 2 8 8\n", 3},
        {"a grid past the cells of a sheet", "grix frames 1\nmode sprite\ngrid 65536 2 8 8\n", 3},
        {"two spaces", "grix frames 1\nmode sprite\ngrid 2  2 8 8\n", 3},
        {"more frames than cells", "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 5\n", 5},
        {"fewer frames than the count", "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 2\n" + h + " hero_00.psp\n", 7},
        {"a line after the last frame", good + "\n", 9},
        {"no line feed at the end", good.substr(0, good.size() - 1), 8},
        {"a capital in the hash", "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 1\nABCDEF0123456789 hero_00.psp\n", 6},
        {"another sheet's frame", "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 1\n" + h + " hera_00.psp\n", 6},
        {"a frame in another folder", "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 1\n" + h + " ../hero_00.psp\n", 6},
        {"a frame of another extension", "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 1\n" + h + " hero_00.pid\n", 6},
        {"digits the grid does not give", "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 1\n" + h + " hero_000.psp\n", 6},
        {"a cell past the grid", "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 1\n" + h + " hero_04.psp\n", 6},
        {"a frame twice", "grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 2\n" + h + " hero_01.psp\n" + h + " hero_01.psp\n", 7},
        {"a zero byte", std::string("grix frames 1\nmode sp\0rite\n", 27), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFiles tree(NameRule::exact);
        tree.add_file("hero.psp.frames", c.text);
        FrameList list;
        bool found = false;
        Diagnosis diagnosis;
        EXPECT_EQ(read_frame_list(tree.files(), "hero.psp.frames", &list, &found, &diagnosis), Status::not_grix_file);
        EXPECT_TRUE(found);
        EXPECT_EQ(diagnosis.fact, Fact::frame_list_broken);
        EXPECT_EQ(diagnosis.values[0], c.line);
        EXPECT_EQ(list.entries.size(), 0u);
    }
}

// The list is named after the frames' path, extension and all, so that the
// sheets of two modes in one folder keep lists of their own.
TEST(FrameList, EachModesFramesHaveTheirOwnList) {
    char path[NAME_FIELD];
    ASSERT_TRUE(frame_list_path("gfx/hero.psp", path));
    EXPECT_STREQ(path, "gfx/hero.psp.frames");
    ASSERT_TRUE(frame_list_path("gfx/hero.pid", path));
    EXPECT_STREQ(path, "gfx/hero.pid.frames");
    ASSERT_TRUE(frame_list_named_path("gfx/hero.pid.frames", path));
    EXPECT_STREQ(path, "gfx/hero.pid");
    EXPECT_FALSE(frame_list_named_path("gfx/hero.pid", path));
    EXPECT_FALSE(frame_list_named_path(".frames", path));
    // A frames path at the end of its field has no room for its list.
    const std::string longest(NAME_FIELD - 1, 'a');
    EXPECT_FALSE(frame_list_path(longest.c_str(), path));
}

// The list hashes several frames at once: whatever the count and the frames
// left out, each line holds its own frame's hash, in the frames' order.
TEST(FrameList, EachLineHoldsTheHashOfItsOwnFrame) {
    struct Strip {
        const char* name;
        std::uint32_t frames;
        std::uint32_t left_out_every;  // 0: every frame kept
    };
    const Strip strips[] = {
        {"seven", 7, 0}, {"eight", 8, 0}, {"nine", 9, 0}, {"twenty", 20, 0},
        {"eighteen, every third left out", 18, 3}, {"nineteen, every second left out", 19, 2},
    };
    for (const Strip& strip : strips) {
        ConvertedImage image;
        std::vector<unsigned char> bytes(24 * strip.frames);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7919 / 13);
        ASSERT_EQ(buffer_copy(bytes, &image.bytes), STATUS_OK);
        image.plan = ModePlan{Mode::psp_sprite, 8, 8, 24};
        image.sheet = true;
        image.frame_count = strip.frames;
        image.cells = SheetLayout{strip.frames, 1, 8, 8, 0, 0};
        std::vector<unsigned char> kept(strip.frames, 1);
        std::vector<std::uint32_t> numbers;
        for (std::uint32_t frame = 0; frame < strip.frames; ++frame) {
            if (strip.left_out_every != 0 && frame % strip.left_out_every == 1) kept[frame] = 0;
            if (kept[frame] != 0) numbers.push_back(frame);
        }
        ASSERT_EQ(buffer_copy(kept, &image.kept), STATUS_OK);
        MemoryFiles tree(NameRule::exact);
        ASSERT_EQ(write_frame_files(tree.files(), "hero.psp", image, sheet_options(), nullptr, nullptr), STATUS_OK);
        FrameList list;
        bool found = false;
        ASSERT_EQ(read_frame_list(tree.files(), "hero.psp.frames", &list, &found), STATUS_OK) << strip.name;
        ASSERT_EQ(list.entries.size(), numbers.size()) << strip.name;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(list.entries[i].number, numbers[i]) << strip.name;
            const std::span<const unsigned char> frame(bytes.data() + 24 * numbers[i], 24);
            EXPECT_EQ(list.entries[i].hash, frame_hash(frame)) << strip.name << ", frame " << numbers[i];
        }
    }
}

}  // namespace
