// A sprite sheet's cells, each converted as the same cell cut out by hand
// and converted alone: every mode and order, grids with margins and
// spacing, by index and by colour, and --skip-empty.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "support/bmp_builder.h"
#include "support/image_testing.h"

namespace {

// All in pixels but the two counts. The margin runs round the whole sheet, while the spacing lies
// only between neighbouring cells.
struct Grid {
    std::int32_t columns, rows, cell_width, cell_height, margin, spacing;
};

// A picture of the grid whose pixels around and between the cells are 9,
// which no cell may take for its own.
TestBmp sheet_picture(const Grid& g, std::uint16_t depth, std::mt19937& random, std::vector<bool>* empty) {
    TestBmp bmp;
    bmp.bit_count = depth;
    // Two margins, the cells, and one spacing fewer than there are cells: two columns of 16 with
    // margin 1 and spacing 2 give 2 + 32 + 2 = 36.
    bmp.width = 2 * g.margin + g.columns * g.cell_width + (g.columns - 1) * g.spacing;
    bmp.height = 2 * g.margin + g.rows * g.cell_height + (g.rows - 1) * g.spacing;
    // 9 still fits in 4 bits, the smaller depth tested, and lies outside the 0 to 5 used within
    // cells, so a cell read from the wrong place shows it.
    bmp.indices.assign(static_cast<std::size_t>(bmp.width * bmp.height), 9);
    empty->assign(static_cast<std::size_t>(g.columns * g.rows), false);
    for (std::int32_t r = 0; r < g.rows; ++r) {
        for (std::int32_t c = 0; c < g.columns; ++c) {
            // Every third cell is all transparent.
            const bool transparent = (r * g.columns + c) % 3 == 2;
            (*empty)[static_cast<std::size_t>(r * g.columns + c)] = transparent;
            // A cell starts at the margin plus its column or row times cell and spacing together.
            // With cells 12 wide, margin 0 and spacing 3, column 1 starts at x = 15.
            for (std::int32_t y = 0; y < g.cell_height; ++y) {
                for (std::int32_t x = 0; x < g.cell_width; ++x) {
                    const std::int32_t px = g.margin + c * (g.cell_width + g.spacing) + x;
                    const std::int32_t py = g.margin + r * (g.cell_height + g.spacing) + y;
                    // Index 4 is the transparent one. The other cells draw from 0 to 5 and so may
                    // hold some 4s too, but their flag stays false: even the smallest cell tested,
                    // 4 x 3, has only one chance in 6^12 of coming out all 4.
                    bmp.indices[static_cast<std::size_t>(py * bmp.width + px)] =
                        transparent ? 4 : static_cast<std::uint8_t>(random() % 6);
                }
            }
        }
    }
    return bmp;
}

// Finds the cell by the same sum as sheet_picture, so the two must change together. The pixels are
// appended row by row, which is the order TestBmp's indices are laid out in.
TestBmp cut(const TestBmp& sheet, const Grid& g, std::int32_t column, std::int32_t row) {
    TestBmp cell;
    cell.bit_count = sheet.bit_count;
    cell.width = g.cell_width;
    cell.height = g.cell_height;
    for (std::int32_t y = 0; y < g.cell_height; ++y) {
        for (std::int32_t x = 0; x < g.cell_width; ++x) {
            const std::int32_t px = g.margin + column * (g.cell_width + g.spacing) + x;
            const std::int32_t py = g.margin + row * (g.cell_height + g.spacing) + y;
            cell.indices.push_back(sheet.indices[static_cast<std::size_t>(py * sheet.width + px)]);
        }
    }
    return cell;
}

// Returns the whole ConvertedImage and not just bytes, because the test also needs the frame
// count, the columns and which frames are kept.
ConvertedImage convert_sheet(const Bytes& file, const ConvertOptions& options, Status* status) {
    ConvertedImage output;
    *status = convert_image(options, buffer_holding(file), &output);
    return output;
}

// The reference for each frame is the same cell as a BMP of its own, converted with the same
// options but no grid. An error in the sheet's cell addressing can't hide, as the reference never
// goes through it.
TEST(SheetConversion, EveryCellIsItsOwnPictureCutOutByHand) {
    std::mt19937 random(12);
    struct ModeGrid {
        unsigned mode;
        Grid grid;
    };
    // Each row is the mode, then columns, rows, cell width, cell height, margin and spacing. Cell
    // widths are multiples of 8 in mode 1, of 4 in modes 2 and 3, and icons are 32 x 32. The last
    // row is a sheet of a single cell, which must still come back as a sheet.
    const ModeGrid cases[] = {
        {1, {3, 2, 8, 8, 0, 0}},   {1, {2, 2, 16, 5, 1, 2}},  {2, {3, 1, 4, 3, 0, 0}},  {2, {2, 3, 12, 4, 2, 1}},
        {3, {4, 2, 4, 4, 1, 0}},   {3, {2, 2, 12, 7, 0, 3}},  {4, {2, 1, 32, 32, 1, 1}}, {5, {3, 2, 8, 8, 0, 0}},
        {5, {2, 2, 16, 12, 3, 1}}, {5, {1, 1, 8, 8, 0, 0}},
    };
    for (const ModeGrid& c : cases) {
        for (std::uint16_t depth : {std::uint16_t{4}, std::uint16_t{8}}) {
            for (bool by_colour : {false, true}) {
                for (unsigned order = 0; order <= 1; ++order) {
                    std::vector<bool> empty;
                    // The generator runs on from one combination to the next, so the pixels differ
                    // each time, while its fixed seed keeps a failure repeatable.
                    const TestBmp sheet = sheet_picture(c.grid, depth, random, &empty);
                    ConvertOptions options = options_for(c.mode, order);
                    options.by_colour = by_colour;
                    // The closing true turns on the dropping of empty cells, which the frame_kept
                    // check below depends on.
                    options.sheet = SheetGrid{static_cast<std::uint32_t>(c.grid.cell_width),
                                              static_cast<std::uint32_t>(c.grid.cell_height),
                                              static_cast<std::uint32_t>(c.grid.margin),
                                              static_cast<std::uint32_t>(c.grid.spacing), true};
                    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + std::to_string(c.grid.columns) + " x " +
                                 std::to_string(c.grid.rows) + " cells of " + std::to_string(c.grid.cell_width) +
                                 " x " + std::to_string(c.grid.cell_height) + ", margin " +
                                 std::to_string(c.grid.margin) + ", spacing " + std::to_string(c.grid.spacing) +
                                 ", " + std::to_string(depth) + " bits" + (by_colour ? ", -c" : "") +
                                 (order == 1 ? ", -r" : ""));
                    Status status = STATUS_OK;
                    const ConvertedImage frames = convert_sheet(make_bmp(sheet), options, &status);
                    // These stop the test at once, since the loops below read frames by number and
                    // would go astray with a failed conversion or a wrong count.
                    ASSERT_EQ(status, STATUS_OK);
                    ASSERT_TRUE(frames.sheet);
                    // Empty cells are counted too: a 3 x 2 sheet has 6 frames although cells 2 and
                    // 5 are all transparent.
                    ASSERT_EQ(frames.frame_count, static_cast<std::uint32_t>(c.grid.columns * c.grid.rows));
                    ASSERT_EQ(frames.cells.columns, static_cast<std::uint32_t>(c.grid.columns));
                    ConvertOptions alone = options;
                    alone.sheet = SheetGrid{};
                    for (std::int32_t r = 0; r < c.grid.rows; ++r) {
                        for (std::int32_t col = 0; col < c.grid.columns; ++col) {
                            // Frames are numbered row by row from the top left, the same numbering
                            // as the flags in empty.
                            const std::uint32_t frame = static_cast<std::uint32_t>(r * c.grid.columns + col);
                            const Converted want = convert_with(make_bmp(cut(sheet, c.grid, col, r)), alone);
                            ASSERT_EQ(want.status, STATUS_OK);
                            // The bytes are compared for empty cells as well, so a frame that
                            // isn't kept must still be converted in full.
                            const Bytes got(frame_of(frames, frame), frame_of(frames, frame) + frame_bytes(frames));
                            EXPECT_EQ(got, want.bytes) << "cell " << frame;
                            // By colour index 4 is one of the palette's greys, no transparent pixel.
                            EXPECT_EQ(frame_kept(frames, frame), !empty[frame] || by_colour) << "cell " << frame;
                        }
                    }
                }
            }
        }
    }
}

// The status follows the mode and not the side at fault: in mode 1, cells of 8 x 5 fit the width
// exactly and leave one row over, yet the status is that of a bad width.
TEST(SheetConversion, APictureThatIsNotAWholeGridIsRefusedWithTheModesStatus) {
    std::mt19937 random(3);
    std::vector<bool> empty;
    const TestBmp sheet = sheet_picture({2, 2, 8, 8, 0, 0}, 8, random, &empty);  // 16 x 16
    struct Case {
        unsigned mode;
        SheetGrid grid;
        Status status;
        std::int64_t left_x, left_y;
    };
    // The last two numbers are the pixels left over across and down. Cells 12 wide leave 16 - 12 =
    // 4, and rows of 5 leave 16 - 3 * 5 = 1. No cell of 32 x 32 fits at all, so all 16 are left
    // both ways.
    const Case cases[] = {
        {5, {8, 8, 1, 0}, STATUS_BAD_WIDTH_2BIT, -2, -2},  // the margins take a cell's room: 14 - 8 = 6 left
        {5, {8, 8, 0, 1}, STATUS_BAD_WIDTH_2BIT, 8, 8},    // one cell and the spacing, 7 more pixels than fit
        {1, {8, 5, 0, 0}, STATUS_BAD_WIDTH_1BIT, 0, 1},
        {3, {12, 16, 0, 0}, STATUS_BAD_WIDTH_2BIT, 4, 0},
        {4, {32, 32, 0, 0}, STATUS_NOT_ICON_SIZE, 16, 16},
    };
    for (const Case& c : cases) {
        ConvertOptions options = options_for(c.mode, 0);
        options.sheet = c.grid;
        Diagnosis diagnosis;
        const Converted result = convert_with(make_bmp(sheet), options, &diagnosis);
        EXPECT_EQ(result.status, c.status) << c.mode;
        EXPECT_TRUE(result.bytes.empty());
        // What the values mean depends on the fact, so the test stops here if it is another one.
        ASSERT_EQ(diagnosis.fact, Fact::sheet_not_whole) << c.mode;
        EXPECT_EQ(diagnosis.values[0], 16);
        EXPECT_EQ(diagnosis.values[2], c.grid.cell_width);
        EXPECT_EQ(diagnosis.values[4], c.grid.margin);
        EXPECT_EQ(diagnosis.values[5], c.grid.spacing);
        // A negative left_x marks a case whose leftover pixels are not compared.
        if (c.left_x >= 0) {
            EXPECT_EQ(diagnosis.values[6], c.left_x) << c.mode;
            EXPECT_EQ(diagnosis.values[7], c.left_y) << c.mode;
        }
    }
}

// The refusal offers the grid that would fit, typed for the page: here the
// cell, as no margin or spacing near fills 16 x 16 with cells 12 wide.
TEST(SheetConversion, AGridThatDoesNotFitOffersOneThatDoes) {
    std::mt19937 random(3);
    std::vector<bool> empty;
    const TestBmp sheet = sheet_picture({2, 2, 8, 8, 0, 0}, 8, random, &empty);  // 16 x 16
    ConvertOptions options = options_for(3, 0);
    // Cells 12 wide leave 4 pixels of the 16. The 8x16 expected below keeps the height and makes
    // two whole columns.
    options.sheet = SheetGrid{12, 16, 0, 0};
    Diagnosis diagnosis;
    EXPECT_EQ(convert_with(make_bmp(sheet), options, &diagnosis).status, STATUS_BAD_WIDTH_2BIT);
    ASSERT_EQ(diagnosis.fact, Fact::sheet_not_whole);
    ASSERT_EQ(diagnosis.hint_count, 1);
    EXPECT_EQ(diagnosis.hints[0].kind, HintKind::sheet_cell);
    EXPECT_STREQ(diagnosis.hints[0].option, "--sheet");
    EXPECT_STREQ(diagnosis.hints[0].value, "8x16");

    // A margin of 1 leaves 14 pixels a side, not a whole number of 8s, while margin 0 makes the
    // sheet 2 x 2 cells. So the first hint has to be about the margin and not the cell.
    options.sheet = SheetGrid{8, 8, 1, 0};
    EXPECT_EQ(convert_with(make_bmp(sheet), options, &diagnosis).status, STATUS_BAD_WIDTH_2BIT);
    ASSERT_GE(diagnosis.hint_count, 1);
    EXPECT_EQ(diagnosis.hints[0].kind, HintKind::sheet_margin);
    EXPECT_STREQ(diagnosis.hints[0].option, "--sheet-margin");
    EXPECT_STREQ(diagnosis.hints[0].value, "0");
}

}  // namespace
