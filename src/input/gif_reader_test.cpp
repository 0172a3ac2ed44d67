/*
 * Builds small GIFs with gif_builder, reads them back and compares the composited frames with
 * pictures written out as strings of indices. Most tests go through read, which runs
 * gif_read_frames over bytes in memory with keep_frame as the sink; keep_frame copies the frames
 * into a ReadResult, because the reader's pixels and palette end with the sink's call. rgba_of and
 * indices_of turn one expected string into the bytes of either pixel kind, so a single picture can
 * check both. The last two tests read from a file on disk and hold the result against the read
 * from memory.
 */
#include "input/gif_reader.h"

#include "common/limits.h"
#include "input/picture_file.h"
#include "support/gif_builder.h"
#include "support/scratch_dir.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace gif_builder;

// A frame that outlives the sink's call: pixels and palette own copies, while the two pointers
// inside frame are null. Tests must take the picture from pixels, not from frame.pixels.
struct ReadFrame {
    GifFrame frame;
    Bytes pixels;
    std::vector<PaletteColour> palette;
};

struct ReadResult {
    Status status = Status::ok;
    Diagnosis diagnosis;
    GifAnimation animation;
    std::vector<ReadFrame> frames;
    // The default of -1 equals no frame count, so the sink then refuses nothing.
    int stop_after = -1;  // the sink refuses the frame past this many
};

// The palette pointer tells the two kinds apart: it is set for indices only. A 4 x 2 screen is
// therefore copied as 8 bytes with a palette and as 32 without one.
Status keep_frame(void* context, const GifAnimation& animation, const GifFrame& frame) {
    ReadResult* result = static_cast<ReadResult*>(context);
    // Tested before the copy, so the refused frame is not kept: with stop_after 1 the second call
    // returns cannot_write and one frame remains.
    if (static_cast<int>(result->frames.size()) == result->stop_after) return Status::cannot_write;
    // Filled from accepted frames only; a read refused before its first frame leaves the defaults,
    // and only its diagnosis tells more.
    result->animation = animation;
    const std::size_t bytes = std::size_t{animation.width} * animation.height * (frame.palette ? 1 : 4);
    ReadFrame kept{frame, Bytes(frame.pixels, frame.pixels + bytes), {}};
    if (frame.palette) kept.palette.assign(frame.palette, frame.palette + frame.palette_count);
    // The copied struct still points at the reader's memory, which may be gone after this call.
    // Null makes a mistaken use fail at once instead of reading stale pixels.
    kept.frame.pixels = nullptr;
    kept.frame.palette = nullptr;
    result->frames.push_back(std::move(kept));
    return Status::ok;
}

// The sink's context is the local result, which is enough because the sink is called only while
// gif_read_frames runs. What is returned holds copies, so a caller may pass a temporary such as
// encode(plan).
ReadResult read(const Bytes& file, RowPixels kind, std::uint64_t max_pixels = LIMITS.pixels, int stop_after = -1) {
    ReadResult result;
    result.stop_after = stop_after;
    const GifFrameSink sink{&result, keep_frame};
    result.status = gif_read_frames(memory_source(file), max_pixels, kind, sink, &result.diagnosis);
    return result;
}

// Each colour is distinct, so a wrong index shows up in RGBA too. With four entries the first
// index past the table is 4, the number the tests by index count on.
const Colours kFour = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}};

// RGBA of the four colours by index; 'T' for a transparent pixel.
Bytes rgba_of(const char* indices) {
    Bytes out;
    for (const char* c = indices; *c != '\0'; ++c) {
        if (*c == 'T') {
            // Transparent pixels are compared in their colour bytes as well, which the reader
            // promises to be zero: "1T" gives 255, 255, 255, 255, 0, 0, 0, 0.
            out.insert(out.end(), {0, 0, 0, 0});
        } else {
            const GifColorType& colour = kFour[static_cast<std::size_t>(*c - '0')];
            out.insert(out.end(), {colour.Red, colour.Green, colour.Blue, 255});
        }
    }
    return out;
}

// The caller names the index that 'T' stands for, as it depends on the file: 4 where the reader
// adds an entry past kFour, 0 where the frames themselves mark index 0.
Bytes indices_of(const char* indices, unsigned char transparent) {
    Bytes out;
    for (const char* c = indices; *c != '\0'; ++c) {
        out.push_back(*c == 'T' ? transparent : static_cast<unsigned char>(*c - '0'));
    }
    return out;
}

// Three frames on a 4 x 2 screen: a whole one of colour 1, a 2 x 1 one of
// colour 2 in the top left corner with the disposal under test, and a
// pixel of colour 3 in the bottom right corner, which shows what the second
// left behind.
GifPlan three_frames(int disposal) {
    // The nullopt leaves the loop count out of the file. Screen and frames together come to 4 * 2
    // * 3 = 24 pixels, which the budget test relies on.
    GifPlan plan{4, 2, kFour, std::nullopt, {}};
    // The three delays differ, so that a delay handed over with the wrong frame is noticed.
    plan.frames.push_back(frame_plan(0, 0, 4, 2, Bytes(8, 1), NO_TRANSPARENT_COLOR, DISPOSE_DO_NOT, 10));
    plan.frames.push_back(frame_plan(0, 0, 2, 1, Bytes(2, 2), NO_TRANSPARENT_COLOR, disposal, 20));
    plan.frames.push_back(frame_plan(3, 1, 1, 1, Bytes(1, 3), NO_TRANSPARENT_COLOR, DISPOSE_DO_NOT, 30));
    return plan;
}

// Disposal is applied after a frame has been handed over, so the second frame looks the same in
// each case and only the third tells the methods apart.
TEST(GifReader, DisposalMethodsComposeTheScreenInBothKinds) {
    struct Case {
        const char* name;
        int disposal;
        const char* third;  // the third frame as shown, row by row
    };
    // The strings hold the top row and then the bottom one. The second frame paints the first two
    // pixels and the third the last: cleared, the pair reads "TT", restored it reads "11", and
    // kept it reads "22". The method 5 stands for the values 4 to 7, which are taken as none.
    const Case cases[] = {
        {"no disposal given stays", DISPOSAL_UNSPECIFIED, "22111113"},
        {"none stays", DISPOSE_DO_NOT, "22111113"},
        {"background clears to transparent", DISPOSE_BACKGROUND, "TT111113"},
        {"previous restores what was under it", DISPOSE_PREVIOUS, "11111113"},
        {"an unknown method stays", 5, "22111113"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = encode(three_frames(c.disposal));
        const ReadResult rgba = read(file, RowPixels::rgba);
        ASSERT_EQ(rgba.status, Status::ok);
        ASSERT_EQ(rgba.frames.size(), 3u);
        EXPECT_EQ(rgba.frames[0].pixels, rgba_of("11111111"));
        EXPECT_EQ(rgba.frames[1].pixels, rgba_of("22111111"));
        EXPECT_EQ(rgba.frames[2].pixels, rgba_of(c.third));
        EXPECT_EQ(rgba.frames[1].frame.delay_cs, 20u);

        // No frame marks a transparent index: the screen's transparent
        // pixels take the index past the table, added with alpha 0.
        const ReadResult indices = read(file, RowPixels::indices);
        ASSERT_EQ(indices.status, Status::ok);
        ASSERT_EQ(indices.frames.size(), 3u);
        EXPECT_EQ(indices.frames[2].pixels, indices_of(c.third, 4));
        // The added entry is there in each case, even where the third frame shows no transparent
        // pixel: the palette is settled by the survey, before the pixels are known.
        ASSERT_EQ(indices.frames[2].palette.size(), 5u);
        EXPECT_EQ(indices.frames[2].palette[2].r, 255);
        EXPECT_EQ(indices.frames[2].palette[2].alpha, 255);
        EXPECT_EQ(indices.frames[2].palette[4].alpha, 0);
    }
}

// The first frame's index 0 falls on an empty screen and leaves a hole, "1T11". In the second, {0,
// 2, 0, 3}, the zeros keep the 1s under them, the 2 fills the hole and the 3 replaces the last
// pixel, hence "1213".
TEST(GifReader, TransparentIndexLeavesTheScreenUnderIt) {
    GifPlan plan{4, 1, kFour, std::nullopt, {}};
    plan.frames.push_back(frame_plan(0, 0, 4, 1, {1, 0, 1, 1}, 0, DISPOSE_DO_NOT));
    plan.frames.push_back(frame_plan(0, 0, 4, 1, {0, 2, 0, 3}, 0, DISPOSE_DO_NOT));
    const Bytes file = encode(plan);
    const ReadResult rgba = read(file, RowPixels::rgba);
    ASSERT_EQ(rgba.status, Status::ok);
    ASSERT_EQ(rgba.frames.size(), 2u);
    EXPECT_EQ(rgba.frames[0].pixels, rgba_of("1T11"));
    EXPECT_EQ(rgba.frames[1].pixels, rgba_of("1213"));

    const ReadResult indices = read(file, RowPixels::indices);
    ASSERT_EQ(indices.status, Status::ok);
    EXPECT_EQ(indices.frames[0].pixels, indices_of("1T11", 0));
    // Four entries and not five: the marked index 0 serves for the screen's transparent pixels as
    // well, so nothing is added.
    ASSERT_EQ(indices.frames[0].palette.size(), 4u);
    EXPECT_EQ(indices.frames[0].palette[0].alpha, 0);
    EXPECT_EQ(indices.frames[0].palette[1].alpha, 255);
}

TEST(GifReader, LocalColourTablesGoByColourUnlessTheyRepeatTheGlobalOne) {
    const Colours other = {{10, 20, 30}, {40, 50, 60}};
    GifPlan plan{2, 1, kFour, std::nullopt, {}};
    plan.frames.push_back(frame_plan(0, 0, 2, 1, {1, 2}));
    // Covers the right pixel only, so the expected row holds a colour from each table: white from
    // the global one, then entry 1 of the local one.
    plan.frames.push_back(frame_plan(1, 0, 1, 1, {1}, NO_TRANSPARENT_COLOR, DISPOSE_DO_NOT, 0, other));
    const Bytes file = encode(plan);
    const ReadResult rgba = read(file, RowPixels::rgba);
    ASSERT_EQ(rgba.status, Status::ok);
    ASSERT_EQ(rgba.frames.size(), 2u);
    EXPECT_EQ(rgba.frames[1].pixels, (Bytes{255, 255, 255, 255, 40, 50, 60, 255}));
    // Reading by colour succeeds and still carries the reason against indices, which is a finding
    // here and not a failure. The value 1 is the second frame, counted from 0.
    EXPECT_EQ(rgba.animation.not_by_index.fact, Fact::gif_palettes_differ);
    EXPECT_EQ(rgba.animation.not_by_index.values[0], 1);

    const ReadResult indices = read(file, RowPixels::indices);
    EXPECT_EQ(indices.status, Status::bad_depth);
    EXPECT_EQ(indices.diagnosis.fact, Fact::gif_palettes_differ);
    // The refusal comes from the survey, so the sink has not been called even for the first frame,
    // which uses the global table.
    EXPECT_TRUE(indices.frames.empty());

    // A file of local tables alone, all of the same colours, goes by index.
    GifPlan same{2, 1, {}, std::nullopt, {}};
    // The empty global table is no hindrance, as each frame brings its own. The second frame then
    // paints index 0 over the 1 of {1, 0}, which gives {0, 0}.
    same.frames.push_back(frame_plan(0, 0, 2, 1, {1, 0}, NO_TRANSPARENT_COLOR, DISPOSE_DO_NOT, 0, other));
    same.frames.push_back(frame_plan(0, 0, 1, 1, {0}, NO_TRANSPARENT_COLOR, DISPOSE_DO_NOT, 0, other));
    const ReadResult by_index = read(encode(same), RowPixels::indices);
    ASSERT_EQ(by_index.status, Status::ok);
    ASSERT_EQ(by_index.frames.size(), 2u);
    EXPECT_EQ(by_index.frames[1].pixels, (Bytes{0, 0}));
    EXPECT_EQ(by_index.frames[1].palette[1].g, 50);
}

// Index 0 would have to be transparent for the first frame and opaque black for the second, which
// one palette cannot say. Neither frame uses index 0 in its pixels: the marks alone decide, since
// the survey decodes none.
TEST(GifReader, TransparencyThatDiffersBetweenFramesGoesByColour) {
    GifPlan plan{1, 1, kFour, std::nullopt, {}};
    plan.frames.push_back(frame_plan(0, 0, 1, 1, {1}, 0));
    plan.frames.push_back(frame_plan(0, 0, 1, 1, {1}, NO_TRANSPARENT_COLOR));
    const ReadResult result = read(encode(plan), RowPixels::indices);
    EXPECT_EQ(result.status, Status::bad_depth);
    EXPECT_EQ(result.diagnosis.fact, Fact::gif_transparency_differs);
    EXPECT_EQ(result.diagnosis.values[0], 1);
}

// An index is one byte, 0 to 255, so a table of 256 entries leaves no value for the screen's
// transparent pixels. That holds even here, where the frame covers the whole screen.
TEST(GifReader, AFullTableWithoutTransparentIndexGoesByColour) {
    Colours full(256, GifColorType{7, 7, 7});
    GifPlan plan{1, 1, full, std::nullopt, {}};
    plan.frames.push_back(frame_plan(0, 0, 1, 1, {255}));
    const Bytes file = encode(plan);
    EXPECT_EQ(read(file, RowPixels::indices).diagnosis.fact, Fact::gif_no_transparent_index);
    const ReadResult rgba = read(file, RowPixels::rgba);
    ASSERT_EQ(rgba.status, Status::ok);
    EXPECT_EQ(rgba.frames[0].pixels, (Bytes{7, 7, 7, 255}));

    // With a marked index the same table goes by index: entry 3 becomes the transparent one and
    // the palette stays at 256 entries.
    plan.frames[0].transparent = 3;
    const ReadResult indices = read(encode(plan), RowPixels::indices);
    ASSERT_EQ(indices.status, Status::ok);
    EXPECT_EQ(indices.frames[0].palette.size(), 256u);
    EXPECT_EQ(indices.frames[0].palette[3].alpha, 0);
}

// The table ends at index 3 but the frame marks 6, so the palette is lengthened to 7 entries. The
// missing entries 4 and 5 are opaque, and 6 alone has alpha 0. The uncovered left pixel takes the
// marked 6, not the 4 that an unmarked file would get.
TEST(GifReader, ATransparentIndexPastTheTableExtendsThePalette) {
    GifPlan plan{2, 1, kFour, std::nullopt, {}};
    plan.frames.push_back(frame_plan(1, 0, 1, 1, {2}, 6));
    const ReadResult result = read(encode(plan), RowPixels::indices);
    ASSERT_EQ(result.status, Status::ok);
    EXPECT_EQ(result.frames[0].pixels, (Bytes{6, 2}));
    ASSERT_EQ(result.frames[0].palette.size(), 7u);
    EXPECT_EQ(result.frames[0].palette[5].alpha, 255);
    EXPECT_EQ(result.frames[0].palette[6].alpha, 0);
}

// A frame of no pixels, which giflib's encoder does not write: a clear code
// and the end code at the least code size.
void append_empty_frame(Bytes* file, int width, int height) {
    // Width and height are written into their low bytes with the high bytes zero, so only sides up
    // to 255 can be given.
    const unsigned char frame[] = {0x2C, 0, 0, 0, 0,
                                   static_cast<unsigned char>(width), 0, static_cast<unsigned char>(height), 0,
                                   0, 2, 1, 0x2C, 0};
    // Goes in before the last byte, the trailer; behind it the frame would lie past the end of the
    // GIF. The file must therefore be complete when it is passed in.
    file->insert(file->end() - 1, frame, frame + sizeof frame);
}

TEST(GifReader, AFrameOfNoPixelsShowsTheScreenAsItIs) {
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        Bytes file = encode(three_frames(DISPOSE_DO_NOT));
        // Gives 0 x 1 and then 1 x 0, so each side is the empty one once. The frame still counts
        // as the fourth and shows what the third left.
        append_empty_frame(&file, side, 1 - side);
        const ReadResult result = read(file, RowPixels::rgba);
        ASSERT_EQ(result.status, Status::ok);
        ASSERT_EQ(result.frames.size(), 4u);
        EXPECT_EQ(result.frames[3].pixels, rgba_of("22111113"));
    }
}

TEST(GifReader, InterlacedRowsLandInPlace) {
    Colours sixteen;
    for (int i = 0; i < 16; ++i) sixteen.push_back(GifColorType{static_cast<GifByteType>(i), 0, 0});
    // Interlaced rows come in four passes: from row 0 by 8, from 4 by 8, from 2 by 4 and from 1 by
    // 2. Small heights leave passes empty: with 3 rows the second pass has none, 5 is the first
    // height to fill all four, and 9 the first to give the first pass a second row.
    for (const int height : {1, 2, 3, 4, 5, 7, 8, 9, 12, 16}) {
        SCOPED_TRACE(height);
        GifPlan plan{2, height, sixteen, std::nullopt, {}};
        FramePlan frame = frame_plan(0, 0, 2, height);
        // The first pixel of each row is the row's own number, so a row put in the wrong place is
        // seen. Sixteen colours allow rows 0 to 15, and a greater height would need a larger
        // table.
        for (int y = 0; y < height; ++y) frame.pixels.insert(frame.pixels.end(), {static_cast<unsigned char>(y), 15});
        frame.interlaced = true;
        plan.frames.push_back(frame);
        const ReadResult result = read(encode(plan), RowPixels::indices);
        ASSERT_EQ(result.status, Status::ok);
        EXPECT_EQ(result.frames[0].pixels, frame.pixels);
    }
}

TEST(GifReader, LoopCountAndDelaysAsStored) {
    struct Case {
        std::optional<int> loops;
        std::int32_t expected;
    };
    // A missing extension (-1) must stay distinct from a stored 0, which means for ever. 65535 is
    // the most that the two bytes of the count hold, and must not turn negative.
    for (const Case& c : {Case{std::nullopt, -1}, Case{0, 0}, Case{3, 3}, Case{65535, 65535}}) {
        GifPlan plan{1, 1, kFour, c.loops, {}};
        plan.frames.push_back(frame_plan(0, 0, 1, 1, {1}, NO_TRANSPARENT_COLOR, DISPOSE_DO_NOT, 0));
        plan.frames.push_back(frame_plan(0, 0, 1, 1, {2}, NO_TRANSPARENT_COLOR, DISPOSE_DO_NOT, 1));
        plan.frames.push_back(frame_plan(0, 0, 1, 1, {3}, NO_TRANSPARENT_COLOR, DISPOSE_DO_NOT, 6553));
        const Bytes file = encode(plan);
        GifAnimation animation;
        Diagnosis diagnosis;
        // The survey is called on its own to show that it finds loop count and frame count without
        // a sink; read surveys the file again.
        ASSERT_EQ(gif_survey(memory_source(file), LIMITS.pixels, &animation, &diagnosis), Status::ok);
        EXPECT_EQ(animation.loop_count, c.expected);
        EXPECT_EQ(animation.frame_count, 3u);
        const ReadResult result = read(file, RowPixels::rgba);
        ASSERT_EQ(result.frames.size(), 3u);
        EXPECT_EQ(result.frames[0].frame.delay_cs, 0u);
        EXPECT_EQ(result.frames[1].frame.delay_cs, 1u);
        EXPECT_EQ(result.frames[2].frame.delay_cs, 6553u);
    }
}

TEST(GifReader, FramesPastTheScreenAreClipped) {
    GifPlan plan{2, 2, kFour, std::nullopt, {}};
    // Of the 3 x 2 frame at (1, 1) only its first pixel lies on the 2 x 2 screen. It is the only 2
    // among 3s, so a clip that starts at the wrong column or row shows.
    plan.frames.push_back(frame_plan(1, 1, 3, 2, {2, 3, 3, 3, 3, 3}));
    plan.frames.push_back(frame_plan(5, 0, 1, 1, {1}));  // wholly outside
    const ReadResult result = read(encode(plan), RowPixels::rgba);
    ASSERT_EQ(result.status, Status::ok);
    ASSERT_EQ(result.frames.size(), 2u);
    EXPECT_EQ(result.frames[0].pixels, rgba_of("TTT2"));
    EXPECT_EQ(result.frames[1].pixels, rgba_of("TTT2"));

    // A screen of no pixels shows none of its frames, whatever they hold.
    GifPlan none{0, 0, kFour, std::nullopt, {}};
    // The two disposals make the reader save and clear a screen that has no bytes. Both frames are
    // still handed over, each with empty pixels.
    none.frames.push_back(frame_plan(0, 0, 2, 1, {1, 2}, NO_TRANSPARENT_COLOR, DISPOSE_PREVIOUS));
    none.frames.push_back(frame_plan(0, 0, 1, 1, {3}, NO_TRANSPARENT_COLOR, DISPOSE_BACKGROUND));
    const ReadResult empty = read(encode(none), RowPixels::indices);
    ASSERT_EQ(empty.status, Status::ok);
    ASSERT_EQ(empty.frames.size(), 2u);
    EXPECT_TRUE(empty.frames[1].pixels.empty());
}

// The second frame is refused by the sink. Its status must come back unchanged, not as one of the
// reader's own, and the third frame is not delivered.
TEST(GifReader, SinkStatusStopsTheReading) {
    const ReadResult result = read(encode(three_frames(DISPOSE_DO_NOT)), RowPixels::rgba, LIMITS.pixels, 1);
    EXPECT_EQ(result.status, Status::cannot_write);
    EXPECT_EQ(result.frames.size(), 1u);
}

TEST(GifReader, Recognise) {
    const unsigned char gif89[] = "GIF89a";
    const unsigned char gif87[] = "GIF87a";
    const unsigned char other[] = "GIF90a";
    EXPECT_TRUE(gif_recognise(gif89, 6));
    EXPECT_TRUE(gif_recognise(gif87, 6));
    EXPECT_FALSE(gif_recognise(other, 6));
    // All six bytes are in the array, but the count says five: a short start of a file is not
    // recognised, however well it matches.
    EXPECT_FALSE(gif_recognise(gif89, 5));
}

// The descriptor of the only frame of a file without extensions sits after
// the header, the screen and a global table of four colours.
constexpr std::size_t kFirstDescriptor = 6 + 7 + 3 * 4;

Bytes one_frame_without_control() {
    GifPlan plan{2, 2, kFour, std::nullopt, {}};
    plan.frames.push_back(frame_plan(0, 0, 2, 2, {0, 1, 2, 3}));
    // Without the control extension the descriptor follows directly on the colour table, at byte 6
    // + 7 + 12 = 25, where kFirstDescriptor expects it.
    plan.frames[0].control = false;
    return encode(plan);
}

TEST(GifReader, DamagedAndCutFilesAreRefused) {
    const Bytes good = one_frame_without_control();
    // Guards the offsets used below: 0x2C opens an image descriptor. If the builder wrote anything
    // before it, the edits would land in the wrong bytes.
    ASSERT_EQ(good[kFirstDescriptor], 0x2C);
    // The undamaged file must read well, or the refusals below would prove nothing about the
    // damage.
    ASSERT_EQ(read(good, RowPixels::indices).status, Status::ok);

    Bytes huge = good;  // a frame of 4000 x 4000 pixels in a few bytes
    // Bytes 5 to 8 of the descriptor are width and height, low byte first: 0xA0 + 0x0F * 256 = 160
    // + 3840 = 4000.
    huge[kFirstDescriptor + 5] = 0xA0;
    huge[kFirstDescriptor + 6] = 0x0F;
    huge[kFirstDescriptor + 7] = 0xA0;
    huge[kFirstDescriptor + 8] = 0x0F;
    Bytes no_table = good;  // the screen's table flag cleared, its table gone
    no_table[10] &= 0x7F;
    // Bytes 13 to 24 are the four colours of three bytes each. Left in place with the flag
    // cleared, they would be taken for the next block of the file, and the refusal would have
    // another cause.
    no_table.erase(no_table.begin() + 13, no_table.begin() + 25);
    Bytes not_gif = good;
    not_gif[0] = 'J';
    // Keeps the signature and four of the seven bytes of the screen descriptor.
    const Bytes header_only(good.begin(), good.begin() + 10);
    const Bytes cut_in_data(good.begin(), good.end() - 4);
    const Bytes no_trailer(good.begin(), good.end() - 1);
    Bytes no_frames(good.begin(), good.begin() + kFirstDescriptor);
    // The trailer makes this a complete file, so the refusal is for its lack of frames and not for
    // ending early.
    no_frames.push_back(0x3B);

    struct Case {
        const char* name;
        // A reference, so the edited files must outlive the table. The empty Bytes{} in the last
        // row does too: bound in a braced aggregate, a temporary lives as long as the array.
        const Bytes& file;
        Status status;
        Fact fact;
    };
    const Case cases[] = {
        {"not a GIF", not_gif, Status::cannot_read, Fact::gif_unreadable},
        {"cut in the screen", header_only, Status::cannot_read, Fact::gif_unreadable},
        {"cut in the data", cut_in_data, Status::cannot_read, Fact::gif_unreadable},
        {"no trailer", no_trailer, Status::cannot_read, Fact::gif_unreadable},
        {"no frames", no_frames, Status::cannot_read, Fact::gif_no_frames},
        {"no colour table", no_table, Status::cannot_read, Fact::gif_no_colour_table},
        {"data short for its pixels", huge, Status::cannot_read, Fact::gif_frame_data_short},
        {"empty", Bytes{}, Status::cannot_read, Fact::gif_unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The survey finds these faults before it matters how pixels are wanted, so both kinds
        // give the same status and reason, and no frame.
        for (const RowPixels kind : {RowPixels::indices, RowPixels::rgba}) {
            const ReadResult result = read(c.file, kind);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.diagnosis.fact, c.fact);
            EXPECT_TRUE(result.frames.empty());
        }
    }
    const ReadResult cut = read(cut_in_data, RowPixels::rgba);
    EXPECT_STREQ(cut.diagnosis.text, "the file ends early");
    // 4000 * 4000 pixels, as the edited descriptor claims. LIMITS.pixels has to allow that many,
    // or the file could be refused for its size instead.
    EXPECT_EQ(read(huge, RowPixels::rgba).diagnosis.values[2], 16000000);
}

// Every cut of a file is refused with its reason, and every byte changed
// gives frames or a refusal with one, never anything the sanitizers see.
TEST(GifReader, EveryCutAndEveryChangedByteEndsWithAReason) {
    GifPlan plan = three_frames(DISPOSE_PREVIOUS);
    plan.loops = 0;
    plan.frames[0].interlaced = true;
    // The local table has two colours only, so the frame's pixel, 3 until now, is set to 1 to stay
    // within it.
    plan.frames[2].local = {{1, 2, 3}, {4, 5, 6}};
    plan.frames[2].pixels = {1};
    const Bytes file = encode(plan);
    // Runs from the empty file to the one that lacks just its trailer; the whole file is left out,
    // as it would be read.
    for (std::size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        const ReadResult result = read(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size)),
                                       RowPixels::rgba);
        EXPECT_EQ(result.status, Status::cannot_read);
        EXPECT_NE(result.diagnosis.fact, Fact::none);
        EXPECT_TRUE(result.frames.empty());
    }
    for (std::size_t at = 0; at < file.size(); ++at) {
        // Changes the lowest bit, the highest bit and then the whole byte, to reach small shifts
        // in a value as well as flags and large sizes.
        for (const int flip : {0x01, 0x80, 0xFF}) {
            Bytes changed = file;
            changed[at] = static_cast<unsigned char>(changed[at] ^ flip);
            for (const RowPixels kind : {RowPixels::indices, RowPixels::rgba}) {
                // The budget of 1,048,576 pixels keeps the loop light: a changed size byte either
                // still gives a modest screen or ends in too_large.
                const ReadResult result = read(changed, kind, 1u << 20);
                // Many changes leave a valid GIF, a colour or a delay for instance, so success is
                // accepted without looking at the frames.
                if (result.status == Status::ok) continue;
                SCOPED_TRACE(at);
                // bad_depth is to be expected by index, since the third frame's local table
                // differs from the global one. Running out of memory is not accepted as an
                // outcome.
                EXPECT_TRUE(result.status == Status::cannot_read || result.status == Status::too_large ||
                            result.status == Status::bad_depth)
                    << result.status;
                EXPECT_NE(result.diagnosis.fact, Fact::none);
            }
        }
    }
}

TEST(GifReader, FramesAndPixelsAreCountedAgainstTheLimits) {
    const Bytes three = encode(three_frames(DISPOSE_DO_NOT));
    // The budget is inclusive: three frames of 4 * 2 pixels make exactly 24, and 23 is one too
    // few.
    EXPECT_EQ(read(three, RowPixels::rgba, 24).status, Status::ok);
    const ReadResult over = read(three, RowPixels::rgba, 23);
    EXPECT_EQ(over.status, Status::too_large);
    EXPECT_EQ(over.diagnosis.fact, Fact::animation_over_budget);
    EXPECT_EQ(over.diagnosis.values[2], 3);
    EXPECT_EQ(over.diagnosis.values[3], 23);
    EXPECT_TRUE(over.frames.empty());

    // A frame larger than its screen counts by its own pixels.
    GifPlan wide{2, 2, kFour, std::nullopt, {}};
    // The screen counts for only 2 * 2 pixels, well within 15, but the frame's own rectangle has
    // 16.
    wide.frames.push_back(frame_plan(0, 0, 4, 4, Bytes(16, 1)));
    const ReadResult frame = read(encode(wide), RowPixels::rgba, 15);
    EXPECT_EQ(frame.status, Status::too_large);
    EXPECT_EQ(frame.diagnosis.fact, Fact::gif_frame_too_large);

    GifPlan many{1, 1, kFour, std::nullopt, {}};
    // One frame past the limit, each of a single pixel on a screen of one pixel, so that the count
    // of frames is what stops the survey and not the pixels.
    many.frames.assign(LIMITS.animation_frames + 1, frame_plan(0, 0, 1, 1, {1}));
    for (FramePlan& f : many.frames) f.control = false;
    const Bytes file = encode(many);
    const ReadResult too_many = read(file, RowPixels::rgba);
    EXPECT_EQ(too_many.status, Status::too_large);
    EXPECT_EQ(too_many.diagnosis.fact, Fact::gif_too_many_frames);
    EXPECT_TRUE(too_many.frames.empty());
}

TEST(GifReader, AFileReadInPiecesGivesTheFramesOfItsBytes) {
    GifPlan plan = three_frames(DISPOSE_PREVIOUS);
    plan.loops = 2;
    plan.frames[0].interlaced = true;
    const Bytes bytes = encode(plan);
    const ScratchDir scratch;
    const std::string path = scratch.file("a.gif");
    {
        // The inner block closes the stream, and so flushes it, before the file is opened for
        // reading.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    PictureFile file;
    ASSERT_EQ(open_picture_file(path.c_str(), &file, nullptr, 0), Status::ok);
    // Makes sure that the source reads from the file. With its bytes in memory, the comparison
    // below would test the same path twice.
    ASSERT_EQ(file.source.memory, nullptr);
    for (const RowPixels kind : {RowPixels::indices, RowPixels::rgba}) {
        ReadResult from_file;
        const GifFrameSink sink{&from_file, keep_frame};
        ASSERT_EQ(gif_read_frames(file.source, LIMITS.pixels, kind, sink, &from_file.diagnosis), Status::ok);
        const ReadResult from_memory = read(bytes, kind);
        ASSERT_EQ(from_file.frames.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(from_file.frames[i].pixels, from_memory.frames[i].pixels);
        EXPECT_EQ(from_file.animation.loop_count, 2);
    }
}

// A file of many reads' worth: frames of noise (which LZW barely shrinks),
// one of them transparent in part, so that the reads of the survey and of
// the frames cross from one piece of the file into the next mid-block.
TEST(GifReader, ALargeFileReadInPiecesGivesTheFramesOfItsBytes) {
    const int side = 200;
    const std::size_t frames = 7;
    GifPlan plan{side, side, kFour, std::nullopt, {}};
    // A fixed seed gives the same file in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (std::size_t f = 0; f < frames; ++f) {
        Bytes pixels(static_cast<std::size_t>(side * side));
        for (unsigned char& p : pixels) {
            // The arithmetic is unsigned and wraps modulo 2^32, which is well defined; a signed
            // seed would overflow.
            seed = seed * 1103515245u + 12345u;
            // Taken from bit 16 up because the lowest bits of such a generator repeat after a few
            // steps, and LZW would shrink them. The mask keeps the index within kFour.
            p = static_cast<unsigned char>((seed >> 16) & 3u);
        }
        // Only the third frame marks a transparent index, so the frames differ in transparency and
        // the file can be read by colour only.
        plan.frames.push_back(frame_plan(0, 0, side, side, std::move(pixels), f == 2 ? 1 : NO_TRANSPARENT_COLOR));
    }
    const Bytes bytes = encode(plan);
    // Seven frames of 40,000 pixels at two bits of noise come to about 70,000 bytes, just over the
    // 65,536 asked for. Fewer frames or a smaller side would fail here instead of quietly testing
    // less.
    ASSERT_GT(bytes.size(), std::size_t{64} << 10);
    const ScratchDir scratch;
    const std::string path = scratch.file("noise.gif");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    PictureFile file;
    ASSERT_EQ(open_picture_file(path.c_str(), &file, nullptr, 0), Status::ok);
    ASSERT_EQ(file.source.memory, nullptr);
    ReadResult from_file;
    const GifFrameSink sink{&from_file, keep_frame};
    ASSERT_EQ(gif_read_frames(file.source, LIMITS.pixels, RowPixels::rgba, sink, &from_file.diagnosis), Status::ok);
    const ReadResult from_memory = read(bytes, RowPixels::rgba);
    ASSERT_EQ(from_memory.status, Status::ok);
    ASSERT_EQ(from_file.frames.size(), frames);
    for (std::size_t i = 0; i < frames; ++i) EXPECT_EQ(from_file.frames[i].pixels, from_memory.frames[i].pixels);
    // The transparent index of the third frame left the second's pixels.
    EXPECT_NE(from_file.frames[2].pixels, from_file.frames[1].pixels);
}

}  // namespace
