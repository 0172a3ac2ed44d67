// Animations through both programs: an Aseprite sprite or a GIF becomes one
// output per frame (or one C array of them) with its list, tags and
// durations; grix-view shows the frames back as one sheet, which converts
// to the bytes of the frames side by side; and what is refused before any
// file is written.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/aseprite_builder.h"
#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/scratch_dir.h"
#if defined(GRIX_HAVE_GIFLIB)
#include "support/gif_builder.h"
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

// Index 5 is the transparent one, 0 to 3 the greys.
constexpr std::uint8_t kTransparent = 5;
// Colours are 0xAARRGGBB: white, two greys and black, then red and green. The random frames never
// use entry 4, and entry 5 has a colour only because the palette needs one at the transparent
// index.
const std::vector<std::uint32_t> kPalette = {0xFFFFFFFF, 0xFFAAAAAA, 0xFF555555, 0xFF000000, 0xFFFF0000, 0xFF00FF00};

// Each frame holds width * height palette indices, row after row from the top.
struct Frames {
    int width = 0, height = 0;
    std::vector<Bytes> frames;
};

// About one pixel in five becomes transparent, and the rest are spread over the four greys. The
// generator belongs to the caller and moves on with each call, so a fixed seed gives the same
// frames on every run.
Frames random_frames(int width, int height, int count, std::mt19937* pick) {
    Frames f{width, height, {}};
    for (int i = 0; i < count; ++i) {
        Bytes pixels(static_cast<std::size_t>(width * height));
        for (auto& p : pixels) p = static_cast<std::uint8_t>((*pick)() % 5 == 0 ? kTransparent : (*pick)() % 4);
        f.frames.push_back(pixels);
    }
    return f;
}

// Durations and tags stay as the builder sets them; a test that needs its own fills them in
// afterwards.
aseprite_builder::IndexedAnimation aseprite_of(const Frames& f) {
    aseprite_builder::IndexedAnimation a;
    a.width = static_cast<std::uint32_t>(f.width);
    a.height = static_cast<std::uint32_t>(f.height);
    a.transparent = kTransparent;
    a.palette = kPalette;
    a.frames = f.frames;
    return a;
}

#if defined(GRIX_HAVE_GIFLIB)
// A negative loops leaves the plan's own setting alone, while 0 is passed on as a real loop count.
Bytes gif_of(const Frames& f, int loops = -1) {
    gif_builder::GifPlan plan;
    plan.width = f.width;
    plan.height = f.height;
    for (std::uint32_t c : kPalette) {
        // The narrowing casts keep the low eight bits of each shifted value, which drops the alpha
        // byte.
        plan.global.push_back(GifColorType{static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                                           static_cast<GifByteType>(c)});
    }
    if (loops >= 0) plan.loops = loops;
    for (std::size_t i = 0; i < f.frames.size(); ++i) {
        // Each frame is cleared before the next one is drawn. Otherwise its pixels would show
        // through the transparent ones of the next frame, and the frames read back would differ
        // from f. The delay of frame i is i + 1 hundredths of a second, so the frames can be told
        // apart by their durations.
        plan.frames.push_back(gif_builder::frame_plan(0, 0, f.width, f.height, f.frames[i], kTransparent,
                                                      DISPOSE_BACKGROUND, static_cast<int>(i + 1)));
    }
    return gif_builder::encode(plan);
}
#endif

// The frames side by side, the transparent index as 4, as a picture.
TestBmp strip_of(const Frames& f) {
    TestBmp bmp;
    bmp.bit_count = 8;
    bmp.width = f.width * static_cast<int>(f.frames.size());
    bmp.height = f.height;
    bmp.indices.assign(static_cast<std::size_t>(bmp.width * bmp.height), 4);
    for (std::size_t k = 0; k < f.frames.size(); ++k) {
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                const std::uint8_t p = f.frames[k][static_cast<std::size_t>(y * f.width + x)];
                // Frame k starts k * f.width columns in. For three frames 8 wide the strip is 24
                // wide, and the pixel at x 3, y 1 of frame 2 lands at 1 * 24 + 2 * 8 + 3 = 43.
                bmp.indices[static_cast<std::size_t>(y * bmp.width + static_cast<int>(k) * f.width + x)] =
                    p == kTransparent ? 4 : p;
            }
        }
    }
    return bmp;
}

// option and extension belong to the conversion frame by frame, and width and height are a frame
// size that the mode accepts.
struct Mode {
    const char* option;
    const char* extension;
    int width, height;
    const char* whole;  // the mode that converts the strip back: a strip of icons is no icon
    const char* whole_extension;
};

// Three icons side by side make a picture of 96x32, which is why the -i row converts its strip
// with -2 and expects a .pgd.
constexpr Mode kModes[] = {
    {"-1", ".pgd", 8, 4, "-1", ".pgd"},  {"-2", ".pgd", 4, 6, "-2", ".pgd"},   {"-m", ".pgd", 12, 5, "-m", ".pgd"},
    {"-i", ".pid", 32, 32, "-2", ".pgd"}, {"-s", ".psp", 16, 12, "-s", ".psp"},
};

// The C locale keeps the viewer's messages the same on every machine. Only the start of the
// process is checked here; callers judge the exit status themselves.
ProcessResult run_view(const ScratchDir& scratch, const std::vector<std::string>& args) {
    ProcessResult r = run_process(GRIX_VIEW_BINARY, args, scratch.path.string(), {{"LC_ALL", "C"}});
    EXPECT_TRUE(r.started);
    return r;
}

// Each input format, mode and output kind goes the long way round: grix cuts the animation into
// frames, grix-view lays them out in back.bmp, and grix converts that picture again. The result
// must equal the conversion of alone.bmp, which is drawn straight from the frames in memory. A
// frame lost, swapped or shifted on the way changes the bytes.
TEST(Animations, FramesComeBackThroughTheViewerAsTheFramesSideBySide) {
    struct Format {
        const char* name;
        Bytes (*make)(const Frames&);
    };
    const Format formats[] = {
        {"hero.aseprite", [](const Frames& f) { return aseprite_builder::build(aseprite_of(f)); }},
#if defined(GRIX_HAVE_GIFLIB)
        {"hero.gif", [](const Frames& f) { return gif_of(f); }},
#endif
    };
    unsigned round = 0;
    for (const Format& format : formats) {
        for (const Mode& mode : kModes) {
            for (const bool source : {false, true}) {
                // round grows before it is added, so the seeds run from 2030 upwards and each
                // combination has its own frames that a rerun repeats.
                std::mt19937 pick(2029u + ++round);
                ScratchDir scratch;
                const Frames f = random_frames(mode.width, mode.height, 3, &pick);
                const std::string what = std::string(format.name) + " " + mode.option + (source ? " C" : " binary");
                ASSERT_TRUE(write_file(scratch.file(format.name), format.make(f))) << what;
                std::vector<std::string> cut = {mode.option, "-q"};
                if (source) cut.push_back("-d");
                cut.push_back(format.name);
                ProcessResult r = run_grix(scratch.path, cut);
                ASSERT_EQ(status_of(r), Status::ok) << what << r.out << r.err;

                std::vector<std::string> view = {"-o", "back.bmp"};
                // Only a sprite needs its width from the command line. Wrapping the literal in
                // std::string compares the characters; comparing two const char* would compare
                // addresses.
                if (mode.extension == std::string(".psp")) view.insert(view.begin(), {"-w", std::to_string(mode.width)});
                // With -d the frames sit together in hero.c. Without it they are separate numbered
                // files, which the pattern hero_* picks out.
                view.push_back(source ? "hero.c" : std::string("hero_*") + mode.extension);
                r = run_view(scratch, view);
                ASSERT_EQ(status_of(r), Status::ok) << what << r.err;

                ASSERT_TRUE(write_file(scratch.file("alone.bmp"), make_bmp(strip_of(f))));
                for (const char* picture : {"back.bmp", "alone.bmp"}) {
                    // Both pictures go through the same mode, so whatever that mode does to
                    // transparent pixels happens to both alike.
                    r = run_grix(scratch.path, {mode.whole, "-q", picture});
                    ASSERT_EQ(status_of(r), Status::ok) << what << r.out << r.err;
                }
                const std::string back = text_of(read_file(scratch.file(std::string("back") + mode.whole_extension)));
                // Two empty outputs would compare equal and let the next check pass without
                // showing anything.
                ASSERT_FALSE(back.empty()) << what;
                EXPECT_EQ(back, text_of(read_file(scratch.file(std::string("alone") + mode.whole_extension)))) << what;
            }
        }
    }
}

// The input lies in a subfolder, so this also checks that the frames and their list land beside
// it. The 24 bytes of a frame are three bits for each of its 64 pixels, and the list's grid line
// gives three columns, one row and frames of 8x8.
TEST(Animations, BinaryFramesAreNumberedAndListed) {
    std::mt19937 pick(3);
    TempFolder dir;
    const Frames f = random_frames(8, 8, 3, &pick);
    lay_out(dir.path, {bytes_file("art/hero.aseprite", text_of(aseprite_builder::build(aseprite_of(f))))});
    // Taken after the input is laid out, so that expect_files sees only what the run itself adds.
    const auto before = snapshot(dir.path);
    const ProcessResult r = run_grix(dir.path, {"-s", "art/hero.aseprite"});
    ASSERT_EQ(status_of(r), Status::ok) << r.err;
    expect_files(dir.path, before,
                 {wrote("art/hero_00.psp", 24), wrote("art/hero_01.psp", 24), wrote("art/hero_02.psp", 24),
                  wrote("art/hero.psp.frames", -1, "grid 3 1 8 8\n")});
    expect_stderr(r.err);
}

// The defines of the tags and the table of durations, as a game's code
// reads them; a GIF gives its delays in milliseconds and its loop count.
TEST(Animations, TheHeaderGivesTagsDurationsAndLoops) {
    // Four frames of 8x2, each filled with a single grey.
    aseprite_builder::IndexedAnimation a = aseprite_of({8, 2, {Bytes(16, 0), Bytes(16, 1), Bytes(16, 2), Bytes(16, 3)}});
    a.durations = {100, 150, 0, 65535};
    // A tag holds its first and last frame, direction, repeat count and name. Run-2 covers frames
    // 1 to 3, so its count is 3 - 1 + 1 = 3. The last name has no ASCII letter or digit to build a
    // define from, so its position among the tags, 2, stands in for it.
    a.tags = {{0, 1, 0, 0, "walk cycle"}, {1, 3, 2, 4, "Run-2"}, {3, 3, 3, 0, "\xE8\xB5\xB0"}};
    TempFolder dir;
    lay_out(dir.path, {bytes_file("hero.aseprite", text_of(aseprite_builder::build(a)))});
    ProcessResult r = run_grix(dir.path, {"-s", "-d", "--header", "hero.aseprite"});
    ASSERT_EQ(status_of(r), Status::ok) << r.err;
    const std::string header = text_of(read_file((dir.path / "hero.h").string()));
    // The block is searched for as one string, which fixes the order of the defines and their CRLF
    // line ends as well. Names are put in capitals with spaces and hyphens as underscores, and a
    // repeat of 0 writes no REPEAT line.
    const std::string defines =
        "#define HERO_COLUMNS 4\r\n"
        "#define HERO_ROWS 1\r\n"
        "#define HERO_TAG_WALK_CYCLE_FIRST 0\r\n"
        "#define HERO_TAG_WALK_CYCLE_COUNT 2\r\n"
        "#define HERO_TAG_WALK_CYCLE_DIRECTION 0 /* forward */\r\n"
        "#define HERO_TAG_RUN_2_FIRST 1\r\n"
        "#define HERO_TAG_RUN_2_COUNT 3\r\n"
        "#define HERO_TAG_RUN_2_DIRECTION 2 /* ping-pong */\r\n"
        "#define HERO_TAG_RUN_2_REPEAT 4\r\n"
        "#define HERO_TAG_2_FIRST 3\r\n"
        "#define HERO_TAG_2_COUNT 1\r\n"
        "#define HERO_TAG_2_DIRECTION 3 /* ping-pong reverse */\r\n";
    EXPECT_NE(header.find(defines), std::string::npos) << header;
    // The size is that of the whole row: four frames of 8 make a width of 32.
    EXPECT_NE(header.find("#define HERO_WIDTH 32\r\n#define HERO_HEIGHT 2\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("extern const unsigned long hero_durations[HERO_FRAME_COUNT];\r\n"), std::string::npos)
        << header;
    EXPECT_EQ(header.find("LOOP_COUNT"), std::string::npos);
    const std::string source = text_of(read_file((dir.path / "hero.c").string()));
    // A frame of no duration of its own shows for the sprite's speed.
    EXPECT_NE(source.find("const unsigned long hero_durations[4] = {\r\n\t100, 150, 100, 65535\r\n};\r\n"),
              std::string::npos)
        << source;

#if defined(GRIX_HAVE_GIFLIB)
    std::mt19937 pick(4);
    lay_out(dir.path, {bytes_file("loop.gif", text_of(gif_of(random_frames(8, 2, 2, &pick), 0)))});
    r = run_grix(dir.path, {"-s", "-d", "--header", "loop.gif"});
    ASSERT_EQ(status_of(r), Status::ok) << r.err;
    // The first LOOP in the name comes from the file name loop.gif. Frame delays of 1 and 2
    // hundredths of a second must appear in the table as 10 and 20 milliseconds.
    EXPECT_NE(text_of(read_file((dir.path / "loop.h").string())).find("#define LOOP_LOOP_COUNT 0\r\n"),
              std::string::npos);
    EXPECT_NE(text_of(read_file((dir.path / "loop.c").string())).find("loop_durations[2] = {\r\n\t10, 20\r\n};"),
              std::string::npos);
#endif
}

// With --skip-empty a tag counts the frames the array keeps.
TEST(Animations, ATagCountsTheFramesTheArrayKeeps) {
    // The second frame is wholly transparent, so it is the one that --skip-empty drops.
    aseprite_builder::IndexedAnimation a =
        aseprite_of({8, 1, {Bytes(8, 1), Bytes(8, kTransparent), Bytes(8, 2), Bytes(8, 3)}});
    // The tag covers source frames 1 to 3. Frame 1 is dropped, frames 2 and 3 move to places 1 and
    // 2 of the array, and so the tag has first 1 and count 2.
    a.tags = {{1, 3, 0, 0, "b"}};
    TempFolder dir;
    lay_out(dir.path, {bytes_file("hero.aseprite", text_of(aseprite_builder::build(a)))});
    const ProcessResult r = run_grix(dir.path, {"-s", "-d", "--header", "--skip-empty", "-q", "hero.aseprite"});
    ASSERT_EQ(status_of(r), Status::ok) << r.err;
    const std::string header = text_of(read_file((dir.path / "hero.h").string()));
    EXPECT_NE(header.find("#define HERO_TAG_B_FIRST 1\r\n#define HERO_TAG_B_COUNT 2\r\n"), std::string::npos)
        << header;
    const std::string source = text_of(read_file((dir.path / "hero.c").string()));
    // The cells table keeps the source number of each kept frame, with a gap where frame 1 was;
    // the durations must shrink to three entries with it.
    EXPECT_NE(source.find("hero_cells[3] = {\r\n\t0, 2, 3\r\n};"), std::string::npos) << source;
    EXPECT_NE(source.find("hero_durations[3] = {\r\n\t100, 100, 100\r\n};"), std::string::npos) << source;
}

TEST(Animations, RefusedBeforeAnyFileIsWritten) {
    std::mt19937 pick(5);
    const Frames f = random_frames(8, 8, 2, &pick);
    // Walk and walk! differ as names but give the same word once put in capitals and stripped of
    // the mark, so their defines would collide.
    aseprite_builder::IndexedAnimation clash = aseprite_of(f);
    clash.tags = {{0, 0, 0, 0, "Walk"}, {1, 1, 0, 0, "walk!"}};
    // An empty line means that only the status and the files are checked, not the text on standard
    // error.
    struct Case {
        const char* name;
        std::vector<Entry> files;
        std::vector<std::string> args;
        Status status;
        std::string line;
    };
    const std::string hero = text_of(aseprite_builder::build(aseprite_of(f)));
    // In the last case the second frame of h.aseprite would be written to h_01.psp, which the
    // pattern h*.* also takes as an input. Not even h_00.psp may appear, although nothing stands
    // in its way.
    const Case cases[] = {
        {"two tags of one word", {bytes_file("hero.aseprite", text_of(aseprite_builder::build(clash)))},
         {"-s", "-d", "--header", "hero.aseprite"}, Status::bad_option,
         "hero.aseprite: the tags Walk and walk! both give the word WALK in the header's defines; rename one of "
         "them\n"},
        {"--sheet on an animation", {bytes_file("hero.aseprite", hero)}, {"-s", "--sheet=8x8", "hero.aseprite"},
         Status::bad_option,
         "hero.aseprite: an animation of 2 frames converts frame by frame; --sheet cuts a picture of one frame\n"},
        {"a frame would replace an input", {bytes_file("h.aseprite", hero), bmp_file("h_01.psp", 8, 8)},
         {"-s", "-k", "h*.*"}, Status::cannot_create, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        lay_out(dir.path, c.files);
        const auto before = snapshot(dir.path);
        const ProcessResult r = run_grix(dir.path, c.args);
        EXPECT_EQ(status_of(r), c.status) << r.err;
        if (!c.line.empty()) expect_stderr(r.err, c.line);
        // h_01.psp, a BMP by another name, converts to a .psp of its own
        // name, which is an input: refused too.
        expect_files(dir.path, before, {});
    }
}

// An animation read from standard input takes the names of its frames from the output argument:
// out.psp gives out_00.psp, out_01.psp and the list out.psp.frames.
TEST(Animations, StandardStreamsCarryAnAnimation) {
    std::mt19937 pick(6);
    TempFolder dir;
    const std::string hero = text_of(aseprite_builder::build(aseprite_of(random_frames(8, 8, 2, &pick))));
    const auto before = snapshot(dir.path);
    const ProcessResult r = run_grix_with_input(dir.path, {"-s", "-", "out.psp"}, hero);
    ASSERT_EQ(status_of(r), Status::ok) << r.err;
    expect_files(dir.path, before, {wrote("out_00.psp", 24), wrote("out_01.psp", 24), wrote("out.psp.frames")});

    // A file's frames onto standard output, one after the other, as a
    // sheet's are.
    lay_out(dir.path, {bytes_file("in.aseprite", hero)});
    const ProcessResult out = run_grix(dir.path, {"-s", "-q", "in.aseprite", "-"});
    ASSERT_EQ(status_of(out), Status::ok) << out.err;
    // The files of the first run serve as the reference here, since both runs convert the same
    // bytes. Standard output is compared whole, so the list or a message mixed into it would fail
    // the test.
    EXPECT_EQ(out.out, text_of(read_file((dir.path / "out_00.psp").string())) +
                           text_of(read_file((dir.path / "out_01.psp").string())));
}

}  // namespace
