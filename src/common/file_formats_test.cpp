#include "common/file_formats.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The table against the facts as the usage text and the file layouts state
// them, so that a slip in one row shows here rather than in a file.
TEST(FileFormats, EveryModeHasItsRow) {
    struct Case {
        Mode mode;
        const char* extension;
        unsigned bits;
        bool mask;
        bool header;
    };
    const Case cases[] = {
        {Mode::pgd_1bit, ".pgd", 1, false, true},   {Mode::pgd_2bit, ".pgd", 2, false, true},
        {Mode::pgd_2bit_mask, ".pgd", 2, true, true}, {Mode::pid_icon, ".pid", 2, false, false},
        {Mode::psp_sprite, ".psp", 2, true, false},
    };
    for (const Case& c : cases) {
        const ModeFacts* facts = mode_facts(c.mode);
        ASSERT_NE(facts, nullptr) << static_cast<int>(c.mode);
        EXPECT_STREQ(facts->extension, c.extension);
        EXPECT_EQ(facts->bits_per_pixel, c.bits);
        EXPECT_EQ(facts->mask, c.mask);
        EXPECT_EQ(facts->pgd_header, c.header);
    }
    EXPECT_EQ(mode_facts(static_cast<Mode>(0)), nullptr);
    EXPECT_EQ(mode_facts(static_cast<Mode>(6)), nullptr);
}

TEST(FileFormats, SizesAgreeWithEachOther) {
    EXPECT_EQ(std::strlen(PGD_TAG), PGD_TAG_BYTES);
    EXPECT_EQ(PGD_DATA_SIZE_AT + 4, PGD_HEADER_BYTES);
    EXPECT_EQ(static_cast<std::size_t>(ICON_SIDE * ICON_SIDE * 2 / 8), ICON_BYTES);
    EXPECT_EQ(TILE_ROW_BYTES * TILE_SIDE, TILE_BYTES);
    EXPECT_EQ(std::strlen(SOURCE_MARKER), SOURCE_MARKER_LENGTH);
}

}  // namespace
