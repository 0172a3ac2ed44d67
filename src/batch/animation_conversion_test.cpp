// An animation's frames, each converted as the same frames stacked into a
// picture and cut as a sheet: Aseprite sprites and GIFs, by index and by
// colour, every mode; dithering that starts again on every frame; and what
// an animation is refused for.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "common/diagnosis.h"
#include "common/grey_levels.h"
#include "support/aseprite_builder.h"
#include "support/image_testing.h"
#include "support/png_builder.h"
#if defined(GRIX_HAVE_GIFLIB)
#include "support/gif_builder.h"
#endif

namespace {

// Index 7 is the transparent one; 0 to 3 are the greys, 4 to 6 colours.
constexpr std::uint32_t kTransparent = 7;
// The position in this list is the palette index in the files the helpers below build. Index 7 has
// a colour of its own, 0x123456, even where it is transparent, so a conversion that lost the
// transparency would have something to show.
const std::vector<std::uint32_t> kColours = {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                             0x123456};

// Where two outputs part, for a line a person can read.
std::string difference(const Bytes& got, const Bytes& want) {
    // Equal outputs give the empty string, so a test compares with "" and a failure prints sizes
    // and a position instead of two byte dumps.
    if (got == want) return "";
    // Stops at the end of the shorter output. When one is the start of the other, the position is
    // the shorter size: 4 equal bytes against 6 report a first difference at 4.
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) + ", first difference at " +
           std::to_string(i);
}

// The frames before they take a file format. One value feeds the sprite, the GIF and the stacked
// PNG, which is what makes their conversions comparable. Each entry holds width * height indices,
// and each index must be below the size of kColours, since stacked() looks colours up without a
// check.
struct Frames {
    std::uint32_t width = 0, height = 0;
    std::vector<Bytes> frames;  // indices, top row first
};

// Pixels of the indices in `use`, and a third of them transparent.
Frames random_frames(std::uint32_t width, std::uint32_t height, std::size_t count, std::vector<std::uint8_t> use,
                     std::mt19937& random) {
    Frames f{width, height, {}};
    for (std::size_t i = 0; i < count; ++i) {
        Bytes pixels(std::size_t{width} * height);
        // The second number is drawn only for a pixel that is not transparent, and `use` must not
        // be empty, as its size is the divisor. The standard fixes the sequence of mt19937, so a
        // test's seed gives the same pixels on every platform.
        for (auto& p : pixels) p = random() % 3 == 0 ? kTransparent : use[random() % use.size()];
        f.frames.push_back(pixels);
    }
    return f;
}

// The frames as an indexed sprite of the colours above.
aseprite_builder::IndexedAnimation animation_of(const Frames& f, std::uint32_t transparent = kTransparent) {
    aseprite_builder::IndexedAnimation a;
    a.width = f.width;
    a.height = f.height;
    a.transparent = transparent;
    // Puts FF in the top byte over the 24 bits of the colour: 0x00FF00 becomes 0xFF00FF00. The
    // transparent index gets the same treatment, so only a.transparent sets it apart.
    for (std::uint32_t c : kColours) a.palette.push_back(0xFF000000u | c);
    a.frames = f.frames;
    return a;
}

// Takes the frames alone, so that it fits the function pointer in Animation; a default argument is
// not part of a function's type.
Bytes aseprite_of(const Frames& f) { return aseprite_builder::build(animation_of(f)); }

#if defined(GRIX_HAVE_GIFLIB)
// Each frame clears to transparent after it is shown, so that the screen
// shows each frame as it is.
Bytes gif_of(const Frames& f, std::uint32_t transparent = kTransparent) {
    gif_builder::GifPlan plan;
    plan.width = static_cast<int>(f.width);
    plan.height = static_cast<int>(f.height);
    for (std::uint32_t c : kColours) {
        // Each cast keeps the low byte of the shifted value: 0x123456 gives 0x12, then 0x1234 cut
        // to 0x34, then 0x56.
        plan.global.push_back(GifColorType{static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                                           static_cast<GifByteType>(c)});
    }
    for (const Bytes& pixels : f.frames) {
        // Every frame covers the whole screen from 0, 0. Without DISPOSE_BACKGROUND a transparent
        // pixel would show the frame before it, and the result would no longer match the stacked
        // PNG, where each frame stands by itself.
        plan.frames.push_back(gif_builder::frame_plan(0, 0, plan.width, plan.height, pixels,
                                                      static_cast<int>(transparent), DISPOSE_BACKGROUND, 5));
    }
    return gif_builder::encode(plan);
}
#endif

// The frames one under the other: by index a palette PNG whose index 7 is
// transparent, by colour an RGBA PNG.
Bytes stacked(const Frames& f, bool rgba) {
    TestPng png;
    png.width = f.width;
    // Frame k starts at row k * f.height, so a grid of cells the size of a frame cuts the frames
    // out again in order. Four frames of 32 x 32 make a picture of 32 x 128.
    png.height = f.height * static_cast<std::uint32_t>(f.frames.size());
    // In PNG, colour type 6 is RGB with alpha and 3 is indices into a palette.
    png.colour_type = rgba ? 6 : 3;
    if (!rgba) {
        png.palette = kColours;
        png.palette_alpha.assign(kColours.size(), 255);
        // Only kTransparent is treated as transparent here, whatever index the animation used.
        // Frames with another transparent index have to be renumbered first, as the test of a
        // transparent grey does.
        png.palette_alpha[kTransparent] = 0;
    }
    for (const Bytes& pixels : f.frames) {
        for (const std::uint8_t p : pixels) {
            if (!rgba) {
                png.samples.push_back(p);
                continue;
            }
            const std::uint32_t c = kColours[p];
            // A transparent pixel keeps its colour and gets alpha 0: index 7 becomes 0x12, 0x34,
            // 0x56, 0.
            png.samples.insert(png.samples.end(), {static_cast<std::uint16_t>(c >> 16),
                                                   static_cast<std::uint16_t>((c >> 8) & 0xFF),
                                                   static_cast<std::uint16_t>(c & 0xFF),
                                                   static_cast<std::uint16_t>(p == kTransparent ? 0 : 255)});
        }
    }
    return make_png(png);
}

// A file format under test: the name for the failure trace and the function that encodes the
// frames.
struct Animation {
    const char* format;
    Bytes (*make)(const Frames&);
};

// The tests that loop over this table run with Aseprite alone when giflib is absent. The lambda
// supplies the default transparent index, which a plain pointer to gif_of could not, and having no
// captures it converts to the pointer type.
const Animation kFormats[] = {
    {"Aseprite", aseprite_of},
#if defined(GRIX_HAVE_GIFLIB)
    {"GIF", [](const Frames& f) { return gif_of(f); }},
#endif
};

// The same random frames take two routes: as an animation file without a grid, and as one tall PNG
// with a grid of the frame's size. The two outputs must agree byte for byte.
TEST(AnimationConversion, FramesConvertAsTheSameFramesCutFromASheet) {
    std::mt19937 random(29);
    struct ModeCase {
        unsigned mode;
        std::uint32_t width, height;
    };
    // Sizes have to suit the mode, because every conversion here must succeed: mode 3 needs a
    // width divisible by 4, and mode 4 refuses frames of 8 x 8 further down.
    const ModeCase modes[] = {{1, 16, 8}, {2, 8, 5}, {3, 12, 7}, {4, 32, 32}, {5, 16, 12}};
    for (const Animation& format : kFormats) {
        for (const ModeCase& m : modes) {
            for (const bool by_colour : {false, true}) {
                for (const unsigned order : {0u, 1u}) {
                    if (by_colour && order == 1) continue;  // -r and -c are refused together
                    SCOPED_TRACE(std::string(format.format) + ", mode " + std::to_string(m.mode) +
                                 (by_colour ? ", -c" : "") + (order == 1 ? ", -r" : ""));
                    // By colour, four colours at most, of distinct luminance.
                    const std::vector<std::uint8_t> use =
                        by_colour ? std::vector<std::uint8_t>{0, 2, 4, 6} : std::vector<std::uint8_t>{0, 1, 2, 3, 5};
                    // One generator runs through all combinations, so adding or reordering a case
                    // changes the frames of those after it.
                    const Frames f = random_frames(m.width, m.height, 4, use, random);
                    ConvertOptions options = options_for(m.mode, order);
                    options.by_colour = by_colour;
                    ConvertedImage animation;
                    ASSERT_EQ(convert_image(options, buffer_holding(format.make(f)), &animation), STATUS_OK);
                    ASSERT_TRUE(animation.sheet);
                    ASSERT_TRUE(animation.animation.animated);
                    ASSERT_EQ(animation.frame_count, 4u);
                    // An animation is reported as a sheet with its frames side by side in one row:
                    // four frames of 12 x 7 make 4 columns, 1 row and a size of 48 x 7. The
                    // stacked PNG has them in one column, so only the bytes are compared below.
                    EXPECT_EQ(animation.cells.columns, 4u);
                    EXPECT_EQ(animation.cells.rows, 1u);
                    EXPECT_EQ(animation.width, 4 * m.width);
                    EXPECT_EQ(animation.height, m.height);

                    // Set only after the animation is converted, since a grid on an animation of
                    // several frames is refused.
                    options.sheet = SheetGrid{m.width, m.height, 0, 0, false};
                    const Converted sheet = convert_with(stacked(f, by_colour), options);
                    ASSERT_EQ(sheet.status, STATUS_OK);
                    EXPECT_EQ(difference(Bytes(animation.bytes.bytes(),
                                                     animation.bytes.bytes() + animation.bytes.size()),
                                               sheet.bytes),
                              "");
                }
            }
        }
    }
}

// Error diffusion and the ordered patterns start again on every frame: a
// frame dithers as it would alone, to the same colours.
TEST(AnimationConversion, EachFrameIsDitheredAsAPictureOfItsOwn) {
    std::mt19937 random(7);
    const Frames f = random_frames(16, 6, 3, {0, 1, 2, 3, 4, 5, 6}, random);
    for (const Animation& format : kFormats) {
        for (const DitherMethod method : {DitherMethod::ordered8, DitherMethod::floyd_steinberg, DitherMethod::atkinson}) {
            SCOPED_TRACE(std::string(format.format) + ", method " + std::to_string(static_cast<int>(method)));
            ConvertOptions options = options_for(3);
            options.by_colour = true;
            options.dither = method;
            // Fixed colours give the animation and each lone frame the same set to dither to,
            // whichever colours happen to occur in a frame.
            options.colours.given = true;
            for (unsigned i = 0; i < GREY_LEVEL_COUNT; ++i) {
                const std::uint8_t v = GREY_LEVEL_VALUE[i];
                options.colours.colours[i] = Rgb{v, v, v};
            }
            ConvertedImage animation;
            ASSERT_EQ(convert_image(options, buffer_holding(format.make(f)), &animation), STATUS_OK);
            for (std::uint32_t k = 0; k < 3; ++k) {
                // One frame under the same options and without a grid, so it converts as an
                // ordinary picture.
                const Frames alone{f.width, f.height, {f.frames[k]}};
                const Converted want = convert_with(stacked(alone, true), options);
                ASSERT_EQ(want.status, STATUS_OK);
                // Takes only frame k's stretch of the output. Error carried over from an earlier
                // frame would show from frame 1 on.
                EXPECT_EQ(difference(Bytes(frame_of(animation, k), frame_of(animation, k) + frame_bytes(animation)),
                                     want.bytes),
                          "")
                    << "frame " << k;
            }
        }
    }
}

TEST(AnimationConversion, DurationsAndTagsComeWithTheFrames) {
    aseprite_builder::IndexedAnimation a = animation_of({8, 8, {Bytes(64, 1), Bytes(64, 1), Bytes(64, 1)}});
    a.durations = {40, 0, 250};  // 0: the header's speed, 100
    // A tag is first frame, last frame, direction, repeat count and name. The checks below tie the
    // first one's 2 to ping_pong and its 3 to the repeat count.
    a.tags = {{0, 1, 2, 3, "walk"}, {2, 2, 1, 0, "jump"}};
    ConvertedImage animation;
    ASSERT_EQ(convert_image(options_for(5), buffer_holding(aseprite_builder::build(a)), &animation), STATUS_OK);
    const AnimationFacts& facts = animation.animation;
    ASSERT_EQ(facts.durations_ms.size(), 3u);
    EXPECT_EQ(facts.durations_ms[0], 40u);
    EXPECT_EQ(facts.durations_ms[1], 100u);
    EXPECT_EQ(facts.durations_ms[2], 250u);
    ASSERT_EQ(facts.tags.size(), 2u);
    EXPECT_STREQ(facts.tags[0].name, "walk");
    EXPECT_EQ(facts.tags[0].direction, TagDirection::ping_pong);
    EXPECT_EQ(facts.tags[0].repeat, 3u);
    EXPECT_EQ(facts.tags[1].first, 2u);
    // The sprite is built without a loop count, and the facts must say so with the marker for
    // none.
    EXPECT_EQ(facts.loop_count, NO_LOOP_COUNT);
}

// By index, what no frame drew is transparent, never the grey its index
// would be: here the transparent index is 1, light grey.
TEST(AnimationConversion, ATransparentIndexAmongTheGreysStaysTransparent) {
    Frames f{8, 1, {{1, 0, 1, 2, 3, 1, 0, 1}, {3, 3, 1, 1, 0, 0, 2, 2}}};
    // What mode 3 makes of the frames when the index-1 pixels are index 4.
    Frames moved = f;
    // Renumbers the copy so that stacked() sees the transparent pixels: the first row 1 0 1 2 3 1
    // 0 1 becomes 7 0 7 2 3 7 0 7. The original keeps index 1 for the animation files.
    for (Bytes& pixels : moved.frames) {
        for (auto& p : pixels) p = p == 1 ? kTransparent : p;
    }
    ConvertOptions options = options_for(3);
    options.sheet = SheetGrid{8, 1, 0, 0, false};
    const Converted want = convert_with(stacked(moved, false), options);
    ASSERT_EQ(want.status, STATUS_OK);
    // Clears the grid before the animations are converted; with two frames each, they would be
    // refused for having one.
    options.sheet = SheetGrid{};

    std::vector<std::pair<const char*, Bytes>> files = {{"Aseprite", aseprite_builder::build(animation_of(f, 1))}};
#if defined(GRIX_HAVE_GIFLIB)
    files.push_back({"GIF", gif_of(f, 1)});
#endif
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        const Converted got = convert_with(file, options);
        ASSERT_EQ(got.status, STATUS_OK);
        EXPECT_EQ(difference(got.bytes, want.bytes), "");
    }
}

TEST(AnimationConversion, RefusalsOfAnAnimation) {
    std::mt19937 random(5);
    const Frames f = random_frames(8, 8, 3, {0, 1, 2, 3}, random);
    // A single frame twice as high as the grid's cell: 8 x 16 cut by 8 x 8 gives two cells. An
    // animation format alone is therefore no reason to refuse --sheet.
    const Frames one = random_frames(8, 16, 1, {0, 1, 2, 3}, random);
    struct Case {
        const char* name;
        Bytes file;
        ConvertOptions options;
        Status status;
        Fact fact;
    };
    ConvertOptions sheet = options_for(5);
    sheet.sheet = SheetGrid{8, 8, 0, 0, false};
    ConvertOptions budget = options_for(5);
    // Three frames of 64 pixels are 192, so a budget of 191 must fail and 192, just below, must
    // pass.
    budget.max_pixels = 3 * 64 - 1;  // each frame fits, all three do not
    ConvertOptions exact = options_for(5);
    exact.max_pixels = 3 * 64;
    ConvertOptions icon = options_for(4);
    const Case cases[] = {
        {"--sheet on three frames", aseprite_of(f), sheet, STATUS_BAD_OPTION, Fact::sheet_of_animation},
        {"one frame takes --sheet", aseprite_of(one), sheet, STATUS_OK, Fact::none},
        {"every frame counts against --max-pixels", aseprite_of(f), budget, STATUS_TOO_LARGE,
         Fact::animation_over_budget},
        {"the budget exactly", aseprite_of(f), exact, STATUS_OK, Fact::none},
        {"the mode's rule is each frame's", aseprite_of(f), icon, STATUS_NOT_ICON_SIZE, Fact::not_icon_size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so that Fact::none after a success cannot be confused with what an
        // earlier case left.
        Diagnosis diagnosis;
        const Converted got = convert_with(c.file, c.options, &diagnosis);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(diagnosis.fact, c.fact);
    }
}

#if defined(GRIX_HAVE_GIFLIB)
TEST(AnimationConversion, GifFramesOfTheirOwnColoursGoByColourOnly) {
    gif_builder::GifPlan plan;
    plan.width = 8;
    plan.height = 1;
    plan.global = {{255, 255, 255}, {0, 0, 0}};
    plan.frames.push_back(gif_builder::frame_plan(0, 0, 8, 1, Bytes(8, 0)));
    // This frame brings its own table with the two colours swapped. Its pixels are index 1 and the
    // first frame's are index 0, yet both mean white.
    plan.frames.push_back(gif_builder::frame_plan(0, 0, 8, 1, Bytes(8, 1), NO_TRANSPARENT_COLOR,
                                                  DISPOSAL_UNSPECIFIED, 0, {{0, 0, 0}, {255, 255, 255}}));
    const Bytes file = gif_builder::encode(plan);
    Diagnosis diagnosis;
    // By index there is one meaning per number for the whole animation, and here 0 is white in one
    // frame and black in the other, so the file is refused.
    EXPECT_EQ(convert_with(file, options_for(3), &diagnosis).status, STATUS_BAD_DEPTH);
    EXPECT_EQ(diagnosis.fact, Fact::gif_palettes_differ);
    ConvertOptions by_colour = options_for(2);
    by_colour.by_colour = true;
    ConvertedImage animation;
    ASSERT_EQ(convert_image(by_colour, buffer_holding(file), &animation), STATUS_OK);
    // Both frames are white: each by its own table.
    ASSERT_EQ(animation.frame_count, 2u);
    // Reading the second frame through the global table would make it black, and the outputs would
    // differ.
    EXPECT_EQ(Bytes(frame_of(animation, 0), frame_of(animation, 0) + frame_bytes(animation)),
              Bytes(frame_of(animation, 1), frame_of(animation, 1) + frame_bytes(animation)));
}
#endif

// A warning about one frame names the frame.
TEST(AnimationConversion, WarningsNameTheFrame) {
    // Frame 0 is all index 0; frame 1 has a single pixel of index 5, the only one beyond the greys
    // 0 to 3.
    Frames f{8, 1, {Bytes(8, 0), {0, 0, 5, 0, 0, 0, 0, 0}}};
    ConvertReport report;
    Diagnosis diagnosis;
    const Converted got = convert_with(aseprite_of(f), options_for(2), &diagnosis, &report);
    ASSERT_EQ(got.status, STATUS_OK);
    bool told = false;
    // Other warnings may stand in the list, so they are passed over, and `told` makes the test
    // fail if the expected one never comes.
    for (int i = 0; i < report.warnings.count; ++i) {
        const Diagnosis& w = report.warnings.items[i];
        if (w.fact != Fact::high_indices) continue;
        told = true;
        EXPECT_TRUE(w.cell_is_frame);
        // Frames count from 0, so the second frame is 1.
        EXPECT_EQ(w.cell, 1);
        EXPECT_EQ(w.values[0], 1);  // one pixel
    }
    EXPECT_TRUE(told);
}

}  // namespace
