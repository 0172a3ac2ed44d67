// --dither, --colours and --alpha-threshold through the whole conversion,
// from PNG and BMP files to the output's bytes: what they leave as -c maps
// it, what their transparency does, and the bytes every platform must give.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "common/diagnosis.h"
#include "support/bmp_builder.h"
#include "support/image_testing.h"
#include "support/png_builder.h"

namespace {

constexpr DitherMethod kMethods[] = {DitherMethod::nearest, DitherMethod::ordered, DitherMethod::ordered8,
                                     DitherMethod::floyd_steinberg, DitherMethod::atkinson};

ConvertOptions by_colour(unsigned mode, DitherMethod dither = DitherMethod::none, unsigned order = 0) {
    ConvertOptions options = options_for(mode, order);
    options.by_colour = true;
    options.dither = dither;
    return options;
}

ColourMap colour_map(std::uint32_t c0, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3) {
    ColourMap map;
    map.given = true;
    const std::uint32_t colours[] = {c0, c1, c2, c3};
    for (int i = 0; i < 4; ++i) {
        map.colours[i] = Rgb{static_cast<std::uint8_t>(colours[i] >> 16), static_cast<std::uint8_t>(colours[i] >> 8),
                             static_cast<std::uint8_t>(colours[i])};
    }
    return map;
}

// An RGBA PNG of 0xAARRGGBB pixels.
Bytes rgba_png(std::uint32_t width, const std::vector<std::uint32_t>& pixels) {
    TestPng png;
    png.colour_type = 6;
    png.width = width;
    png.height = static_cast<std::uint32_t>(pixels.size() / width);
    for (std::uint32_t p : pixels) {
        png.samples.push_back(static_cast<std::uint16_t>(p >> 16 & 0xFF));
        png.samples.push_back(static_cast<std::uint16_t>(p >> 8 & 0xFF));
        png.samples.push_back(static_cast<std::uint16_t>(p & 0xFF));
        png.samples.push_back(static_cast<std::uint16_t>(p >> 24));
    }
    return make_png(png);
}

// Seeded, like a photograph: smooth light with noise, and transparent
// pixels where `clear` says, their colour any.
std::vector<std::uint32_t> photo(std::uint32_t width, std::uint32_t height, unsigned seed, bool clear) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t noise = static_cast<std::uint32_t>(random());
            const std::uint32_t r = (x * 255 / width + (noise & 15)) & 0xFF;
            const std::uint32_t g = (y * 255 / height + (noise >> 4 & 31)) & 0xFF;
            const std::uint32_t b = ((x + y) * 4 + (noise >> 9 & 7)) & 0xFF;
            const bool transparent = clear && (noise >> 12) % 7 == 0;
            pixels.push_back((transparent ? (noise >> 20 & 0x7F) : 0xFFu) << 24 | r << 16 | g << 8 | b);
        }
    }
    return pixels;
}

// Pictures that -c maps exactly give, under every method, the bytes -c gives
// them: exact greys have no error to spread, and a picture of at most four
// colours is an artist's palette, ranked as -c ranks it.
TEST(DitherConversion, WhatMinusCMapsExactlyStaysAsItIs) {
    TestPng four_greys;
    four_greys.colour_type = 0;
    four_greys.width = 8;
    four_greys.height = 2;
    four_greys.samples = {255, 170, 85, 0, 0, 85, 170, 255, 255, 255, 0, 0, 170, 85, 170, 85};
    TestPng imagemagick;  // black, #555555 and white, in its order
    imagemagick.width = 8;
    imagemagick.height = 1;
    imagemagick.bit_depth = 2;
    imagemagick.palette = {0x000000, 0x555555, 0xFFFFFF};
    imagemagick.samples = {0, 1, 2, 0, 1, 2, 0, 1};
    TestBmp greens;  // an 8-bit palette of four greens out of order
    greens.width = 8;
    greens.height = 2;
    greens.indices = {3, 2, 1, 0, 0, 1, 2, 3, 0, 0, 1, 1, 2, 2, 3, 3};
    greens.palette_entries = 4;
    greens.colours = {0x9BBC0F, 0x0F380F, 0x8BAC0F, 0x306230};
    TestBmp two_colours;  // red and blue: one level each also in 1 bit
    two_colours.width = 8;
    two_colours.height = 1;
    two_colours.bit_count = 4;
    two_colours.indices = {0, 1, 1, 0, 0, 0, 1, 1};
    two_colours.palette_entries = 2;
    two_colours.colours = {0xFF0000, 0x0000FF};
    const struct {
        const char* name;
        Bytes file;
        bool one_bit_too;  // white and black alone, or two colours
        bool ranked;
    } cases[] = {
        {"four greys", make_png(four_greys), false, false},
        {"ImageMagick's greys", make_png(imagemagick), false, false},
        {"four greens", make_bmp(greens), false, true},
        {"two colours", make_bmp(two_colours), true, true},
        {"white and black RGBA", rgba_png(8, {0xFFFFFFFF, 0xFF000000, 0x00123456, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF,
                                              0xFF000000, 0xFFFFFFFF}),
         true, false},
    };
    for (const auto& c : cases) {
        for (unsigned mode : {1u, 2u, 3u, 5u}) {
            if (mode == 1 && !c.one_bit_too) continue;
            ConvertReport plain_report;
            const Converted plain = convert_with(c.file, by_colour(mode), nullptr, &plain_report);
            ASSERT_EQ(plain.status, STATUS_OK) << c.name;
            for (DitherMethod method : kMethods) {
                ConvertReport report;
                const Converted dithered = convert_with(c.file, by_colour(mode, method), nullptr, &report);
                ASSERT_EQ(dithered.status, STATUS_OK) << c.name;
                EXPECT_EQ(dithered.bytes, plain.bytes) << c.name << ", mode " << mode;
                EXPECT_EQ(report.colours.rule, plain_report.colours.rule) << c.name;
                // The ranking keeps its note.
                EXPECT_EQ(report.warnings.count, plain_report.warnings.count) << c.name;
                EXPECT_EQ(report.colours.rule == ColourRule::ranked, c.ranked) << c.name;
            }
        }
    }
}

// A picture worked by hand, byte for byte: 4 x 4 of grey 128 in the 4 x 4
// matrix is light grey at the six cells of value 5 or less (see the kernel's
// test), dark grey elsewhere: rows 1 2 1 2, 2 1 2 2, 1 2 1 2, 2 2 2 1.
TEST(DitherConversion, AFlatGreyByHandByteForByte) {
    TestPng grey;
    grey.colour_type = 0;
    grey.width = 4;
    grey.height = 4;
    grey.samples.assign(16, 128);
    const Converted got = convert_with(make_png(grey), by_colour(2, DitherMethod::ordered));
    ASSERT_EQ(got.status, STATUS_OK);
    EXPECT_EQ(got.bytes, hex("50 4D 42 50 18 00 00 00 02 00 04 00 04 00 00 00 04 00 00 00 66 9A 66 A9"));
    // -c alone takes 128 to its nearest grey in sRGB, light grey: 01 01 01 01.
    const Converted plain = convert_with(make_png(grey), by_colour(2));
    EXPECT_EQ(Bytes(plain.bytes.begin() + 20, plain.bytes.end()), hex("55 55 55 55"));
}

// Transparent pixels keep index 4 (the mask's 0 bits), and their colour,
// whatever it is, reaches no neighbour.
TEST(DitherConversion, TransparentPixelsAreIndexFourAndTheirColourIsNobodys) {
    constexpr std::uint32_t width = 32, height = 24;
    std::vector<std::uint32_t> pixels = photo(width, height, 9, true);
    std::vector<std::uint32_t> repainted = pixels;
    std::mt19937 random(10);
    for (std::uint32_t& p : repainted) {
        if (p >> 24 < 128) p = (p & 0xFF000000u) | (static_cast<std::uint32_t>(random()) & 0xFFFFFF);
    }
    for (DitherMethod method : kMethods) {
        const Converted a = convert_with(rgba_png(width, pixels), by_colour(3, method));
        const Converted b = convert_with(rgba_png(width, repainted), by_colour(3, method));
        ASSERT_EQ(a.status, STATUS_OK);
        EXPECT_EQ(a.bytes, b.bytes);
        // Behind the 20-byte header and the 2-bit plane, the mask: 1 for an
        // opaque pixel.
        const std::size_t mask = 20 + width * height / 4;
        ASSERT_EQ(a.bytes.size(), mask + width * height / 8);
        for (std::uint32_t i = 0; i < width * height; ++i) {
            const bool opaque = (a.bytes[mask + i / 8] >> (7 - i % 8) & 1) != 0;
            EXPECT_EQ(opaque, pixels[i] >> 24 >= 128) << i;
        }
    }
}

TEST(DitherConversion, TheAlphaThresholdDecides) {
    constexpr std::uint32_t width = 8;
    const std::vector<std::uint32_t> pixels = {0x00FFFFFF, 0x01FFFFFF, 0x7FFFFFFF, 0x80FFFFFF,
                                               0xC0000000, 0xFE000000, 0xFF000000, 0xFF000000};
    const struct {
        std::uint8_t threshold;
        std::uint8_t mask;  // the mask byte of the one row
    } cases[] = {{0, 0xFF}, {1, 0x7F}, {128, 0x1F}, {255, 0x03}};
    for (const auto& c : cases) {
        for (DitherMethod method : {DitherMethod::none, DitherMethod::atkinson}) {
            ConvertOptions options = by_colour(3, method);
            options.alpha_threshold = c.threshold;
            const Converted got = convert_with(rgba_png(width, pixels), options);
            ASSERT_EQ(got.status, STATUS_OK);
            EXPECT_EQ(got.bytes.back(), c.mask) << int{c.threshold};
        }
    }
}

TEST(DitherConversion, AColourMapOfItsOwn) {
    // The greens as an artist lists them, no ranking and no note; a colour
    // none of them is has its first pixel named.
    const ColourMap greens = colour_map(0x9BBC0F, 0x8BAC0F, 0x306230, 0x0F380F);
    const Bytes art = rgba_png(4, {0xFF0F380F, 0xFF306230, 0xFF8BAC0F, 0xFF9BBC0F, 0x00FF0000, 0xFF9BBC0F, 0xFF9BBC0F,
                                   0xFF9BBC0F});
    ConvertOptions options = by_colour(2);
    options.colours = greens;
    ConvertReport report;
    const Converted mapped = convert_with(art, options, nullptr, &report);
    ASSERT_EQ(mapped.status, STATUS_OK);
    EXPECT_EQ(report.colours.rule, ColourRule::colour_map);
    ASSERT_EQ(report.warnings.count, 1);  // of the transparent pixel alone
    EXPECT_EQ(report.warnings.items[0].fact, Fact::transparent_pixels);
    // 3 2 1 0 / white (transparent) 0 0 0 behind the header.
    EXPECT_EQ(Bytes(mapped.bytes.begin() + 20, mapped.bytes.end()), hex("E4 00"));
    // -r leaves the colours as they are.
    options.palette_order = PaletteOrder::reversed;
    EXPECT_EQ(convert_with(art, options).bytes, mapped.bytes);

    options.palette_order = PaletteOrder::normal;
    options.colours = colour_map(0x9BBC0F, 0x8BAC0F, 0x306230, 0x000000);
    Diagnosis diagnosis;
    EXPECT_EQ(convert_with(art, options, &diagnosis).status, STATUS_BAD_DEPTH);
    EXPECT_EQ(diagnosis.fact, Fact::colour_not_in_map);
    ASSERT_EQ(diagnosis.colour_count, 1);
    EXPECT_EQ(diagnosis.colours[0].rgb, 0x0F380Fu);
    EXPECT_EQ(diagnosis.colours[0].x, 0u);
    EXPECT_EQ(diagnosis.colours[0].y, 0u);
}

// -r says how a file's indices run; where the colours decide it changes no
// byte of an opaque picture, in every mode: dithered, mapped by --colours,
// ranked. (Transparent pixels keep the 1-bit mode's rule, -r's turn
// included.)
TEST(DitherConversion, MinusRChangesNoByte) {
    const Bytes photograph = rgba_png(16, photo(16, 8, 3, false));
    const Bytes greens = rgba_png(8, {0xFF9BBC0F, 0xFF8BAC0F, 0xFF306230, 0xFF0F380F, 0xFF0F380F, 0xFF8BAC0F,
                                      0xFF306230, 0xFF9BBC0F});
    const Bytes orange = rgba_png(8, std::vector<std::uint32_t>(8, 0xFFFF8000));  // ranked alone: light grey
    const ColourMap map = colour_map(0x9BBC0F, 0x8BAC0F, 0x306230, 0x0F380F);
    const struct {
        const char* name;
        const Bytes* file;
        bool with_map;
        DitherMethod method;
    } cases[] = {
        {"a photograph dithered", &photograph, false, DitherMethod::floyd_steinberg},
        {"a photograph dithered to the map", &photograph, true, DitherMethod::ordered},
        {"mapped by --colours", &greens, true, DitherMethod::none},
        {"ranked under --dither", &orange, false, DitherMethod::atkinson},
        {"the greens dithered in 1 bit", &greens, false, DitherMethod::nearest},
    };
    for (const auto& c : cases) {
        for (unsigned mode : {1u, 2u, 3u, 5u}) {
            ConvertOptions normal = by_colour(mode, c.method, 0);
            ConvertOptions reversed = by_colour(mode, c.method, 1);
            if (c.with_map) normal.colours = reversed.colours = map;
            const Converted a = convert_with(*c.file, normal);
            ASSERT_EQ(a.status, STATUS_OK) << c.name;
            EXPECT_EQ(convert_with(*c.file, reversed).bytes, a.bytes) << c.name << ", mode " << mode;
        }
    }
}

// Under -2, -1 and -i a dithered picture's transparent pixels still get
// their warning.
TEST(DitherConversion, TransparentPixelsStillWarnWhereTheModeHasNoMask) {
    const Bytes art = rgba_png(8, photo(8, 4, 2, true));
    ConvertReport report;
    ASSERT_EQ(convert_with(art, by_colour(2, DitherMethod::floyd_steinberg), nullptr, &report).status, STATUS_OK);
    ASSERT_EQ(report.warnings.count, 1);
    EXPECT_EQ(report.warnings.items[0].fact, Fact::transparent_pixels);
}

std::uint64_t fnv1a(const Bytes& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// The bytes themselves, as Linux's build gives them: the Windows build (and
// any other compiler) must give the same for every method, since the
// arithmetic is in integers alone.
TEST(DitherConversion, TheSameBytesOnEveryPlatform) {
    constexpr std::uint32_t width = 40, height = 24;
    const Bytes art = rgba_png(width, photo(width, height, 1, true));
    TestBmp indexed;  // run through the palette path, rows bottom first
    indexed.width = 40;
    indexed.height = 24;
    std::mt19937 random(4);
    for (std::uint32_t i = 0; i < 40 * 24; ++i) indexed.indices.push_back(static_cast<std::uint8_t>(random() % 64));
    for (std::uint32_t i = 0; i < 256; ++i) indexed.colours.push_back(static_cast<std::uint32_t>(random()) & 0xFFFFFF);
    const Bytes palette_file = make_bmp(indexed);
    const struct {
        const char* name;
        unsigned mode;
        bool colours;
        unsigned order;
        std::uint64_t digests[5];  // nearest, ordered, ordered8, floyd-steinberg, atkinson
        std::uint64_t palette_digests[5];
    } cases[] = {
        {"2-bit with mask", 3, false, 0,
         {0x6502ABA3D89CAA72ull, 0x847C9E5B4848054Full, 0xDEAA1E03B7D5AF59ull, 0x6FBC147C6C190346ull, 0xBA5F8E8C64C59471ull},
         {0xC78D6EF8C9772CC7ull, 0xEC4598E50D2BB491ull, 0x0A1D0916AF2B1FE5ull, 0x71B95844953A2263ull, 0x0CCEBEF2FF6BA022ull}},
        {"1-bit", 1, false, 0,
         {0xE0325629BE9A24ACull, 0xFEA423D84E144535ull, 0xE2ED81FB39320481ull, 0x72034FCB427B5279ull, 0xFEAC5AA8B2121338ull},
         {0x930659384CFEB85Eull, 0x9F4A7C2BA665407Bull, 0x322FA2E92FBB2259ull, 0x7F0754F5C16AEB1Aull, 0xCED7989C46952C19ull}},
        {"2-bit to four greens", 2, true, 0,
         {0xA206120A7ECA86E7ull, 0x1FFA9E510DFB2604ull, 0x9B712685D40CF3ACull, 0x67AA75913293EE40ull, 0x1DFE35AC11206DFBull},
         {0x7848A5795B904B1Aull, 0x1F52DF962B3807CBull, 0xAC70A8D6CB0D04B3ull, 0x1FD5B252380E19D1ull, 0xE46DF4833107BF1Cull}},
        {"sprite, -r", 5, false, 1,
         {0x99607A21491EF052ull, 0x0B03A9E443F07B80ull, 0x9F89EECEFF23ADBCull, 0x820E338A6C399245ull, 0xC608FA76C71DF22Eull},
         {0x167A8898A191C92Eull, 0x86A92E0BBF3DBF65ull, 0x1075E2A4448C864Eull, 0x9C6A87CBB8D265BDull, 0x5272BD2318D6C964ull}},
    };
    for (const auto& c : cases) {
        for (std::size_t m = 0; m < 5; ++m) {
            ConvertOptions options = by_colour(c.mode, kMethods[m], c.order);
            if (c.colours) options.colours = colour_map(0x9BBC0F, 0x8BAC0F, 0x306230, 0x0F380F);
            const Converted got = convert_with(art, options);
            const Converted from_palette = convert_with(palette_file, options);
            ASSERT_EQ(got.status, STATUS_OK);
            ASSERT_EQ(from_palette.status, STATUS_OK);
            const std::uint64_t digest = fnv1a(got.bytes), palette_digest = fnv1a(from_palette.bytes);
            EXPECT_EQ(digest, c.digests[m]) << c.name << ", method " << m << std::hex << ": 0x" << digest;
            EXPECT_EQ(palette_digest, c.palette_digests[m]) << c.name << ", method " << m << ", palette" << std::hex
                                                            << ": 0x" << palette_digest;
        }
    }
}

}  // namespace
