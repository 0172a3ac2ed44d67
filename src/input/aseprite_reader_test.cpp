/*
 * Checks the Aseprite reader by building sprites in memory, reading them back and comparing
 * pixels, durations, tags and refusals with stated values. A Sprite holds a list of chunks for
 * each frame; build turns it into the bytes of a file, and read_from opens these, asks for the
 * frames in order and copies what comes back into a Read that outlives the sprite. Later cases cut
 * the file short, change its bytes, read sprites of the corpus, and compare reading through an
 * opened file with reading from memory. The cases share no state: each makes its own sprite or
 * loads its own file.
 */
#include "input/aseprite_reader.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/diagnostic_line.h"
#include "platform/file_system.h"
#include "support/aseprite_builder.h"
#include "support/corpus.h"
#include "support/scratch_dir.h"

// The cases name only the fields of a layer or cel they set, by designated
// initializers; GCC would count each unnamed field as a missing one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

namespace fs = std::filesystem;

using namespace aseprite_builder;

// Splits each number from its highest byte down, so that the bytes lie in the order R, G, B, A
// whatever the machine's byte order: 0xC86432FF gives 200, 100, 50, 255. Small numbers are pixels
// too: 1 gives 0, 0, 0, 1, which the compressed cel cases use where only the byte count matters.
Bytes rgba(std::initializer_list<std::uint32_t> pixels) {  // 0xRRGGBBAA each
    Bytes b;
    for (std::uint32_t p : pixels) {
        b.push_back(static_cast<unsigned char>(p >> 24));
        b.push_back(static_cast<unsigned char>(p >> 16));
        b.push_back(static_cast<unsigned char>(p >> 8));
        b.push_back(static_cast<unsigned char>(p));
    }
    return b;
}

// One whole read, copied out of the sprite. After a refusal on the way, the vectors still hold
// what was gathered before it, so a case has to look at status before it indexes frames.
struct Read {
    Status status = Status::ok;
    Diagnosis diagnosis;
    // Rows from the top with nothing between them: a 2 x 2 frame takes 16 bytes as RGBA and 4 as
    // indices, and pixel (x, y) of an RGBA frame starts at (y * width + x) * 4.
    std::vector<Bytes> frames;
    std::vector<std::uint32_t> durations;
    std::vector<AsepriteTag> tags;
    std::vector<std::uint64_t> transparent;  // each frame's transparent pixels
};

// Runs the calls in the order the reader needs: open first, then aseprite_next_frame once for each
// of frame_count frames. The first status other than ok ends the run and is returned with its
// diagnosis, so that a refusal looks the same to a case whether opening or a later frame gave it.
Read read_from(const PictureSource& source, AsepritePixels pixels, const Limits& limits) {
    Read out;
    AsepriteSprite sprite;
    out.status = aseprite_open(source, limits, pixels, &sprite, &out.diagnosis);
    if (out.status != Status::ok) return out;
    // Tags are taken straight after opening, before any frame is asked for. A case that finds a
    // tag here therefore also shows that opening alone is enough to collect it, even from a late
    // frame.
    for (const AsepriteTag& t : sprite.tags) out.tags.push_back(t);
    for (std::uint32_t f = 0; f < sprite.frame_count; ++f) {
        AsepriteFrame frame;
        out.status = aseprite_next_frame(&sprite, &frame, &out.diagnosis);
        if (out.status != Status::ok) return out;
        EXPECT_EQ(frame.index, f);
        // Copies the pixels at once, since sprite ends with this function while the Read goes on.
        // The stride counts bytes, so stride * height spans the frame in either kind of pixels.
        out.frames.emplace_back(frame.pixels, frame.pixels + frame.stride * sprite.height);
        out.durations.push_back(frame.duration_ms);
        out.transparent.push_back(frame.transparent_pixels);
    }
    return out;
}

// The source refers to a file that lives at least until the call ends, even where a case passes
// the result of build directly; the Read that comes back holds its own copies of the frames.
Read read(const Bytes& file, AsepritePixels pixels = AsepritePixels::rgba, const Limits& limits = LIMITS) {
    return read_from(memory_source(file), pixels, limits);
}

// The two-layer RGBA sprite most cases start from: a 2 x 2 opaque bottom
// layer and a top layer.
Sprite two_layers(const Layer& top, const Cel& top_cel) {
    Sprite s;
    Cel bottom{.width = 2, .height = 2, .pixels = rgba({0x0A141EFF, 0x0A141EFF, 0x0A141EFF, 0x0A141EFF})};
    // Layers are numbered by the order of their chunks, so bottom is layer 0 and top is layer 1; a
    // top_cel meant for the upper layer has to say .layer = 1.
    s.frames.push_back({layer_chunk({.name = "bottom"}), layer_chunk(top), cel_chunk(bottom), cel_chunk(top_cel)});
    return s;
}

TEST(AsepriteReader, OpacityBlendsByTheDocumentedIntegerFormula) {
    // s = mul(mul(255, 200), 128) = 100 over an opaque (10, 20, 30):
    // k = 155, colour = (c * 100 + under * 155 + 127) / 255.
    Cel top{.layer = 1, .opacity = 200, .width = 1, .height = 1, .pixels = rgba({0xC86432FF})};
    const Read r = read(build(two_layers({.name = "top", .opacity = 128}, top)));
    ASSERT_EQ(r.status, Status::ok);
    ASSERT_EQ(r.frames.size(), 1u);
    // Traced for the first pixel: red (200 * 100 + 10 * 155 + 127) / 255 = 21677 / 255 = 85, green
    // 13227 / 255 = 51, blue 9777 / 255 = 38, each rounded down by the division after 127 is
    // added. The other three pixels lie outside the 1 x 1 cel and keep the bottom layer's colour.
    EXPECT_EQ(r.frames[0], (Bytes{85, 51, 38, 255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255}));
    EXPECT_EQ(r.durations, (std::vector<std::uint32_t>{100}));

    // Without flag 1 the layer's opacity byte means nothing: s = 200,
    // k = 55: (200 * 200 + 10 * 55 + 127) / 255 = 159, and so on.
    Sprite s = two_layers({.name = "top", .opacity = 128}, top);
    // Only the header flag changes; the layer chunk still carries 128. The cel's own opacity of
    // 200 counts with or without the flag, which is why s is 200 here and not 255.
    s.flags = 0;
    const Read unflagged = read(build(s));
    ASSERT_EQ(unflagged.status, Status::ok);
    EXPECT_EQ((Bytes(unflagged.frames[0].begin(), unflagged.frames[0].begin() + 4)), (Bytes{159, 83, 46, 255}));
}

// With nothing below, a pixel of alpha 0x80 has to come out with its colour unchanged, not
// darkened towards black. A pixel of alpha 0 loses its colour instead: 0x44556600 becomes four
// zeros, the same as the second row, which no cel covers.
TEST(AsepriteReader, TranslucentOverNothingKeepsItsColour) {
    Sprite s;
    Cel c{.width = 2, .height = 1, .pixels = rgba({0x11223380, 0x44556600})};
    s.frames.push_back({layer_chunk({.name = "a"}), cel_chunk(c)});
    const Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{0x11, 0x22, 0x33, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AsepriteReader, ZIndexMovesACelAboveTheLayerOverIt) {
    // Layer 0 with z +1 ties layer 1's order (1); the lower z goes first,
    // so that layer 0's cel ends on top.
    Sprite s;
    Cel low{.layer = 0, .z = 1, .type = 0, .width = 1, .height = 1, .pixels = rgba({0xFF0000FF})};
    Cel high{.layer = 1, .type = 0, .width = 1, .height = 1, .pixels = rgba({0x00FF00FF})};
    s.frames.push_back({layer_chunk({.name = "a"}), layer_chunk({.name = "b"}), cel_chunk(high), cel_chunk(low)});
    Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ((Bytes(r.frames[0].begin(), r.frames[0].begin() + 4)), (Bytes{255, 0, 0, 255}));

    // With z back at 0 the orders are 0 and 1, no longer tied, and the green cel of layer 1 covers
    // the red one.
    low.z = 0;
    s.frames[0] = {layer_chunk({.name = "a"}), layer_chunk({.name = "b"}), cel_chunk(low), cel_chunk(high)};
    r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ((Bytes(r.frames[0].begin(), r.frames[0].begin() + 4)), (Bytes{0, 255, 0, 255}));
}

// Each cel has one pixel of the 2 x 2 canvas to itself, so a wrongly drawn layer shows at a known
// place: a at the top left, b at the top right, c at the bottom left, d at the bottom right. Only
// c may appear, as the third pixel, bytes 8 to 11.
TEST(AsepriteReader, HiddenLayersReferenceLayersAndLayersOfHiddenGroupsAreNotDrawn) {
    Sprite s;
    // Groups take numbers as well: 0 is the hidden group, 1 the layer in it, 2 the reference
    // layer, 3 the shown group, 4 the layer in that, 5 the hidden layer. Layer 1 is not hidden by
    // flags of its own; it is its level of 1 under layer 0 that keeps it out.
    Cel a{.layer = 1, .type = 0, .width = 1, .height = 1, .pixels = rgba({0xFF0000FF})};
    Cel b{.layer = 2, .x = 1, .type = 0, .width = 1, .height = 1, .pixels = rgba({0x00FF00FF})};
    Cel c{.layer = 4, .y = 1, .type = 0, .width = 1, .height = 1, .pixels = rgba({0x0000FFFF})};
    Cel d{.layer = 5, .x = 1, .y = 1, .type = 0, .width = 1, .height = 1, .pixels = rgba({0xFF0000FF})};
    s.frames.push_back({layer_chunk({.name = "hidden group", .flags = 0, .type = 1}),
                        layer_chunk({.name = "in hidden", .level = 1}),
                        layer_chunk({.name = "reference", .flags = 1 | 64}),
                        layer_chunk({.name = "group", .type = 1}),
                        layer_chunk({.name = "in group", .level = 1}), layer_chunk({.name = "hidden", .flags = 0}),
                        cel_chunk(a), cel_chunk(b), cel_chunk(c), cel_chunk(d)});
    const Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0}));
}

// The same sprite is read under two header flags. Flag 1 alone lets layer opacities count but not
// the group's, so the pixel's alpha stays 255; with flag 2 added the group's 128 scales what is
// inside it and the alpha becomes 128.
TEST(AsepriteReader, GroupOpacityCountsOnlyUnderItsFlag) {
    Sprite s;
    Cel c{.layer = 1, .type = 0, .width = 1, .height = 1, .pixels = rgba({0xFF0000FF})};
    s.frames.push_back({layer_chunk({.name = "group", .type = 1, .opacity = 128}),
                        layer_chunk({.name = "in group", .level = 1}), cel_chunk(c)});
    s.flags = 1;
    Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0][3], 255);
    s.flags = 1 | 2;
    r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0][3], 128);
}

TEST(AsepriteReader, LayerUuidsAfterNamesAreSkippedUnderFlag4) {
    Sprite s;
    // The flag and the second argument of layer_chunk belong together: one tells the reader that
    // layers carry a UUID, the other writes it into the chunk. Setting only one of them would
    // describe a different file from the one built.
    s.flags = 1 | 4;
    Cel c{.type = 0, .width = 1, .height = 1, .pixels = rgba({0x123456FF})};
    Bytes layer = layer_chunk({.name = "a"}, true);
    s.frames.push_back({layer, cel_chunk(c)});
    Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ((Bytes(r.frames[0].begin(), r.frames[0].begin() + 4)), (Bytes{0x12, 0x34, 0x56, 255}));
}

TEST(AsepriteReader, CelsAreClippedToTheCanvas) {
    Sprite s;
    // With its corner at (-1, -1), the cel's first row and first column fall off the canvas.
    // Canvas pixel (0, 0) shows cel pixel (1, 1), the fifth, and the four that remain are 5, 6, 8
    // and 9.
    Cel over{.x = -1, .y = -1, .width = 3, .height = 3,
             .pixels = rgba({0x010101FF, 0x020202FF, 0x030303FF, 0x040404FF, 0x050505FF, 0x060606FF, 0x070707FF,
                             0x080808FF, 0x090909FF})};
    // Starts at x = 2, the first column past a canvas 2 wide, so an off-by-one in the clipping
    // would let it in or write beyond the row.
    Cel away{.layer = 1, .x = 2, .y = 0, .width = 1, .height = 1, .pixels = rgba({0xFFFFFFFF})};
    // Far off in both directions, near the ends of what a signed 16-bit position holds, so that
    // clipping has to deal with large distances as well as with a cel that just misses.
    Cel far{.layer = 1, .x = -30000, .y = 30000, .width = 1, .height = 1, .pixels = rgba({0xFFFFFFFF})};
    s.frames.push_back({layer_chunk({.name = "a"}), layer_chunk({.name = "b"}), cel_chunk(over), cel_chunk(away)});
    // The second frame has no layer chunks: the layers named in the first hold for the whole
    // sprite.
    s.frames.push_back({cel_chunk(over), cel_chunk(far)});
    const Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    const Bytes expected{5, 5, 5, 255, 6, 6, 6, 255, 8, 8, 8, 255, 9, 9, 9, 255};
    EXPECT_EQ(r.frames[0], expected);
    EXPECT_EQ(r.frames[1], expected);
}

// Frame 2 links to frame 1, which is itself a link to frame 0, so a link has to be followed to its
// end. The linked cels set no x of their own, yet the image lands at x = 1 as in frame 0: the
// position comes along with the linked cel.
TEST(AsepriteReader, LinkedCelsShowTheImageTheyLinkTo) {
    Sprite s;
    Cel first{.x = 1, .width = 1, .height = 1, .pixels = rgba({0xABCDEFFF})};
    s.frames.push_back({layer_chunk({.name = "a"}), cel_chunk(first)});
    s.frames.push_back({cel_chunk({.type = 1, .link = 0})});
    s.frames.push_back({cel_chunk({.type = 1, .link = 1})});
    s.frames.push_back({});
    // A stored duration of 0 is not passed on: those frames are reported as 100 ms, while 40 and 7
    // come back as they are.
    s.durations = {0, 40, 0, 7};
    const Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    ASSERT_EQ(r.frames.size(), 4u);
    EXPECT_EQ(r.frames[1], r.frames[0]);
    EXPECT_EQ(r.frames[2], r.frames[0]);
    EXPECT_EQ(r.frames[0][4], 0xAB);
    // A frame without cels still comes as a full frame of transparent pixels, 2 * 2 * 4 = 16 zero
    // bytes, and does not repeat the frame before it.
    EXPECT_EQ(r.frames[3], Bytes(16, 0));
    EXPECT_EQ(r.durations, (std::vector<std::uint32_t>{100, 40, 100, 7}));
}

Sprite indexed_sprite(std::uint32_t top_opacity) {
    // Transparent index 5: the background shows it as a colour, the layer
    // above lets what is under it through.
    Sprite s;
    s.depth = 8;
    s.transparent = 5;
    // The bottom cel is stored raw and the top one compressed, so one sprite takes the reader
    // through both ways of storing pixels.
    Cel back{.type = 0, .width = 2, .height = 2, .pixels = {5, 1, 2, 2}};
    Cel top{.layer = 1, .opacity = top_opacity, .type = 2, .width = 2, .height = 2, .pixels = {5, 3, 5, 5}};
    // The order of these chunks matters to the callers: the palette is chunk 0 and the bottom
    // layer chunk 1, which is the one a case replaces to drop the background flag. The palette's
    // colours are written 0xAARRGGBB, with alpha first, unlike the numbers rgba takes.
    s.frames.push_back({palette_chunk(8, 0, {0xFF000000, 0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444,
                                             0xFF555555, 0xFF666666, 0xFF777777}),
                        layer_chunk({.name = "bg", .flags = 1 | 8}), layer_chunk({.name = "fg"}), cel_chunk(back),
                        cel_chunk(top)});
    return s;
}

// Merging {5, 3, 5, 5} over {5, 1, 2, 2} with 5 as the transparent index gives {5, 3, 2, 2} in
// both readings. The pixels alone cannot tell whether the first 5 is a colour or a hole; only the
// count of transparent pixels can, 0 with a background layer and 1 without.
TEST(AsepriteReader, IndexedSpritesByIndexKeepTheTransparentIndexOfTheBackground) {
    Read r = read(build(indexed_sprite(255)), AsepritePixels::indices);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{5, 3, 2, 2}));
    EXPECT_EQ(r.transparent, (std::vector<std::uint64_t>{0}));
    // Without the background flag, the index 5 of the bottom layer is a
    // transparent pixel.
    Sprite plain = indexed_sprite(255);
    plain.frames[0][1] = layer_chunk({.name = "bottom"});
    r = read(build(plain), AsepritePixels::indices);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{5, 3, 2, 2}));
    EXPECT_EQ(r.transparent, (std::vector<std::uint64_t>{1}));

    // By colour the background's 5 becomes palette entry 5, opaque 0x55, where an ordinary layer
    // would have left a transparent pixel.
    r = read(build(indexed_sprite(255)), AsepritePixels::rgba);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{0x55, 0x55, 0x55, 255, 0x33, 0x33, 0x33, 255, 0x22, 0x22, 0x22, 255, 0x22, 0x22,
                                  0x22, 255}));
}

// Mixing two palette entries gives a colour that need not be in the palette, so reading by index
// is refused as soon as a layer is drawn at an alpha between the ends. The refusal carries the
// alpha in values[1] and the layer's name in names[0].
TEST(AsepriteReader, AnIndexedLayerDrawnTranslucentNeedsColours) {
    Read r = read(build(indexed_sprite(128)), AsepritePixels::indices);
    EXPECT_EQ(r.status, Status::bad_depth);
    EXPECT_EQ(r.diagnosis.fact, Fact::aseprite_translucent_index);
    EXPECT_EQ(r.diagnosis.values[1], 128);
    EXPECT_STREQ(r.diagnosis.names[0], "fg");
    // Opacity 0 draws nothing, and so needs no blending.
    r = read(build(indexed_sprite(0)), AsepritePixels::indices);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{5, 1, 2, 2}));
    // By colour: 0x33 at s = 128 over 0x11: (0x33 * 128 + 0x11 * 127 + 127) / 255.
    r = read(build(indexed_sprite(128)), AsepritePixels::rgba);
    ASSERT_EQ(r.status, Status::ok);
    // Pixel 1 is the only one where the upper layer has a colour, so its red byte, at offset 4,
    // shows the blend: (51 * 128 + 17 * 127 + 127) / 255 = 8814 / 255 = 34.
    EXPECT_EQ(r.frames[0][4], (0x33 * 128 + 0x11 * 127 + 127) / 255);
}

// Indexed cels clipped on every side, a palette entry of half alpha drawn
// over an opaque one and over nothing, and cels wholly off the canvas.
Sprite clipped_indexed_sprite(const Layer& bottom) {
    Sprite s;
    s.depth = 8;
    s.transparent = 5;
    // Only the lower right 2 x 2 of this cel is on the canvas: 5, 4 above 7, 1. The values around
    // them differ from what belongs at the edge, so a clip that is one off changes the result.
    Cel back{.x = -1, .y = -1, .width = 3, .height = 3, .pixels = {0, 1, 2, 3, 5, 4, 6, 7, 1}};
    // Stands in the right column and runs one row past the bottom. Its 5 lets the 4 below show,
    // its 4 covers the 1, and its 3 is cut off, which makes the whole frame 5, 4, 7, 4.
    Cel top{.layer = 1, .x = 1, .width = 1, .height = 3, .pixels = {5, 4, 3}};
    Cel right{.layer = 1, .x = 2, .width = 1, .height = 1, .pixels = {3}};
    Cel far{.layer = 1, .x = -30000, .y = 30000, .width = 1, .height = 1, .pixels = {3}};
    s.frames.push_back({palette_chunk(8, 0, {0xFF000000, 0xFF111111, 0xFF222222, 0xFF333333, 0x80444444,
                                             0xFF555555, 0xFF666666, 0xFF777777}),
                        layer_chunk(bottom), layer_chunk({.name = "fg"}), cel_chunk(back), cel_chunk(top),
                        cel_chunk(right), cel_chunk(far)});
    return s;
}

TEST(AsepriteReader, IndexedCelsAreClippedAndBlendedInBothKinds) {
    const Sprite with_background = clipped_indexed_sprite({.name = "bg", .flags = 1 | 8});
    Read r = read(build(with_background), AsepritePixels::indices);
    ASSERT_EQ(r.status, Status::ok);
    // Palette entry 4 has alpha 128, and still the indices are given: an index carries its entry's
    // alpha with it. What reading by index refuses is a translucent layer or cel, not a
    // translucent palette entry.
    EXPECT_EQ(r.frames[0], (Bytes{5, 4, 7, 4}));
    EXPECT_EQ(r.transparent, (std::vector<std::uint64_t>{0}));
    // By colour the entry of alpha 128 keeps its alpha over nothing and
    // blends over the opaque 0x11: (0x44 * 128 + 0x11 * 127 + 127) / 255.
    r = read(build(with_background), AsepritePixels::rgba);
    ASSERT_EQ(r.status, Status::ok);
    // Works out as (68 * 128 + 17 * 127 + 127) / 255 = 10990 / 255 = 43. Pixel 1 has the same
    // palette entry with nothing below and stays 0x44 at alpha 128.
    const unsigned char blended = (0x44 * 128 + 0x11 * 127 + 127) / 255;
    EXPECT_EQ(r.frames[0], (Bytes{0x55, 0x55, 0x55, 255, 0x44, 0x44, 0x44, 128, 0x77, 0x77, 0x77, 255, blended,
                                  blended, blended, 255}));
    // Without the background flag the bottom layer's index 5 lets nothing
    // through: that pixel is the frame's one transparent pixel.
    const Sprite plain = clipped_indexed_sprite({.name = "bottom"});
    r = read(build(plain), AsepritePixels::indices);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{5, 4, 7, 4}));
    EXPECT_EQ(r.transparent, (std::vector<std::uint64_t>{1}));
    r = read(build(plain), AsepritePixels::rgba);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ((Bytes(r.frames[0].begin(), r.frames[0].begin() + 4)), (Bytes{0, 0, 0, 0}));
}

// Indices are refused for a sprite whose pixels are colours, even when it has no cel at all, so
// the sprite's mode decides and not its contents. The diagnosis names that mode in its text.
TEST(AsepriteReader, OnlyIndexedSpritesGiveIndices) {
    Sprite s;
    s.frames.push_back({layer_chunk({.name = "a"})});
    Read r = read(build(s), AsepritePixels::indices);
    EXPECT_EQ(r.status, Status::bad_depth);
    EXPECT_EQ(r.diagnosis.fact, Fact::aseprite_no_indices);
    EXPECT_STREQ(r.diagnosis.text, "RGBA");
}

TEST(AsepriteReader, GrayscaleBecomesGreyRgba) {
    Sprite s;
    s.depth = 16;
    // A grayscale pixel is two bytes, value then alpha, so these four bytes are two pixels. The
    // value is repeated for red, green and blue, and the second row, which the cel does not reach,
    // stays transparent.
    Cel c{.type = 0, .width = 2, .height = 1, .pixels = {0x40, 0xFF, 0x90, 0x80}};
    s.frames.push_back({layer_chunk({.name = "a"}), cel_chunk(c)});
    const Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{0x40, 0x40, 0x40, 0xFF, 0x90, 0x90, 0x90, 0x80, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AsepriteReader, OldPalettesGiveWayToTheNewOneInTheirFrame) {
    Sprite s;
    s.depth = 8;
    s.width = 3;
    s.height = 1;
    Bytes old64;  // one packet: skip 1, 1 colour of (63, 32, 0)
    put16(&old64, 1);
    // The skip makes this packet set entry 1 and leave entry 0 alone. In chunk 0x0011 the parts of
    // a colour run from 0 to 63 and are stretched to 0 to 255: 63 gives 255 and 32 gives 130.
    old64.insert(old64.end(), {1, 1, 63, 32, 0});
    Bytes old256;
    put16(&old256, 1);
    // Skips two entries and sets entry 2. In chunk 0x0004 the parts are full bytes, so 9 stays 9.
    // Both chunks are in the same frame, and each changes only the entries it names.
    old256.insert(old256.end(), {2, 1, 9, 9, 9});
    Cel c{.layer = 0, .type = 0, .width = 3, .height = 1, .pixels = {1, 2, 0}};
    // Flags 9 are shown (1) and background (8). As a background the layer draws its index 0 as a
    // colour, which is why the third pixel is opaque black and not a hole.
    s.frames.push_back({chunk(0x0011, old64), chunk(0x0004, old256), layer_chunk({.name = "bg", .flags = 9}),
                        cel_chunk(c)});
    // The second frame's new palette replaces entry 2 and wins over its
    // old chunk.
    s.frames.push_back({chunk(0x0004, old64), palette_chunk(3, 2, {0x80102030}), cel_chunk(c)});
    const Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{255, 130, 0, 255, 9, 9, 9, 255, 0, 0, 0, 255}));
    EXPECT_EQ(r.frames[1], (Bytes{255, 130, 0, 255, 0x10, 0x20, 0x30, 0x80, 0, 0, 0, 255}));
}

TEST(AsepriteReader, TagsKeepTheirFramesDirectionRepeatAndName) {
    Sprite s;
    Bytes tags;
    // The chunk is written byte for byte: the number of tags, 8 bytes of zeros, then for each tag
    // its first and last frame, direction, repeat, 10 bytes of zeros and its name. The first tag
    // covers frames 0 to 1 and the second frame 1 alone.
    put16(&tags, 2);
    zeros(&tags, 8);
    for (std::uint32_t t = 0; t < 2; ++t) {
        put16(&tags, t);
        put16(&tags, 1);
        tags.push_back(static_cast<unsigned char>(t == 0 ? 2 : 3));
        put16(&tags, t == 0 ? 0 : 4);
        zeros(&tags, 10);
        put_string(&tags, t == 0 ? "walk" : "jump");
    }
    s.frames.push_back({layer_chunk({.name = "a"}), chunk(0x2018, tags)});
    s.frames.push_back({});
    const Read r = read(build(s));
    ASSERT_EQ(r.status, Status::ok);
    ASSERT_EQ(r.tags.size(), 2u);
    EXPECT_STREQ(r.tags[0].name, "walk");
    EXPECT_EQ(r.tags[0].direction, AsepriteDirection::ping_pong);
    EXPECT_EQ(r.tags[0].repeat, 0u);
    EXPECT_EQ(r.tags[1].first, 1u);
    EXPECT_EQ(r.tags[1].last, 1u);
    EXPECT_EQ(r.tags[1].direction, AsepriteDirection::ping_pong_reverse);
    EXPECT_EQ(r.tags[1].repeat, 4u);

    // A tag past the last frame.
    s.frames.pop_back();
    const Read past = read(build(s));
    EXPECT_EQ(past.status, Status::cannot_read);
    EXPECT_EQ(past.diagnosis.fact, Fact::aseprite_broken);
}

// The compositing knows only the normal blend mode, so a shown layer of another mode is refused:
// drawing it as normal would give wrong colours without a word. The diagnosis carries the layer's
// name, the mode's name and its number.
TEST(AsepriteReader, RefusesOtherBlendModesOfShownLayers) {
    Cel c{.layer = 1, .type = 0, .width = 1, .height = 1, .pixels = rgba({0xFFFFFFFF})};
    Read r = read(build(two_layers({.name = "shade", .blend = 1}, c)));
    EXPECT_EQ(r.status, Status::cannot_read);
    EXPECT_EQ(r.diagnosis.fact, Fact::aseprite_blend_mode);
    EXPECT_STREQ(r.diagnosis.names[0], "shade");
    EXPECT_STREQ(r.diagnosis.text, "multiply");
    EXPECT_EQ(r.diagnosis.values[0], 1);
    // Hidden, it is no part of any frame.
    r = read(build(two_layers({.name = "shade", .flags = 0, .blend = 1}, c)));
    EXPECT_EQ(r.status, Status::ok);

}

// A 2 x 2 RGBA cel has to inflate to exactly 16 bytes. The streams hold 16, 20 or 12 bytes, end
// early, or are damaged, and each fault has a text of its own, so that a case fails if one is
// reported as another.
TEST(AsepriteReader, CompressedCelsInflateToExactlyTheirDeclaredSize) {
    struct Case {
        const char* what;
        Bytes stream;
        const char* reason;  // null: read
    };
    const Bytes four = rgba({1, 2, 3, 4});
    const Bytes five = rgba({1, 2, 3, 4, 5});
    const Bytes three = rgba({1, 2, 3});
    Bytes cut = deflated(four);
    // A zlib stream ends in a checksum of 4 bytes. Taking 6 removes that and the last 2 bytes of
    // the compressed data, so the stream stops before its end.
    cut.resize(cut.size() - 6);
    Bytes damaged = deflated(four);
    // The low four bits of a zlib stream's first byte name the method, 8 for deflate. Inverting
    // the byte turns them into 7, so the header is refused before any data is inflated.
    damaged[0] ^= 0xFF;
    const Case cases[] = {
        {"exact", deflated(four), nullptr},
        {"more", deflated(five), "an image holds more pixels than its size"},
        {"fewer", deflated(three), "an image holds fewer pixels than its size"},
        {"cut", cut, "an image's compressed data ends short"},
        {"damaged", damaged, "an image's compressed data is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite s;
        // The stream takes the place of pixels, so the declared size of 2 x 2 and what the data
        // really holds can disagree.
        s.frames.push_back({layer_chunk({.name = "a"}), cel_chunk({.width = 2, .height = 2, .stream = c.stream})});
        const Read r = read(build(s));
        if (c.reason == nullptr) {
            EXPECT_EQ(r.status, Status::ok);
            continue;
        }
        EXPECT_EQ(r.status, Status::cannot_read);
        EXPECT_EQ(r.diagnosis.fact, Fact::aseprite_broken);
        EXPECT_STREQ(r.diagnosis.text, c.reason);
    }
}

// The limit is on the sum over all frames: 4 frames of 4 x 4 take 64 pixels, which a limit of 64
// just allows and one of 63 refuses. The diagnosis holds the sum in values[3] and the limit in
// values[4].
TEST(AsepriteReader, TheFramesPixelsTogetherCountAgainstTheLimit) {
    Sprite s;
    s.width = 4;
    s.height = 4;
    for (int f = 0; f < 4; ++f) s.frames.push_back({});
    s.frames[0].push_back(layer_chunk({.name = "a"}));
    Limits limits;
    limits.pixels = 64;
    EXPECT_EQ(read(build(s), AsepritePixels::rgba, limits).status, Status::ok);
    limits.pixels = 63;
    Read r = read(build(s), AsepritePixels::rgba, limits);
    EXPECT_EQ(r.status, Status::too_large);
    EXPECT_EQ(r.diagnosis.fact, Fact::aseprite_frames_over_budget);
    EXPECT_EQ(r.diagnosis.values[3], 64);
    EXPECT_EQ(r.diagnosis.values[4], 63);

    // A cel's declared size is judged before any of it is inflated.
    limits.pixels = 64;
    // 65 pixels are one more than the limit, and the stream is only a zlib header with nothing
    // after it. Inflating it first would end in a complaint about broken data; too_large shows
    // that the size was checked before.
    s.frames[1].push_back(cel_chunk({.width = 65, .height = 1, .stream = {0x78, 0x9C}}));
    r = read(build(s), AsepritePixels::rgba, limits);
    EXPECT_EQ(r.status, Status::too_large);
    EXPECT_EQ(r.diagnosis.fact, Fact::aseprite_cel_too_large);
    EXPECT_EQ(r.diagnosis.values[0], 1);
}

// A tileset chunk of count tiles of w x h pixels, stored one under another.
Bytes tileset_chunk(std::uint32_t id, std::uint32_t flags, std::uint32_t count, std::uint32_t w, std::uint32_t h,
                    const Bytes& pixels) {
    // The flags decide what follows the name: with bit 1 come 8 bytes, with bit 2 the size of the
    // compressed tiles and then the tiles. With both bits set the parts come in that order.
    Bytes d;
    put32(&d, id);
    put32(&d, flags);
    put32(&d, count);
    put16(&d, w);
    put16(&d, h);
    put16(&d, 1);
    zeros(&d, 14);
    put_string(&d, "set");
    if ((flags & 1) != 0) zeros(&d, 8);
    if ((flags & 2) != 0) {
        const Bytes z = deflated(pixels);
        put32(&d, static_cast<std::uint32_t>(z.size()));
        d.insert(d.end(), z.begin(), z.end());
    }
    return chunk(0x2023, d);
}

// The top three bits of a tile's number. tilemap_cel writes the same values into the cel as its
// masks, and the tests combine them with a tile's index, which keeps the lower 29 bits: X_FLIP | 1
// is tile 1 mirrored.
constexpr std::uint32_t X_FLIP = 0x20000000u, Y_FLIP = 0x40000000u, TURN = 0x80000000u;

Bytes tilemap_cel(std::uint32_t layer, std::int32_t x, std::int32_t y, std::uint32_t columns, std::uint32_t rows,
                  const std::vector<std::uint32_t>& tiles) {
    Bytes d;
    put16(&d, layer);
    // The cast and the mask store a negative position as its 16-bit two's complement: -1 becomes
    // 0xFFFF.
    put16(&d, static_cast<std::uint32_t>(x) & 0xFFFF);
    put16(&d, static_cast<std::uint32_t>(y) & 0xFFFF);
    d.push_back(255);
    put16(&d, 3);
    zeros(&d, 7);
    // Columns and rows count tiles, not pixels. With the tileset's 2 x 2 tiles, a map of 2 x 1
    // covers 4 x 2 pixels.
    put16(&d, columns);
    put16(&d, rows);
    put16(&d, 32);
    put32(&d, 0x1FFFFFFFu);
    put32(&d, X_FLIP);
    put32(&d, Y_FLIP);
    put32(&d, TURN);
    zeros(&d, 10);
    Bytes raw;
    // Each tile takes 32 bits, matching the 32 written above, and goes in row by row from the top
    // left. Only these numbers are compressed; the cel's fields before them are plain.
    for (std::uint32_t t : tiles) put32(&raw, t);
    const Bytes z = deflated(raw);
    d.insert(d.end(), z.begin(), z.end());
    return chunk(0x2005, d);
}

// An indexed sprite of 4 x 2 pixels: two 2 x 2 tiles side by side, of a
// tileset whose tile 0 is empty and tile 1 holds 1 2 / 3 4.
Read tiles_read(std::uint32_t second, std::uint32_t tileset_flags = 2 | 4, bool uuid = false) {
    Sprite s;
    // The header flag and layer_chunk's second argument are both taken from uuid, so that the file
    // built always agrees with itself.
    if (uuid) s.flags |= 4;
    s.depth = 8;
    s.width = 4;
    s.height = 2;
    Layer map{.name = "map", .type = 2};
    // The tileset holds two tiles of four indices each. The left half of the picture is always
    // plain tile 1, and only the right one changes with second, so each case shows its tile beside
    // an unturned one.
    s.frames.push_back({layer_chunk(map, uuid), tileset_chunk(0, tileset_flags, 2, 2, 2, {0, 0, 0, 0, 1, 2, 3, 4}),
                        tilemap_cel(0, 0, 0, 2, 1, {1, second})});
    return read(build(s), AsepritePixels::indices);
}

TEST(AsepriteReader, TilemapsDrawTheirTilesTurnedAndFlipped) {
    struct Case {
        std::uint32_t bits;
        Bytes second;  // the second tile's pixels, rows of two
    };
    // The stored tile 1 2 / 3 4; a quarter turn clockwise gives 3 1 / 4 2,
    // and the flips mirror what the turn gave.
    const Case cases[] = {
        {0, {1, 2, 3, 4}},
        {X_FLIP, {2, 1, 4, 3}},
        {Y_FLIP, {3, 4, 1, 2}},
        {X_FLIP | Y_FLIP, {4, 3, 2, 1}},
        {TURN, {3, 1, 4, 2}},
        {TURN | X_FLIP, {1, 3, 2, 4}},
        {TURN | Y_FLIP, {4, 2, 3, 1}},
    };
    // The order of the steps shows in the mixed cases. Turning first gives 3 1 / 4 2, and TURN |
    // X_FLIP then mirrors that to 1 3 / 2 4. Mirroring first and turning after would give 4 2 / 3
    // 1, which is what TURN | Y_FLIP has to give.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const Read r = tiles_read(1 | c.bits);
        ASSERT_EQ(r.status, Status::ok) << r.diagnosis.text;
        // The picture is 4 wide, so each of its rows is a row of the left tile followed by the
        // same row of the right one: 1 2 and the second's first two, then 3 4 and its last two.
        EXPECT_EQ(r.frames[0], (Bytes{1, 2, c.second[0], c.second[1], 3, 4, c.second[2], c.second[3]}));
    }
    // A layer's UUID comes after its tileset's index.
    Read r = tiles_read(1, 2 | 4, true);
    ASSERT_EQ(r.status, Status::ok) << r.diagnosis.text;
    EXPECT_EQ(r.frames[0], (Bytes{1, 2, 1, 2, 3, 4, 3, 4}));
    // Tile 0 is empty: the transparent index shows through.
    r = tiles_read(0);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames[0], (Bytes{1, 2, 0, 0, 3, 4, 0, 0}));
    // The tileset has tiles 0 and 1, so 2 is the first number past its end. It is refused and not
    // treated as an empty tile.
    r = tiles_read(2);
    EXPECT_EQ(r.status, Status::cannot_read);
    EXPECT_STREQ(r.diagnosis.text, "a tile of no tile of its tileset");
    // Without bit 2 the chunk carries no tiles of its own. The layer that needs them is refused by
    // name, with a fact other than that for a broken file.
    r = tiles_read(1, 1 | 4);
    EXPECT_EQ(r.status, Status::cannot_read);
    EXPECT_EQ(r.diagnosis.fact, Fact::aseprite_tileset_elsewhere);
    EXPECT_STREQ(r.diagnosis.names[0], "map");
}

TEST(AsepriteReader, TilemapsAreClippedToTheCanvas) {
    Sprite s;
    s.depth = 8;
    s.width = 2;
    s.height = 2;
    s.frames.push_back({layer_chunk({.name = "map", .type = 2}),
                        tileset_chunk(0, 2, 2, 2, 2, {0, 0, 0, 0, 1, 2, 3, 4}),
                        tilemap_cel(0, -1, 1, 2, 2, {1, 1, 1, 1})});
    const Read r = read(build(s), AsepritePixels::indices);
    ASSERT_EQ(r.status, Status::ok) << r.diagnosis.text;
    EXPECT_EQ(r.frames[0], (Bytes{0, 0, 2, 1}));
}

// Serves as both callbacks of the LineSink. It appends, so a line that arrives in several pieces
// is put together in order, and it goes by count without needing a terminator.
void take_line(void* context, const char* bytes, std::size_t count) {
    static_cast<std::string*>(context)->append(bytes, count);
}

std::string english_line(const Read& r) {
    // The file name is only text for the start of the line; the sprites themselves are read from
    // memory.
    std::string line;
    format_diagnostic("hero.aseprite", r.status, r.diagnosis, MessageLanguage::english,
                      LineSink{&line, take_line, take_line});
    return line;
}

// The reader's facts in the words of their lines: each value where its
// text says it is.
TEST(AsepriteReader, RefusalsTellTheirLines) {
    Cel c{.layer = 1, .type = 0, .width = 1, .height = 1, .pixels = rgba({0xFFFFFFFF})};
    EXPECT_EQ(english_line(read(build(two_layers({.name = "shade", .blend = 10}, c)))),
              "hero.aseprite: layer shade uses the blend mode difference (10); only the normal mode is composited\n");
    EXPECT_EQ(english_line(read(build(indexed_sprite(128)), AsepritePixels::indices)),
              "hero.aseprite: frame 0: layer fg of an indexed sprite is drawn at alpha 128, which no index holds; -c "
              "converts it by its colours\n");
    Sprite s;
    s.width = 4;
    s.height = 4;
    s.frames = {{}, {}};
    Limits limits;
    // Two frames of 16 pixels take 32, one more than this limit. The line has to name the frames,
    // the size, the sum and the limit each in its place, so all the values differ where a mix-up
    // would matter.
    limits.pixels = 31;
    EXPECT_EQ(english_line(read(build(s), AsepritePixels::rgba, limits)),
              "hero.aseprite: 2 frames of 4 x 4 pixels take 32 pixels together, at most 31 are read\n");
    Bytes long_frame = build(s);
    // The file's header takes 128 bytes, so this is the low byte of the first frame's size. The
    // frame now claims at least 255 bytes, while the two empty frames together have only 32, and
    // the line names byte 128 as the place.
    long_frame[128] = 0xFF;
    EXPECT_EQ(english_line(read(long_frame)),
              "hero.aseprite: damaged Aseprite file at byte 128: a frame's size does not fit the file\n");
}

// A sprite with a bit of everything, for the damaged files below.
Bytes everything() {
    Sprite s = indexed_sprite(255);
    // The second frame adds a linked cel and a raw one to the first frame's palette, background
    // layer, raw cel and compressed cel.
    s.frames.push_back({cel_chunk({.type = 1, .link = 0}), cel_chunk({.layer = 1, .type = 0, .width = 1,
                                                                       .height = 1, .pixels = {3}})});
    return build(s);
}

TEST(AsepriteReader, EveryCutOfAFileIsRefusedAsDamaged) {
    const Bytes file = everything();
    // The whole file has to read first; otherwise the refusals below could come from the sprite
    // itself and not from the cut.
    ASSERT_EQ(read(file, AsepritePixels::indices).status, Status::ok);
    // Tries each length from 0, an empty file, to one byte short of the whole. Every one must be
    // refused as broken, so no part of the file, not even its last byte, may go missing unnoticed.
    for (std::size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        const Read r = read(cut, AsepritePixels::indices);
        EXPECT_EQ(r.status, Status::cannot_read);
        EXPECT_EQ(r.diagnosis.fact, Fact::aseprite_broken);
    }
}

TEST(AsepriteReader, NoChangedByteMakesItReadOutsideTheFile) {
    // Under the sanitizers, this is where a missed check shows.
    const Bytes file = everything();
    for (std::size_t at = 0; at < file.size(); ++at) {
        // These values stand for all 256: zero, one, the largest positive signed byte, the sign
        // bit alone and all bits set. They push sizes, counts and offsets to their ends while
        // keeping the number of reads at five for each byte.
        for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            Bytes changed = file;
            changed[at] = static_cast<unsigned char>(value);
            const Read r = read(changed, AsepritePixels::indices);
            // Either outcome is allowed, since a changed pixel still makes a good file. What is
            // asked is that a refusal always gives a fact, so that there is a line to print for
            // it.
            if (r.status != Status::ok) {
                EXPECT_NE(r.diagnosis.fact, Fact::none) << at;
            }
        }
    }
}

Bytes read_all(const fs::path& path) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
    // cannot be opened gives empty Bytes and no error, so a caller has to notice that itself.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path corpus_file(const char* name) { return fs::path(corpus_dir()) / "aseprite" / name; }

// What the corpus's README says of each sprite, and what the reader makes
// of it: every file is read whole or refused with its line.
TEST(AsepriteCorpus, EverySpriteReadsAsItsReadmeSaysOrIsRefused) {
    GRIX_REQUIRE_CORPUS("aseprite");
    struct Expected {
        const char* name;
        AsepriteMode mode;
        std::uint32_t width, height, frames, layers;
        Fact refused;  // none: every frame reads
    };
    const Expected sprites[] = {
        {"abcd.aseprite", AsepriteMode::indexed, 32, 32, 1, 4, Fact::none},
        {"1empty3.aseprite", AsepriteMode::rgba, 32, 32, 3, 2, Fact::none},
        {"groups2.aseprite", AsepriteMode::indexed, 8, 8, 1, 6, Fact::none},
        {"groups3abc.aseprite", AsepriteMode::rgba, 9, 11, 1, 12, Fact::none},
        {"bg-index-3.aseprite", AsepriteMode::indexed, 4, 4, 1, 2, Fact::none},
        {"tags3.aseprite", AsepriteMode::rgba, 4, 4, 12, 3, Fact::none},
        {"tags3x123reps.aseprite", AsepriteMode::rgba, 4, 4, 9, 3, Fact::none},
        {"point4frames.aseprite", AsepriteMode::indexed, 16, 16, 4, 2, Fact::none},
        {"point2frames.aseprite", AsepriteMode::indexed, 10, 10, 2, 1, Fact::none},
        {"2f-index-3x3.aseprite", AsepriteMode::indexed, 3, 3, 2, 1, Fact::none},
        {"4f-index-4x4.aseprite", AsepriteMode::indexed, 4, 4, 4, 1, Fact::none},
        {"slices.aseprite", AsepriteMode::indexed, 4, 4, 1, 1, Fact::none},
        {"slices-moving.aseprite", AsepriteMode::indexed, 4, 4, 4, 1, Fact::none},
        {"link.aseprite", AsepriteMode::rgba, 8, 8, 2, 3, Fact::none},
        {"cut_paste.aseprite", AsepriteMode::indexed, 5, 5, 1, 2, Fact::none},
        {"z-order.aseprite", AsepriteMode::rgba, 7, 15, 1, 9, Fact::none},
        {"file-tests-props.aseprite", AsepriteMode::indexed, 64, 64, 6, 4, Fact::none},
        {"2x2tilemap2x2tile.aseprite", AsepriteMode::rgba, 6, 6, 1, 1, Fact::none},
        {"2x3tilemap-indexed.aseprite", AsepriteMode::indexed, 4, 5, 3, 1, Fact::none},
        {"3x2tilemap-grayscale.aseprite", AsepriteMode::grayscale, 6, 6, 4, 2, Fact::none},
    };
    for (const Expected& e : sprites) {
        SCOPED_TRACE(e.name);
        const Bytes file = read_all(corpus_file(e.name));
        ASSERT_FALSE(file.empty());
        EXPECT_TRUE(aseprite_recognise(file.data(), file.size()));
        // Asked for RGBA every sprite gives it; an indexed one also its indices.
        for (AsepritePixels pixels : {AsepritePixels::rgba, AsepritePixels::indices}) {
            // Sprites that store colours or grey have no indices to give, so this reading is left
            // out for them.
            if (pixels == AsepritePixels::indices && e.mode != AsepriteMode::indexed) continue;
            const Read r = read(file, pixels);
            if (e.refused != Fact::none) {
                EXPECT_EQ(r.status, Status::cannot_read);
                EXPECT_EQ(r.diagnosis.fact, e.refused);
                continue;
            }
            ASSERT_EQ(r.status, Status::ok) << r.diagnosis.text;
            ASSERT_EQ(r.frames.size(), e.frames);
            // Bytes for each pixel: one for an index, four for RGBA. A 9 x 11 sprite read as RGBA
            // must give frames of 9 * 11 * 4 = 396 bytes.
            const std::size_t depth = pixels == AsepritePixels::indices ? 1 : 4;
            for (const Bytes& frame : r.frames) EXPECT_EQ(frame.size(), e.width * e.height * depth);
        }
        if (e.refused != Fact::none) continue;
        AsepriteSprite sprite;
        // Opened once more because a Read does not keep the sprite's mode, size or layers. No
        // frame is asked for, and null stands in for the diagnosis, which opening takes as
        // optional.
        ASSERT_EQ(aseprite_open(memory_source(file), LIMITS, AsepritePixels::rgba, &sprite, nullptr), Status::ok);
        EXPECT_EQ(sprite.mode, e.mode);
        EXPECT_EQ(sprite.width, e.width);
        EXPECT_EQ(sprite.height, e.height);
        EXPECT_EQ(sprite.layers.size(), e.layers);
    }
}

std::vector<bool> shown_layers(const char* name) {
    AsepriteSprite sprite;
    const Bytes file = read_all(corpus_file(name));
    // EXPECT and not ASSERT: in GoogleTest a fatal assertion returns without a value, so it can
    // only stand in a function that returns void.
    EXPECT_EQ(aseprite_open(memory_source(file), LIMITS, AsepritePixels::rgba, &sprite, nullptr), Status::ok);
    std::vector<bool> shown;
    // One entry for each layer in the file's order, groups included. The flag already takes the
    // groups above into account, so a layer shown by itself but inside a hidden group comes out
    // false.
    for (const AsepriteLayer& layer : sprite.layers) shown.push_back(layer.shown);
    return shown;
}

TEST(AsepriteCorpus, HiddenLayersAndGroupsAreTheReadmesOnes) {
    GRIX_REQUIRE_CORPUS("aseprite");
    // player, player/body, player/head, items, items/sword, items/gun
    EXPECT_EQ(shown_layers("groups2.aseprite"), (std::vector<bool>{true, true, true, true, true, false}));
    // a, a/a, a/b, a/c, b, b/a, b/b, b/c, c, c/a, c/b, c/c: b/b, c, c/a and
    // c/b are hidden, and c/c with its group.
    EXPECT_EQ(shown_layers("groups3abc.aseprite"), (std::vector<bool>{true, true, true, true, true, true, false,
                                                                      true, false, false, false, false}));
}

TEST(AsepriteCorpus, SmallIndexedSpritesGiveTheirIndicesFrameByFrame) {
    GRIX_REQUIRE_CORPUS("aseprite");
    // 2f-index-3x3: transparent index 21 and a stroke of 8 on 11 that turns
    // from upright to diagonal.
    Read r = read(read_all(corpus_file("2f-index-3x3.aseprite")), AsepritePixels::indices);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames, (std::vector<Bytes>{{11, 8, 11, 11, 8, 11, 11, 8, 11}, {8, 11, 11, 11, 8, 11, 11, 11, 8}}));
    // 4f-index-4x4: transparent index 0, a stroke that moves down frame by
    // frame.
    r = read(read_all(corpus_file("4f-index-4x4.aseprite")), AsepritePixels::indices);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_EQ(r.frames, (std::vector<Bytes>{{0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
                                            {0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
                                            {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0},
                                            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0}}));
    EXPECT_EQ(r.durations, (std::vector<std::uint32_t>{100, 100, 100, 100}));
}

TEST(AsepriteCorpus, TheSpecialTransparentIndexIsTransparentInEveryLayerButTheBackground) {
    GRIX_REQUIRE_CORPUS("aseprite");
    // bg-index-3: index 3, in the corners, is transparent (neither layer is
    // a background layer), never a colour of the palette.
    const Bytes file = read_all(corpus_file("bg-index-3.aseprite"));
    const Read indices = read(file, AsepritePixels::indices);
    ASSERT_EQ(indices.status, Status::ok);
    EXPECT_EQ(indices.frames[0], (Bytes{3, 0, 0, 3, 2, 2, 1, 1, 2, 2, 1, 1, 3, 0, 0, 3}));
    EXPECT_EQ(indices.transparent, (std::vector<std::uint64_t>{4}));
    const Read colours = read(file, AsepritePixels::rgba);
    ASSERT_EQ(colours.status, Status::ok);
    // Ties the two readings together pixel by pixel: where the index is 3 the alpha, at i * 4 + 3,
    // must be 0, and everywhere else 255. The corners are the four pixels counted above.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(colours.frames[0][i * 4 + 3], indices.frames[0][i] == 3 ? 0 : 255) << i;
}

TEST(AsepriteCorpus, TagsAndAnEmptyFrame) {
    GRIX_REQUIRE_CORPUS("aseprite");
    const Read empty = read(read_all(corpus_file("1empty3.aseprite")));
    ASSERT_EQ(empty.status, Status::ok);
    // The middle frame has nothing drawn on it and comes as 32 * 32 * 4 zero bytes; the comparison
    // after it makes sure that the first frame is not just as empty.
    EXPECT_EQ(empty.frames[1], Bytes(32 * 32 * 4, 0));
    EXPECT_NE(empty.frames[0], empty.frames[1]);
    ASSERT_EQ(empty.tags.size(), 2u);
    EXPECT_STREQ(empty.tags[0].name, "a");
    EXPECT_EQ(empty.tags[0].last, 1u);
    EXPECT_STREQ(empty.tags[1].name, "b");
    EXPECT_EQ(empty.tags[1].first, 2u);

    const Read tags = read(read_all(corpus_file("tags3.aseprite")));
    ASSERT_EQ(tags.status, Status::ok);
    ASSERT_EQ(tags.tags.size(), 3u);
    const AsepriteDirection directions[] = {AsepriteDirection::forward, AsepriteDirection::reverse,
                                            AsepriteDirection::ping_pong};
    const char* names[] = {"forward", "reverse", "pingpong"};
    for (std::size_t t = 0; t < 3; ++t) {
        EXPECT_STREQ(tags.tags[t].name, names[t]);
        EXPECT_EQ(tags.tags[t].direction, directions[t]);
        // The twelve frames are shared out in runs of four: tag 0 has frames 0 to 3, tag 1 has 4
        // to 7 and tag 2 has 8 to 11, the last frame included.
        EXPECT_EQ(tags.tags[t].first, 4 * t);
        EXPECT_EQ(tags.tags[t].last, 4 * t + 3);
    }
    // Its repeats as stored: 1, 1 and 2.
    const Read repeats = read(read_all(corpus_file("tags3x123reps.aseprite")));
    ASSERT_EQ(repeats.status, Status::ok);
    ASSERT_EQ(repeats.tags.size(), 3u);
    EXPECT_EQ(repeats.tags[0].repeat, 1u);
    EXPECT_EQ(repeats.tags[1].repeat, 1u);
    EXPECT_EQ(repeats.tags[2].repeat, 2u);
}

// A file is read through a window of its bytes: frames, chunks and cels
// that lie across the window's edges, and cels larger than it, read from a
// file give what they give from memory.
TEST(AsepriteReader, ReadInPiecesFromAFileOfManyFramesItGivesTheSameFrames) {
    struct Case {
        const char* name;
        std::uint32_t cel_type;  // 0 raw, 2 compressed
        std::uint32_t side;      // of the canvas and of each cel
        bool linked;             // every third frame links to the one before
    };
    const Case cases[] = {
        {"small compressed cels", 2, 6, false},
        {"large compressed cels", 2, 40, false},
        {"small raw cels", 0, 9, false},
        {"raw cels larger than the window", 0, 37, false},
        {"linked cels", 2, 23, true},
    };
    ScratchDir scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite s;
        s.depth = 8;
        s.width = c.side;
        s.height = c.side;
        s.transparent = 7;
        for (std::uint32_t f = 0; f < 30; ++f) {
            std::vector<Bytes> chunks;
            if (f == 0) {
                chunks.push_back(palette_chunk(8, 0, {0xFF000000, 0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444,
                                                      0xFF555555, 0xFF666666, 0x00777777}));
                chunks.push_back(layer_chunk({.name = "bg", .flags = 1 | 8}));
                chunks.push_back(layer_chunk({.name = "fg"}));
            }
            // Chunks of every size, so that the window's edges fall anywhere.
            if (f == 17) chunks.push_back(tags_chunk({{.first = 2, .last = 9, .name = std::string(f, 'w')}}));
            for (std::uint32_t layer = 0; layer < 2; ++layer) {
                // Frames 2, 5, 8 and so on link to the frame before, which always holds cels of
                // its own. Frame 0 never gets here, so f - 1 cannot wrap around.
                if (c.linked && f % 3 == 2) {
                    chunks.push_back(cel_chunk({.layer = layer, .type = 1, .link = f - 1}));
                    continue;
                }
                Bytes pixels(std::size_t{c.side} * c.side);
                // Stepping by 5 modulo 8 passes through all eight indices, 0 5 2 7 4 1 6 3, so the
                // transparent index 7 turns up in both layers. Adding f and layer makes
                // neighbouring frames and layers differ, so a mixed-up cel shows.
                for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 5 + f + layer) % 8);
                // The cel's side varies between the canvas's and two less, for instance 6, 5 and
                // 4, which changes the chunks' lengths. Together with an x of 0 or 1, a full-sized
                // cel in an odd frame also loses a column at the right edge.
                const std::uint32_t side = c.side - (layer + f) % 3;
                pixels.resize(std::size_t{side} * side);
                chunks.push_back(cel_chunk({.layer = layer, .x = static_cast<std::int32_t>(f % 2), .type = c.cel_type,
                                            .width = side, .height = side, .pixels = pixels}));
            }
            s.frames.push_back(chunks);
        }
        const Bytes file = build(s);
        const std::string path = scratch.file("sprite.aseprite");
        // The stream is a temporary that ends with this statement, which flushes and closes the
        // file before it is opened for reading below.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                     static_cast<std::streamsize>(file.size()));
        for (const AsepritePixels pixels : {AsepritePixels::indices, AsepritePixels::rgba}) {
            const Read whole = read(file, pixels);
            ASSERT_EQ(whole.status, Status::ok);
            OpenedFile opened;
            std::uint64_t length = 0;
            ASSERT_TRUE(opened.open(platform_file_system(), path.c_str(), &length));
            // The handle has to stay open through the whole call, as frames are read from the file
            // when they are asked for and not all at opening. The Read holds copies, so opened may
            // end afterwards.
            const Read pieces = read_from(file_source(platform_file_system(), opened.handle(), length), pixels, LIMITS);
            ASSERT_EQ(pieces.status, Status::ok);
            EXPECT_EQ(pieces.frames, whole.frames);
            EXPECT_EQ(pieces.transparent, whole.transparent);
            ASSERT_EQ(pieces.tags.size(), 1u);
            EXPECT_STREQ(pieces.tags[0].name, whole.tags[0].name);
        }
    }
}

// Takes every .aseprite file in the folder, not only those of the table above, and each has to
// read without a refusal as RGBA.
TEST(AsepriteCorpus, ReadInPiecesFromTheFileItGivesTheSameFrames) {
    GRIX_REQUIRE_CORPUS("aseprite");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(corpus_dir()) / "aseprite")) {
        if (entry.path().extension() != ".aseprite") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Bytes file = read_all(entry.path());
        const Read whole = read(file);
        ASSERT_EQ(whole.status, Status::ok);
        OpenedFile opened;
        std::uint64_t length = 0;
        ASSERT_TRUE(opened.open(platform_file_system(), entry.path().string().c_str(), &length));
        // Declared after opened, so it ends first: the sprite draws on the file's handle for as
        // long as it gives frames.
        AsepriteSprite sprite;
        ASSERT_EQ(aseprite_open(file_source(platform_file_system(), opened.handle(), length), LIMITS,
                                AsepritePixels::rgba, &sprite, nullptr),
                  Status::ok);
        for (const Bytes& expected : whole.frames) {
            AsepriteFrame frame;
            ASSERT_EQ(aseprite_next_frame(&sprite, &frame, nullptr), Status::ok);
            EXPECT_EQ(Bytes(frame.pixels, frame.pixels + frame.stride * sprite.height), expected);
        }
        // Past the last frame there is none.
        AsepriteFrame past;
        // Asking once more than frame_count is a refusal, not a repeat of the last frame or a
        // return to the first. A null diagnosis is accepted here as well.
        EXPECT_EQ(aseprite_next_frame(&sprite, &past, nullptr), Status::cannot_read);
    }
}

}  // namespace
