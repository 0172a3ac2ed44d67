#include "view/bmp_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
}

TEST(BmpExport, WritesA4BitBottomUpPaletteFile) {
    // 3 x 2: an odd width, so the last nibble of each row stays 0, and the
    // stride pads to 4 bytes.
    std::string pixels = {0, 1, 2, 3, 4, 0};
    Picture p{};
    p.format = Mode::pgd_2bit_mask;
    p.width = 3;
    p.height = 2;
    ASSERT_EQ(buffer_copy({reinterpret_cast<const unsigned char*>(pixels.data()), pixels.size()}, &p.pixels),
              STATUS_OK);
    Buffer bmp;
    ASSERT_EQ(build_bmp(p, &bmp), STATUS_OK);
    ASSERT_EQ(bmp.size(), 118u + 8u);
    const unsigned char* b = bmp.bytes();
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b + 2), 126u);
    EXPECT_EQ(le32(b + 10), 118u);  // pixel offset
    EXPECT_EQ(le32(b + 14), 40u);
    EXPECT_EQ(le32(b + 18), 3u);
    EXPECT_EQ(le32(b + 22), 2u);  // positive height: bottom row first
    EXPECT_EQ(b[28], 4);          // bits per pixel
    EXPECT_EQ(le32(b + 30), 0u);  // uncompressed
    const std::vector<unsigned char> palette(b + 54, b + 54 + 20);
    EXPECT_EQ(palette, (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0, 0xAA, 0xAA, 0xAA, 0, 0x55, 0x55, 0x55, 0,
                                                   0, 0, 0, 0, 0xFF, 0, 0xFF, 0}));
    const std::vector<unsigned char> rows(b + 118, b + 126);
    EXPECT_EQ(rows, (std::vector<unsigned char>{0x34, 0x00, 0, 0, 0x01, 0x20, 0, 0}));
}

TEST(BmpExport, EmptyAndHugePictures) {
    Picture p{};
    p.width = 16;
    p.height = 0;
    Buffer bmp;
    ASSERT_EQ(build_bmp(p, &bmp), STATUS_OK);
    EXPECT_EQ(bmp.size(), 118u);

    // Over 2 GiB of rows is refused before a pixel is looked at.
    p.width = 70000;
    p.height = 65535;
    Diagnosis d;
    EXPECT_EQ(build_bmp(p, &bmp, &d), STATUS_TOO_LARGE);
    EXPECT_EQ(bmp.bytes(), nullptr);
    // 35,000 bytes a row, behind 118 bytes of headers and palette.
    EXPECT_EQ(d.fact, Fact::bmp_too_large);
    EXPECT_EQ(d.values[0], 70000);
    EXPECT_EQ(d.values[1], 65535);
    EXPECT_EQ(d.values[2], 118 + 35000LL * 65535);
    EXPECT_EQ(d.values[3], INT32_MAX);
}

}  // namespace
