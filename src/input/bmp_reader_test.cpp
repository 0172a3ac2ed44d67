/*
 * Runs BMP_READER over small files held in memory, calling read_header, check_rows and read_rows
 * in turn. write_header lays the header fields over each case's bytes, and take_row collects in a
 * Rows object what the reader hands to the sink. The collected bytes are then compared with the
 * expected pixels, top row first, so that row order, padding and the data offset are checked
 * together.
 */
#include "input/bmp_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/little_endian.h"
#include "input/bmp_header.h"
#include "input/bmp_layout.h"

namespace {

struct Rows {
    std::vector<std::uint8_t> bytes;  // every row, top row first
    std::size_t row_bytes = 0;
    std::uint32_t next_y = 0;
    bool in_order = true;
};

Status take_palette(void*, const PaletteColour*, std::uint16_t) { return STATUS_OK; }

// The sink is told no row length, so Rows::row_bytes must be set before reading starts. Rows must
// arrive as y = 0, 1, 2 and so on; a skipped or repeated y clears in_order for good.
Status take_row(void* context, std::uint32_t y, const unsigned char* pixels) {
    Rows* rows = static_cast<Rows*>(context);
    if (y != rows->next_y++) rows->in_order = false;
    rows->bytes.insert(rows->bytes.end(), pixels, pixels + rows->row_bytes);
    return STATUS_OK;
}

// The header fields the reader takes, written into the first 30 bytes of a
// 20-byte information header (read in the 40-byte layout, uncompressed).
void write_header(std::vector<std::uint8_t>* file, std::uint32_t offset, std::int32_t width, std::int32_t height,
                  std::uint16_t bits, bool bottom_up) {
    unsigned char* p = file->data();
    p[0] = 'B';
    p[1] = 'M';
    put_u32le(p + 10, offset);
    // A size of 20 is below 40, so no compression field is read, whatever bytes stand at offset
    // 30, and a file of just 30 bytes is accepted.
    put_u32le(p + 14, 20);
    put_u32le(p + 18, static_cast<std::uint32_t>(width));
    put_u32le(p + 22, static_cast<std::uint32_t>(bottom_up ? height : -height));
    put_u16le(p + 28, bits);
}

TEST(BmpReader, DeliversTheStoredRowsTopRowFirstWithoutPadding) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::uint32_t offset;
        std::int32_t width;
        std::int32_t height;
        std::uint16_t bits;
        bool bottom_up;
        std::vector<std::uint8_t> pixels;
    };
    // 4 bits, 12 x 2, stride 8: the padding bytes (EE) are not delivered.
    const std::vector<std::uint8_t> first = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0xEE, 0xEE};
    const std::vector<std::uint8_t> second = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xEE, 0xEE};
    // The first stored row is the bottom one here, so the picture begins with the second; the
    // top-down file stores the two the other way round, and both must deliver the same pixels.
    std::vector<std::uint8_t> bottom_up(118, 0);
    bottom_up.insert(bottom_up.end(), first.begin(), first.end());
    bottom_up.insert(bottom_up.end(), second.begin(), second.end());
    std::vector<std::uint8_t> top_down(118, 0);
    top_down.insert(top_down.end(), second.begin(), second.end());
    top_down.insert(top_down.end(), first.begin(), first.end());
    // 8 bits, 12 wide: the rows have no padding; a gap of 5 before them.
    std::vector<std::uint8_t> eight(60, 0xEE);
    // Stored row 0 holds 100 to 111 and row 1 holds 112 to 123. Stored bottom-up, the picture's
    // top row is 112 to 123.
    for (int i = 0; i < 24; ++i) eight.push_back(static_cast<std::uint8_t>(100 + i));
    std::vector<std::uint8_t> eight_pixels;
    for (int i = 12; i < 24; ++i) eight_pixels.push_back(static_cast<std::uint8_t>(100 + i));
    for (int i = 0; i < 12; ++i) eight_pixels.push_back(static_cast<std::uint8_t>(100 + i));
    const std::vector<std::uint8_t> pixels_12x2 = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB,
                                                   0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54};
    // At 4 bits and width 12 a row has 6 bytes in a stride of 8, so the file of 30 + 8 + 6 = 44
    // bytes ends exactly with the last row, whose padding may be absent. The two empty pictures
    // point to offset 999 in a 30-byte file and still pass, since none of their rows is read.
    const Case cases[] = {
        {"4-bit bottom-up", bottom_up, 118, 12, 2, 4, true, pixels_12x2},
        {"4-bit top-down", top_down, 118, 12, 2, 4, false, pixels_12x2},
        {"8-bit gap", eight, 60, 12, 2, 8, true, eight_pixels},
        {"the last row ends at the file's end", std::vector<std::uint8_t>(30 + 8 + 6, 9), 30, 12, 2, 4, false,
         std::vector<std::uint8_t>(12, 9)},
        {"width 0", std::vector<std::uint8_t>(30, 0), 999, 0, 5, 4, true, {}},
        {"height 0", std::vector<std::uint8_t>(30, 0), 999, 8, 0, 8, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = c.file;
        write_header(&file, c.offset, c.width, c.height, c.bits, c.bottom_up);
        const PictureSource source = memory_source(file);
        PictureHeader header{};
        ASSERT_EQ(BMP_READER.read_header(source, &header, nullptr), STATUS_OK) << c.name;
        EXPECT_EQ(header.width, c.width) << c.name;
        EXPECT_EQ(header.height, c.height) << c.name;
        EXPECT_EQ(header.index_bits, c.bits) << c.name;
        ASSERT_EQ(BMP_READER.check_rows(source, header, nullptr), STATUS_OK) << c.name;
        Rows rows;
        // The unpadded size: (12 * 4 + 7) / 8 = 6. With the stride of 8, take_row would collect
        // the padding too.
        rows.row_bytes = (static_cast<std::size_t>(c.width) * c.bits + 7) / 8;
        EXPECT_EQ(BMP_READER.read_rows(source, header, RowSink{&rows, take_palette, take_row}, nullptr), STATUS_OK)
            << c.name;
        EXPECT_TRUE(rows.in_order) << c.name;
        EXPECT_EQ(rows.bytes, c.pixels) << c.name;
    }
}

}  // namespace
