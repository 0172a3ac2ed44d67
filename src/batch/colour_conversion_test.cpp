// -c through the whole conversion: each rule of mapping by colour, for PNG
// of every colour type and for palette and true-colour BMP, must give the
// bytes of a palette BMP whose indices are the levels the rule names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "common/diagnosis.h"
#include "support/bmp_builder.h"
#include "support/image_testing.h"
#include "support/png_builder.h"

namespace {

// Builds small PNG and BMP pictures in memory, converts them by colour and compares the bytes with
// those of a second picture whose pixels already hold the expected levels, so no output bytes are
// spelled out here. The two rules tables pair a picture with its status, rule and levels, and
// expect_mapped runs each row through several modes and both orders. The other tests look at what
// comes with the bytes or instead of them: the diagnosis, its hints, the colour report and the
// refusals. The levels count from light to dark, against the grey values: white, 255, is 0 and
// black is 3.
constexpr std::uint8_t W = 0, L = 1, D = 2, B = 3, T = 4;  // the levels, T transparent

// The levels are compared only after STATUS_OK, so a row that expects a refusal leaves them empty.
// Its rule still counts, since it tells why the colours were refused.
struct Expectation {
    Status status;
    ColourRule rule;
    Bytes levels;  // one a pixel, top row first
};

// The twin: the levels as indices of an 8-bit palette BMP.
Bytes twin_of(const Bytes& levels, std::size_t width) {
    TestBmp bmp;
    bmp.width = static_cast<std::int32_t>(width);
    // The division drops a remainder, so the levels must fill whole rows: 8 levels at width 4 make
    // two rows, and the first four are the top one.
    bmp.height = static_cast<std::int32_t>(levels.size() / width);
    bmp.indices = levels;
    return make_bmp(bmp);
}

// In modes 2 and 3, and as a sprite where the width allows.
void expect_mapped(const Bytes& file, const Expectation& e, std::size_t width) {
    for (unsigned mode : {2u, 3u, 5u}) {
        // A row 8 pixels wide is converted six times, in three modes and two orders; a row 4 wide
        // four times, because mode 5 is passed over.
        if (mode == 5 && width % 8 != 0) continue;
        for (unsigned order : {0u, 1u}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", order " + std::to_string(order));
            ConvertOptions options = options_for(mode, order);
            options.by_colour = true;
            Diagnosis diagnosis;
            ConvertReport report;
            const Converted got = convert_with(file, options, &diagnosis, &report);
            // A failed ASSERT leaves this function but not the test that called it: the other
            // modes of the row are skipped, and the table goes on with its next row.
            ASSERT_EQ(got.status, e.status);
            // Checked before the status is looked at, so that a refusal for the wrong reason fails
            // too: equal_luminance and too_many_colours share STATUS_BAD_DEPTH.
            EXPECT_EQ(report.colours.rule, e.rule);
            EXPECT_TRUE(got.file_released);
            if (e.status == STATUS_OK) {
                // The twin goes through the same mode and order, so a difference points to the
                // mapping of colours and not to the layout of the output.
                EXPECT_EQ(got.bytes, convert_bytes(twin_of(e.levels, width), mode, order).bytes);
            }
        }
    }
}

// Makes a picture one row high from samples given one a channel, whatever the depth. A caller that
// wants more rows sets width and height afterwards; their product must stay the number of pixels.
TestPng png_of(std::uint8_t colour_type, std::uint8_t depth, std::vector<std::uint16_t> samples) {
    TestPng png;
    png.colour_type = colour_type;
    png.bit_depth = depth;
    // The size must be read before the samples are moved away below. With four channels, 16
    // samples give a width of 4.
    png.width = static_cast<std::uint32_t>(samples.size() / png_channels(colour_type));
    png.height = 1;
    png.samples = std::move(samples);
    return png;
}

// Splits 0xRRGGBB into three 8-bit samples in the order red, green, blue: 0x306230 becomes 0x30,
// 0x62, 0x30. The shift binds tighter than the mask, so no brackets are needed.
std::vector<std::uint16_t> rgb(const std::vector<std::uint32_t>& colours) {
    std::vector<std::uint16_t> out;
    for (std::uint32_t c : colours) {
        out.push_back(static_cast<std::uint16_t>(c >> 16 & 0xFF));
        out.push_back(static_cast<std::uint16_t>(c >> 8 & 0xFF));
        out.push_back(static_cast<std::uint16_t>(c & 0xFF));
    }
    return out;
}

TEST(ColourConversion, PngRulesTable) {
    // The greens of an old handheld, lightest first.
    const std::uint32_t g0 = 0x9BBC0F, g1 = 0x8BAC0F, g2 = 0x306230, g3 = 0x0F380F;
    // Entries 2 and 3 have alpha 0 and 100, both below 128, and become transparent. Red and blue
    // then no longer count as colours: white and black are left, and the rule is greys, not
    // ranked.
    TestPng trns = png_of(3, 2, {0, 1, 2, 3, 0, 1, 2, 3});
    trns.palette = {0xFFFFFF, 0x000000, 0xFF0000, 0x0000FF};
    trns.palette_alpha = {255, 255, 0, 100};
    TestPng key = png_of(2, 8, rgb({0xFFFFFF, 0x00FF00, 0x000000, 0xFFFFFF}));
    // One value a channel: pure green is the transparent colour. Without the key the green pixel
    // would be a third, tinted colour and the row could not expect greys.
    key.colour_key = {0, 255, 0};
    TestPng ranked_palette = png_of(3, 8, {3, 2, 1, 0, 0, 1, 2, 3});
    // The entries are deliberately out of order of lightness, so an index taken for a rank would
    // fail: index 1 is the darkest green and must give B, index 2 the second lightest and must
    // give L.
    ranked_palette.palette = {g0, g3, g1, g2};
    TestPng imagemagick = png_of(3, 2, {0, 1, 2, 0, 1, 2, 0, 1});
    // The palette runs from dark to light, so index 0 must become B and index 2 W. Indices passed
    // on unmapped would give W and D instead.
    imagemagick.palette = {0x000000, 0x555555, 0xFFFFFF};
    struct Row {
        const char* name;
        TestPng png;
        Expectation expected;
    };
    // The greys stand for 255, 170, 85 and 0, so the borders lie at 212.5, 127.5 and 42.5: 200
    // gives L, 30 gives B, and the neighbours 128 and 127 fall to L and D. With three ranked
    // colours the lightest is W and the darkest B; red's 54 is 31 away from 85 but 116 from 170,
    // hence D. The alpha row holds both sides of its border, 128 opaque and 127 transparent.
    const Row rows[] = {
        {"greys, each to the nearest level", png_of(0, 8, {255, 170, 85, 0, 200, 30, 128, 127}),
         {STATUS_OK, ColourRule::greys, {W, L, D, B, L, B, L, D}}},
        {"ImageMagick's four-grey palette order", imagemagick, {STATUS_OK, ColourRule::greys, {B, D, W, B, D, W, B, D}}},
        {"four tinted colours by rank", png_of(2, 8, rgb({g2, g0, g3, g1, g1, g3, g0, g2})),
         {STATUS_OK, ColourRule::ranked, {D, W, B, L, L, B, W, D}}},
        {"four tinted palette entries by rank", ranked_palette,
         {STATUS_OK, ColourRule::ranked, {D, L, B, W, W, B, L, D}}},
        // Red's luminance, 54, is nearer dark grey.
        {"three: the middle one to the nearer grey", png_of(2, 8, rgb({0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000})),
         {STATUS_OK, ColourRule::ranked, {D, W, B, D}}},
        // Orange's luminance, 146, is nearest light grey.
        {"one colour: the nearest level", png_of(2, 8, rgb({0xFF8000, 0xFF8000, 0xFF8000, 0xFF8000})),
         {STATUS_OK, ColourRule::ranked, {L, L, L, L}}},
        {"two of equal luminance", png_of(2, 8, rgb({0x646E64, 0x756495, 0x646E64, 0x000000})),
         {STATUS_BAD_DEPTH, ColourRule::equal_luminance, {}}},
        {"five colours", png_of(2, 8, rgb({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808000, 0, 0, 0})),
         {STATUS_BAD_DEPTH, ColourRule::too_many_colours, {}}},
        {"transparent below alpha 128",
         png_of(6, 8, {255, 255, 255, 255, 0, 0, 0, 128, 255, 0, 0, 127, 255, 255, 255, 0}),
         {STATUS_OK, ColourRule::greys, {W, B, T, T}}},
        {"grey and alpha", png_of(4, 8, {255, 255, 0, 255, 85, 0, 170, 200}), {STATUS_OK, ColourRule::greys, {W, B, T, L}}},
        {"tRNS of a palette", trns, {STATUS_OK, ColourRule::greys, {W, B, T, T, W, B, T, T}}},
        {"colour key", key, {STATUS_OK, ColourRule::greys, {W, T, B, W}}},
        {"16-bit greys", png_of(0, 16, {65535, 43690, 21845, 0}), {STATUS_OK, ColourRule::greys, {W, L, D, B}}},
        {"16-bit colours by rank",
         png_of(2, 16, {0x3030, 0x6262, 0x3030, 0x9B9B, 0xBCBC, 0x0F0F, 0x0F0F, 0x3838, 0x0F0F, 0x8B8B, 0xACAC, 0x0F0F}),
         {STATUS_OK, ColourRule::ranked, {D, W, B, L}}},
        {"1-bit grey", png_of(0, 1, {1, 0, 0, 1}), {STATUS_OK, ColourRule::greys, {W, B, B, W}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expect_mapped(make_png(row.png), row.expected, row.png.width);
    }
}

TEST(ColourConversion, RefusedColoursAreNamedInTheDiagnosis) {
    ConvertOptions options = options_for(3);
    options.by_colour = true;
    Diagnosis diagnosis;
    EXPECT_EQ(convert_with(make_png(png_of(2, 8, rgb({0x646E64, 0x756495, 0, 0}))), options, &diagnosis).status,
              STATUS_BAD_DEPTH);
    EXPECT_EQ(diagnosis.fact, Fact::colours_equal_luminance);
    // The sum is compared because either colour may come first; the test does not fix their order.
    EXPECT_EQ(diagnosis.values[0] + diagnosis.values[1], 0x646E64 + 0x756495);

    // Six different colours, black among them. 0x808000 stands last, so it is the one that the
    // list of five leaves out although the count includes it.
    TestPng five = png_of(2, 8, rgb({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0, 0, 0x808000}));
    // Folds the eight pixels into two rows of four, so that a place with y above 0 is tested: the
    // first black pixel, number 4, lands at x 0, y 1.
    five.width = 4;
    five.height = 2;
    EXPECT_EQ(convert_with(make_png(five), options, &diagnosis).status, STATUS_BAD_DEPTH);
    EXPECT_EQ(diagnosis.fact, Fact::colours_too_many);
    EXPECT_EQ(diagnosis.values[0], 6);
    // The first five in reading order, each with its first pixel.
    const ColourPlace expected[] = {{0xFF0000, 0, 0}, {0x00FF00, 1, 0}, {0x0000FF, 2, 0}, {0xFFFFFF, 3, 0},
                                    {0x000000, 0, 1}};
    // Stops the test here when the count is wrong, since the loop below reads five entries.
    ASSERT_EQ(diagnosis.colour_count, 5);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(diagnosis.colours[i].rgb, expected[i].rgb) << i;
        EXPECT_EQ(diagnosis.colours[i].x, expected[i].x) << i;
        EXPECT_EQ(diagnosis.colours[i].y, expected[i].y) << i;
    }
}

// The refusal of many colours offers the options that convert them, typed,
// so that the page can give each its button; a refusal they would not help
// offers none.
TEST(ColourConversion, ManyColoursOfferDitherAndColours) {
    ConvertOptions options = options_for(3);
    options.by_colour = true;
    Diagnosis diagnosis;
    TestPng five = png_of(2, 8, rgb({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0, 0, 0x808000}));
    five.width = 4;
    five.height = 2;
    ASSERT_EQ(convert_with(make_png(five), options, &diagnosis).status, STATUS_BAD_DEPTH);
    ASSERT_EQ(diagnosis.fact, Fact::colours_too_many);
    // The checks below read both hints and their order, so the count has to hold first.
    ASSERT_EQ(diagnosis.hint_count, 2);
    EXPECT_EQ(diagnosis.hints[0].kind, HintKind::dither);
    EXPECT_STREQ(diagnosis.hints[0].option, "--dither");
    EXPECT_STREQ(diagnosis.hints[0].value, "floyd-steinberg");
    EXPECT_EQ(diagnosis.hints[1].kind, HintKind::colours);
    EXPECT_STREQ(diagnosis.hints[1].option, "--colours");
    EXPECT_STREQ(diagnosis.hints[1].value, "");

    // The diagnosis of the refusal above is used again on purpose: the two hints it holds must be
    // gone afterwards.
    ASSERT_EQ(convert_with(make_png(png_of(2, 8, rgb({0x646E64, 0x756495, 0, 0}))), options, &diagnosis).status,
              STATUS_BAD_DEPTH);
    EXPECT_EQ(diagnosis.fact, Fact::colours_equal_luminance);
    EXPECT_EQ(diagnosis.hint_count, 0);
}

TEST(ColourConversion, TheReportSaysWhichColourBecameWhichLevel) {
    ConvertOptions options = options_for(3);
    options.by_colour = true;
    ConvertReport report;
    // No diagnosis is asked for here, only the report, which is filled on success.
    ASSERT_EQ(convert_with(make_png(png_of(2, 8, rgb({0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000}))), options, nullptr,
                           &report)
                  .status,
              STATUS_OK);
    ASSERT_EQ(report.colours.rule, ColourRule::ranked);
    ASSERT_EQ(report.colours.ranked_count, 3);
    // The ranked colours come lightest first, not in reading order: the picture starts with red,
    // yet green is entry 0 and red entry 1. One full channel is enough to tell the three apart.
    EXPECT_EQ(report.colours.ranked[0].colour.g, 255);
    EXPECT_EQ(report.colours.ranked[0].level, W);
    EXPECT_EQ(report.colours.ranked[1].colour.r, 255);
    EXPECT_EQ(report.colours.ranked[1].level, D);
    EXPECT_EQ(report.colours.ranked[2].colour.b, 255);
    EXPECT_EQ(report.colours.ranked[2].level, B);
}

// The pixels are values in the file's own layout, not always 0xRRGGBB: at 16 bits without masks,
// pure red is 0x7C00. The width is taken before the vector is moved, and the picture is one row
// high until the caller changes it.
TestTrueColourBmp true_colour(std::uint16_t bits, std::vector<std::uint32_t> pixels) {
    TestTrueColourBmp bmp;
    bmp.width = static_cast<std::int32_t>(pixels.size());
    bmp.height = 1;
    bmp.bit_count = bits;
    bmp.pixels = std::move(pixels);
    return bmp;
}

// Takes one index a byte at every depth, and a palette just as long as the colours given. Both
// sizes are read before their vectors are moved.
TestBmp palette_bmp(std::uint16_t bits, Bytes indices, std::vector<std::uint32_t> colours) {
    TestBmp bmp;
    bmp.width = static_cast<std::int32_t>(indices.size());
    bmp.height = 1;
    bmp.bit_count = bits;
    bmp.indices = std::move(indices);
    bmp.palette_entries = static_cast<std::uint32_t>(colours.size());
    bmp.colours = std::move(colours);
    return bmp;
}

TEST(ColourConversion, BmpRulesTable) {
    std::vector<std::uint32_t> greys256;
    // Each index is its own grey, so index 85 is 0x555555 and index 255 is white.
    for (std::uint32_t i = 0; i < 256; ++i) greys256.push_back(i * 0x010101u);
    std::vector<std::uint32_t> many;
    // A constant step from a fixed start makes 256 different colours, and the three set below
    // differ from them too. The row uses indices 7, 8 and 9 alone, so it passes only if colours
    // are counted in the pixels and not in the palette.
    for (std::uint32_t i = 0; i < 256; ++i) many.push_back(0x102030u + i * 0x000301u);
    many[7] = 0xFF0000;
    many[8] = 0x00FF00;
    many[9] = 0x0000FF;
    // White, green, blue and black in 5-6-5. Four colours go by rank: blue becomes D although it
    // is nearer black than dark grey in luminance.
    TestTrueColourBmp rgb565 = true_colour(16, {0xFFFF, 0x07E0, 0x001F, 0x0000});
    rgb565.compression = 3;
    rgb565.masks[0] = 0xF800;
    rgb565.masks[1] = 0x07E0;
    rgb565.masks[2] = 0x001F;
    // The top byte is the alpha: 0x7F, 127, is transparent and 0x80, 128, is opaque. The last
    // pixel would be white but has alpha 0, so T is expected.
    TestTrueColourBmp alpha = true_colour(32, {0xFFFFFFFF, 0x7F000000, 0x80000000, 0x00FFFFFF});
    alpha.compression = 3;
    // The 108-byte header has a field for the alpha mask, which the 40-byte one lacks.
    alpha.header_size = 108;
    alpha.masks[0] = 0x00FF0000;
    alpha.masks[1] = 0x0000FF00;
    alpha.masks[2] = 0x000000FF;
    alpha.masks[3] = 0xFF000000;
    TestTrueColourBmp top_down = true_colour(24, {0xFFFFFF, 0x000000, 0xAAAAAA, 0x555555, 0, 0, 0, 0xFFFFFF});
    // Two different rows, W B L D above B B B W, so reading them in the usual bottom-up order of a
    // BMP would swap them and fail.
    top_down.width = 4;
    top_down.height = 2;
    top_down.top_down = true;
    struct Row {
        const char* name;
        Bytes file;
        // Stated by hand, because the file is already built into bytes; it must match the picture,
        // or the twin gets another shape.
        std::size_t width;
        Expectation expected;
    };
    // In the plain 32-bit row the white pixel has a fourth byte of 0 and must stay W; taken for
    // alpha, that byte would make it T. The 24-bit row repeats the border between L and D with
    // 0x80 and 0x7F.
    const Row rows[] = {
        {"1 bit, two greens", make_bmp(palette_bmp(1, {0, 1, 1, 0, 1, 0, 0, 0}, {0x0F380F, 0x9BBC0F})), 8,
         {STATUS_OK, ColourRule::ranked, {B, W, W, B, W, B, B, B}}},
        {"4 bits, three greys out of order", make_bmp(palette_bmp(4, {0, 1, 2, 0}, {0x000000, 0x555555, 0xFFFFFF})), 4,
         {STATUS_OK, ColourRule::greys, {B, D, W, B}}},
        {"8 bits, Pillow's 256 greys", make_bmp(palette_bmp(8, {0, 85, 170, 255, 100, 200, 0, 0}, greys256)), 8,
         {STATUS_OK, ColourRule::greys, {B, D, L, W, D, L, B, B}}},
        {"8 bits, three colours used of many", make_bmp(palette_bmp(8, {7, 8, 9, 7}, many)), 4,
         {STATUS_OK, ColourRule::ranked, {D, W, B, D}}},
        {"16 bits 5-5-5", make_true_colour_bmp(true_colour(16, {0x7FFF, 0x03E0, 0x7C00, 0x0000})), 4,
         {STATUS_OK, ColourRule::ranked, {W, L, D, B}}},
        {"16 bits 5-6-5 bit fields", make_true_colour_bmp(rgb565), 4, {STATUS_OK, ColourRule::ranked, {W, L, D, B}}},
        {"24 bits", make_true_colour_bmp(true_colour(24, {0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000, 0x808080, 0x7F7F7F, 0, 0})), 8,
         {STATUS_OK, ColourRule::greys, {W, L, D, B, L, D, B, B}}},
        {"24 bits, top row first", make_true_colour_bmp(top_down), 4,
         {STATUS_OK, ColourRule::greys, {W, B, L, D, B, B, B, W}}},
        {"32 bits plain: the fourth byte is no alpha", make_true_colour_bmp(true_colour(32, {0x00FFFFFF, 0, 0, 0})), 4,
         {STATUS_OK, ColourRule::greys, {W, B, B, B}}},
        {"32 bits with an alpha mask", make_true_colour_bmp(alpha), 4, {STATUS_OK, ColourRule::greys, {W, T, B, T}}},
        {"24 bits, five colours", make_true_colour_bmp(true_colour(24, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808000, 0, 0, 0})), 8,
         {STATUS_BAD_DEPTH, ColourRule::too_many_colours, {}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expect_mapped(row.file, row.expected, row.width);
    }
}

TEST(ColourConversion, BmpRefusalsInTheirOrder) {
    TestTrueColourBmp jpeg = true_colour(32, {0, 0, 0, 0});
    jpeg.compression = 4;
    TestTrueColourBmp fields = true_colour(32, {0, 0, 0, 0});
    fields.compression = 3;
    Bytes no_masks = make_true_colour_bmp(fields);
    // The three masks take bytes 54 to 65 of a BMP, so a file of 60 bytes ends before they are
    // complete.
    no_masks.resize(60);
    Bytes cut = make_true_colour_bmp(true_colour(24, {0, 0, 0, 0}));
    // Four pixels of three bytes fill 12 bytes, a multiple of 4, so the row has no padding and the
    // byte removed belongs to the last pixel.
    cut.pop_back();
    // Bit fields are plain rows, however their compression field reads.
    TestTrueColourBmp tall_fields = true_colour(32, std::vector<std::uint32_t>(64, 0));
    tall_fields.compression = 3;
    tall_fields.masks[0] = 0xFF0000;
    tall_fields.masks[1] = 0xFF00;
    tall_fields.masks[2] = 0xFF;
    Bytes fields_cut = make_true_colour_bmp(tall_fields);
    // The 64 pixels take 256 bytes, so the headers and masks stay whole and the cut falls in the
    // pixel data.
    fields_cut.resize(fields_cut.size() - 100);
    // The copy keeps the compression and the pixels, whose zeros fit 16 bits as well; the masks
    // have to be replaced, since the old ones reach beyond 16 bits.
    TestTrueColourBmp fields16 = tall_fields;
    fields16.bit_count = 16;
    fields16.masks[0] = 0xF800;
    fields16.masks[1] = 0x07E0;
    fields16.masks[2] = 0x001F;
    Bytes fields16_cut = make_true_colour_bmp(fields16);
    fields16_cut.pop_back();
    struct Case {
        const char* name;
        Bytes file;
        unsigned mode;
        bool by_colour;
        Status status;
    };
    // A form that is not taken gives STATUS_BAD_DEPTH, a file that ends too soon
    // STATUS_CANNOT_READ. The first two cases are depths that by_colour accepts, so they show that
    // the option alone opens them.
    const Case cases[] = {
        {"24 bits without -c", make_true_colour_bmp(true_colour(24, {0, 0, 0, 0})), 3, false, STATUS_BAD_DEPTH},
        {"1 bit without -c", make_bmp(palette_bmp(1, {0, 1, 0, 1}, {0, 0xFFFFFF})), 3, false, STATUS_BAD_DEPTH},
        {"24 bits, width 12 in mode 1 first", make_true_colour_bmp(true_colour(24, std::vector<std::uint32_t>(12, 0))), 1,
         true, STATUS_BAD_WIDTH_1BIT},
        {"2 bits", make_bmp(palette_bmp(2, {0, 1, 2, 3}, {0, 0x555555, 0xAAAAAA, 0xFFFFFF})), 3, true,
         STATUS_BAD_DEPTH},
        {"32 bits compressed otherwise", make_true_colour_bmp(jpeg), 3, true, STATUS_BAD_DEPTH},
        {"24 bits as bit fields", [] {
             // Built in place because the compression has to be changed before the bytes are made.
             TestTrueColourBmp b = true_colour(24, {0, 0, 0, 0});
             b.compression = 3;
             return make_true_colour_bmp(b);
         }(),
         3, true, STATUS_BAD_DEPTH},
        {"bit fields cut before the masks", no_masks, 3, true, STATUS_CANNOT_READ},
        {"last row cut", cut, 3, true, STATUS_CANNOT_READ},
        {"32-bit bit fields, rows cut", fields_cut, 3, true, STATUS_CANNOT_READ},
        {"16-bit bit fields, last row cut", fields16_cut, 3, true, STATUS_CANNOT_READ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConvertOptions options = options_for(c.mode);
        options.by_colour = c.by_colour;
        const Converted got = convert_with(c.file, options);
        EXPECT_EQ(got.status, c.status);
        // A refusal must leave no bytes behind, even when it is found late, as with a cut last
        // row.
        EXPECT_TRUE(got.bytes.empty());
    }
}

}  // namespace
