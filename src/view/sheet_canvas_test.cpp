/*
 * These tests open a canvas from a first frame, place frames into numbered cells, close it and
 * compare the finished sheet pixel by pixel with rows of digits. They also pin down what is
 * refused, a frame unlike the first or a sheet past its limits, and the numbers the diagnosis must
 * then carry. The last test covers the check that tells whether a grid would change a lone
 * picture.
 */
#include "view/sheet_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "view/view_status.h"

namespace {

// A frame whose every pixel holds `level`.
Picture frame(Mode format, std::int32_t width, std::int32_t height, unsigned char level) {
    Picture p{format, false, width, height, 0, Buffer{}};
    EXPECT_EQ(buffer_obtain(static_cast<std::size_t>(width * height), &p.pixels), STATUS_OK);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels.bytes()[i] = level;
    return p;
}

// The sheet as rows of digits, "4" transparent.
std::string rows_of(const Picture& p) {
    std::string out;
    for (std::int32_t y = 0; y < p.height; ++y) {
        // A level must lie in 0 to 9 to come out as a single digit.
        for (std::int32_t x = 0; x < p.width; ++x) out += static_cast<char>('0' + p.pixels.bytes()[y * p.width + x]);
        out += '\n';
    }
    return out;
}

TEST(SheetCanvas, CellsGoLeftToRightThenDownWithSpacingAndMargin) {
    struct Case {
        // Columns, spacing and margin, in that order: with {2, 1, 0} the sheet is 2 * 2 + 1 = 5
        // pixels wide and 2 * 1 + 1 = 3 high.
        FrameGrid grid;
        std::int64_t cells;
        std::string rows;
    };
    // Frames of 2 x 1: cell 0 white, cell 2 black, cell 1 missing.
    const Case cases[] = {
        {{0, 0, 0}, 3, "004433\n"},
        {{2, 0, 0}, 3, "0044\n3344\n"},
        {{2, 1, 0}, 3, "00444\n44444\n33444\n"},
        {{3, 0, 1}, 3, "44444444\n40044334\n44444444\n"},
        // More columns than cells: the row is as wide as asked.
        {{4, 0, 0}, 3, "00443344\n"},
    };
    for (const Case& c : cases) {
        SheetCanvas canvas;
        const Picture white = frame(Mode::psp_sprite, 2, 1, 0);
        // Opening does not place the frame it is given, so white goes into cell 0 by a call of its
        // own.
        ASSERT_EQ(open_sheet(white, c.cells, c.grid, &canvas), STATUS_OK);
        ASSERT_EQ(place_frame(&canvas, white, 0), STATUS_OK);
        ASSERT_EQ(place_frame(&canvas, frame(Mode::psp_sprite, 2, 1, 3), 2), STATUS_OK);
        Picture sheet;
        SheetShape shape;
        close_sheet(&canvas, &sheet, &shape);
        EXPECT_EQ(rows_of(sheet), c.rows) << c.grid.columns << " " << c.grid.spacing << " " << c.grid.margin;
        EXPECT_EQ(sheet.format, Mode::psp_sprite);
        // Left-out cells, spacing, margin and unused columns all count as transparent.
        EXPECT_EQ(sheet.transparent, static_cast<std::int64_t>(std::count(c.rows.begin(), c.rows.end(), '4')));
        EXPECT_EQ(shape.frames, 2);
        EXPECT_EQ(shape.cells, 3);
        EXPECT_EQ(shape.columns, c.grid.columns > 0 ? c.grid.columns : 3);
        EXPECT_EQ(shape.frame_width, 2);
        EXPECT_EQ(shape.frame_height, 1);
    }
}

TEST(SheetCanvas, AFrameUnlikeTheFirstIsRefusedWithBoth) {
    SheetCanvas canvas;
    ASSERT_EQ(open_sheet(frame(Mode::pgd_2bit_mask, 8, 8, 0), 4, FrameGrid{}, &canvas), STATUS_OK);
    // Each variant differs from the opened frame in one respect: format, height or width.
    for (const auto& [format, width, height] : {std::tuple{Mode::pgd_2bit, 8, 8}, std::tuple{Mode::pgd_2bit_mask, 8, 16},
                                                std::tuple{Mode::pgd_2bit_mask, 16, 8}}) {
        Diagnosis d;
        EXPECT_EQ(place_frame(&canvas, frame(format, width, height, 1), 1, &d), STATUS_NOT_ONE_SHEET);
        EXPECT_EQ(d.fact, Fact::frames_differ);
        EXPECT_EQ(d.values[0], width);
        EXPECT_EQ(d.values[1], height);
        EXPECT_EQ(d.values[3], static_cast<std::int64_t>(format));
        EXPECT_EQ(d.values[4], 8);
        EXPECT_EQ(d.values[5], 8);
        EXPECT_EQ(d.values[7], static_cast<std::int64_t>(Mode::pgd_2bit_mask));
    }
    EXPECT_EQ(canvas.shape.frames, 0);
}

TEST(SheetCanvas, ASideFitsIn31Bits) {
    SheetCanvas canvas;
    Diagnosis d;
    const Picture wide = frame(Mode::pgd_1bit, 8, 1, 0);
    // 65,536 cells of 8 and the spacing between them pass 2^31 - 1.
    EXPECT_EQ(open_sheet(wide, 65536, FrameGrid{0, 32767, 0}, &canvas, &d), STATUS_TOO_LARGE);
    EXPECT_EQ(d.fact, Fact::side_too_large);
    // The spacing alone is 2,147,385,345, still below the limit; the 524,288 pixels of the cells
    // push the sum to 2,147,909,633.
    EXPECT_EQ(d.values[0], 2 * 0 + 65536 * 8 + 65535LL * 32767);
    EXPECT_EQ(d.values[2], INT32_MAX);
    // One column of three rows: the two margins alone pass the limit, and each row adds one pixel
    // to the height.
    EXPECT_EQ(open_sheet(wide, 3, FrameGrid{1, 0, INT32_MAX}, &canvas, &d), STATUS_TOO_LARGE);
    EXPECT_EQ(d.values[1], 2LL * INT32_MAX + 3);
}

// A table of cells far apart makes a sheet far larger than its text: no
// larger than the largest picture grix converts, whose frames they are.
TEST(SheetCanvas, NoLargerThanThePicturesGrixConverts) {
    SheetCanvas canvas;
    Diagnosis d;
    // Each side fits in 31 bits, 524,288 by 520, but the product is 272,629,760 against a limit of
    // 268,435,456.
    const Picture tall = frame(Mode::pgd_1bit, 8, 520, 0);
    EXPECT_EQ(open_sheet(tall, 65536, FrameGrid{}, &canvas, &d), STATUS_TOO_LARGE);
    EXPECT_EQ(d.fact, Fact::sheet_too_large);
    EXPECT_EQ(d.values[0], 65536 * 8);
    EXPECT_EQ(d.values[1], 520);
    EXPECT_EQ(d.values[2], 65536LL * 8 * 520);
    EXPECT_EQ(d.values[3], 1LL << 28);
}

TEST(SheetCanvas, APictureAloneIsShownAsItIsWithoutAMargin) {
    EXPECT_TRUE(grid_keeps_picture(FrameGrid{}, 1));
    // One cell has no neighbour, so the spacing of 5 changes nothing; a margin or a second column
    // would add pixels.
    EXPECT_TRUE(grid_keeps_picture(FrameGrid{1, 5, 0}, 1));
    EXPECT_FALSE(grid_keeps_picture(FrameGrid{0, 0, 1}, 1));
    EXPECT_FALSE(grid_keeps_picture(FrameGrid{2, 0, 0}, 1));
    EXPECT_FALSE(grid_keeps_picture(FrameGrid{}, 2));
}

}  // namespace
