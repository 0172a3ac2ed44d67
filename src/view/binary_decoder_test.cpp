/*
 * Feeds small files built in memory to the three decoders and checks status, picture and
 * diagnosis. Good files are compared pixel by pixel against values worked out by hand; refused
 * ones must give the right fact with its numbers. The helpers build a .pgd header around given
 * data and turn a decoded picture into text, so that a case fits in a line or two of its table.
 */
#include "view/binary_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "view/view_status.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A .pgd file: header fields as given, then the data.
Bytes pgd(unsigned bits, unsigned mask, unsigned width, unsigned height, const Bytes& data,
          std::int64_t file_size = -1, std::int64_t data_size = -1) {
    // A negative size stands for the true one, so a case states a size only when it wants a wrong
    // one. With 2 data bytes the default is 22.
    const std::uint32_t fs = static_cast<std::uint32_t>(file_size >= 0 ? file_size : 20 + static_cast<std::int64_t>(data.size()));
    const std::uint32_t ds = static_cast<std::uint32_t>(data_size >= 0 ? data_size : static_cast<std::int64_t>(data.size()));
    Bytes b = {'P', 'M', 'B', 'P',
               static_cast<unsigned char>(fs), static_cast<unsigned char>(fs >> 8),
               static_cast<unsigned char>(fs >> 16), static_cast<unsigned char>(fs >> 24),
               static_cast<unsigned char>(bits), static_cast<unsigned char>(mask),
               static_cast<unsigned char>(width), static_cast<unsigned char>(width >> 8),
               static_cast<unsigned char>(height), static_cast<unsigned char>(height >> 8), 0, 0,
               static_cast<unsigned char>(ds), static_cast<unsigned char>(ds >> 8),
               static_cast<unsigned char>(ds >> 16), static_cast<unsigned char>(ds >> 24)};
    for (unsigned char d : data) b.push_back(d);
    return b;
}

// Pixels as text, one character a pixel ('0'-'3', 'T' transparent), rows
// separated by '/'.
std::string pixels_of(const Picture& p) {
    // A picture without rows gives an empty string, which is what the empty case expects.
    std::string s;
    for (std::int32_t y = 0; y < p.height; ++y) {
        if (y > 0) s += '/';
        for (std::int32_t x = 0; x < p.width; ++x) {
            unsigned char v = p.pixels.bytes()[y * p.width + x];
            s += v == LEVEL_TRANSPARENT ? 'T' : static_cast<char>('0' + v);
        }
    }
    return s;
}

// One good file and what decoding it must give; name appears in the failure message.
struct PgdCase {
    const char* name;
    Bytes file;
    Mode format;
    std::int64_t transparent;
    const char* pixels;
};

TEST(DecodePgd, ReadsEveryLayout) {
    // Bits are read from the top: 0x79 is 01111001 and gives 03333003, while 0x1B is 00 01 10 11
    // and gives 0123. In the 12x2 case the first six bytes are values and the last four the mask.
    // Its first mask row, F3 D0, clears columns 4, 5 and 10; the second, 7F F0, clears column 0,
    // which makes four transparent pixels.
    const PgdCase cases[] = {
        // A 1 bit is black: value 3.
        {"1-bit 8x2", pgd(1, 0, 8, 2, {0x79, 0x81}), Mode::pgd_1bit, 0, "03333003/30000003"},
        {"2-bit 8x1", pgd(2, 0, 8, 1, {0x1B, 0x39}), Mode::pgd_2bit, 0, "01230321"},
        {"mask 8x2", pgd(2, 1, 8, 2, {0, 0, 0, 0, 0x00, 0xFF}), Mode::pgd_2bit_mask, 8,
         "TTTTTTTT/00000000"},
        // Width 12: mask rows of two bytes whose low four bits lie outside.
        {"mask 12x2", pgd(2, 1, 12, 2, {0x1B, 0x01, 0xB0, 0x00, 0x00, 0x03, 0xF3, 0xD0, 0x7F, 0xF0}),
         Mode::pgd_2bit_mask, 4, "0123TT0123T0/T00000000003"},
        {"empty picture", pgd(2, 1, 0, 0, {}), Mode::pgd_2bit_mask, 0, ""},
    };
    for (const PgdCase& c : cases) {
        Picture p;
        // Asserted rather than expected, because the checks below need a decoded picture.
        ASSERT_EQ(decode_pgd(c.file.data(), c.file.size(), &p), STATUS_OK) << c.name;
        EXPECT_EQ(p.format, c.format) << c.name;
        EXPECT_EQ(p.transparent, c.transparent) << c.name;
        EXPECT_EQ(pixels_of(p), c.pixels) << c.name;
    }
}

// Values left out of a case are zero, so the diagnosis must hold zero there as well.
struct ErrorCase {
    const char* name;
    Bytes file;
    Status status;
    Fact fact;
    std::int64_t values[4];
};

TEST(DecodePgd, RefusesWhatDoesNotFit) {
    Bytes truncated = pgd(2, 0, 8, 1, {0x1B, 0x39});
    // Cuts inside the 20-byte header but behind the tag, so the file is still recognised and fails
    // for its length.
    truncated.resize(12);
    Bytes wrong_signature = pgd(2, 0, 8, 1, {0x1B, 0x39});
    wrong_signature[3] = 'Q';
    Bytes longer = pgd(2, 0, 8, 1, {0x1B, 0x39});
    // Added after the header was built: file_size still says 22 while the file has 23 bytes.
    longer.push_back(0);
    const Mode pgd1 = Mode::pgd_1bit;
    const Mode pgd2 = Mode::pgd_2bit;
    // Most cases break one thing, so that the intended check is the one that answers. The two bad
    // widths come with data that fits their sides: 12 x 2 at 1 bit and 6 x 2 at 2 bits both take 3
    // bytes, which leaves just the width to refuse.
    const ErrorCase cases[] = {
        {"no signature", wrong_signature, STATUS_NOT_GRIX_FILE, Fact::not_grix_output, {4, 0x504D4251}},
        {"three bytes", {'P', 'M', 'B'}, STATUS_NOT_GRIX_FILE, Fact::not_grix_output, {3, 0x504D42}},
        {"empty", {}, STATUS_NOT_GRIX_FILE, Fact::empty_file, {}},
        {"header cut short", truncated, STATUS_SIZE_MISMATCH, Fact::pgd_header_too_short, {12, 20}},
        {"one byte more than file_size", longer, STATUS_SIZE_MISMATCH, Fact::pgd_file_size_mismatch, {22, 23}},
        {"file_size off by one", pgd(2, 0, 8, 1, {0x1B, 0x39}, 23), STATUS_SIZE_MISMATCH,
         Fact::pgd_file_size_mismatch, {23, 22}},
        {"data_size off by one", pgd(2, 0, 8, 1, {0x1B, 0x39}, -1, 1), STATUS_SIZE_MISMATCH,
         Fact::pgd_data_size_mismatch, {1, 2}},
        {"too few rows of data", pgd(2, 0, 8, 2, {0x1B, 0x39}), STATUS_SIZE_MISMATCH, Fact::pgd_data_not_sides,
         {8, 2, 4, 2}},
        // One byte of mask a row: 2 bytes of values, 1 of mask.
        {"mask plane missing", pgd(2, 1, 8, 1, {0x1B, 0x39}), STATUS_SIZE_MISMATCH, Fact::pgd_data_not_sides,
         {8, 1, 3, 2}},
        // A header that promises 1 GiB of pixels in a small file is refused
        // before anything is obtained.
        {"huge header", pgd(2, 0, 65532, 65535, {0x1B, 0x39}), STATUS_SIZE_MISMATCH, Fact::pgd_data_not_sides,
         {65532, 65535, 1073659905, 2}},
        {"3 bits per pixel", pgd(3, 0, 8, 1, {0, 0, 0}), STATUS_NOT_GRIX_FILE, Fact::pgd_layout_unknown, {3, 0}},
        {"1 bit with mask", pgd(1, 1, 8, 1, {0, 0}), STATUS_NOT_GRIX_FILE, Fact::pgd_layout_unknown, {1, 1}},
        {"mask flag 2", pgd(2, 2, 8, 1, {0, 0, 0}), STATUS_NOT_GRIX_FILE, Fact::pgd_layout_unknown, {2, 2}},
        {"1-bit width 12", pgd(1, 0, 12, 2, {0, 0, 0}), STATUS_NOT_GRIX_FILE, Fact::width_not_multiple,
         {12, 8, 0, static_cast<std::int64_t>(pgd1)}},
        {"2-bit width 6", pgd(2, 0, 6, 2, {0, 0, 0}), STATUS_NOT_GRIX_FILE, Fact::width_not_multiple,
         {6, 4, 0, static_cast<std::int64_t>(pgd2)}},
    };
    for (const ErrorCase& c : cases) {
        Picture p;
        Diagnosis d;
        EXPECT_EQ(decode_pgd(c.file.data(), c.file.size(), &p, &d), c.status) << c.name;
        // A refused file leaves no pixel buffer behind.
        EXPECT_EQ(p.pixels.bytes(), nullptr) << c.name;
        EXPECT_EQ(d.fact, c.fact) << c.name;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d.values[i], c.values[i]) << c.name << " value " << i;
        // Without a diagnosis the same status.
        EXPECT_EQ(decode_pgd(c.file.data(), c.file.size(), &p), c.status) << c.name;
    }
}

TEST(DecodePid, ReadsTheIconAndNothingElse) {
    Bytes icon(256, 0);
    // Byte 17 holds pixels 68 to 71. Pixel 69 is 2 * 32 + 5, and its two bits are 5 and 4, so 0x10
    // gives it the value 1.
    icon[17] = 0x10;  // (5, 2) = 1
    // The last pixel of a byte is in its lowest two bits.
    icon[255] = 0x03;  // (31, 31) = 3
    Picture p;
    ASSERT_EQ(decode_pid(icon.data(), icon.size(), &p), STATUS_OK);
    EXPECT_EQ(p.format, Mode::pid_icon);
    ASSERT_EQ(p.width, 32);
    ASSERT_EQ(p.height, 32);
    for (int i = 0; i < 32 * 32; ++i) {
        unsigned char expected = i == 2 * 32 + 5 ? 1 : (i == 32 * 32 - 1 ? 3 : 0);
        ASSERT_EQ(p.pixels.bytes()[i], expected) << i;
    }
    // The sizes next to 256 catch a check that is off by one, and 512 one that would accept a
    // multiple.
    for (std::size_t size : {0u, 255u, 257u, 512u}) {
        Bytes other(size, 0);
        Diagnosis d;
        // The same picture is passed again after a good decode, so the decoder must cope with an
        // output already in use.
        EXPECT_EQ(decode_pid(other.data(), other.size(), &p, &d), STATUS_SIZE_MISMATCH) << size;
        EXPECT_EQ(d.fact, Fact::pid_size) << size;
        EXPECT_EQ(d.values[0], static_cast<std::int64_t>(size));
        EXPECT_EQ(d.values[1], 256);
    }
}

TEST(DecodePsp, ReadsTilesLowBitFirst) {
    // One tile: row 0 is 0 1 2 3 T T 3 3, row 1 is 3 then 0s, row 7 all transparent.
    Bytes tile(24, 0);
    // Read from the lowest bit, CC gives 0 0 1 1 0 0 1 1 as high bits and CA gives 0 1 0 1 0 0 1 1
    // as low bits, together 0 1 2 3 0 0 3 3. The mask 30 then hides columns 4 and 5.
    const unsigned char row0[] = {0xCC, 0xCA, 0x30};
    std::copy(row0, row0 + 3, tile.begin());
    tile[3] = 0x01;
    tile[4] = 0x01;
    // Row 7 starts at byte 21, so its mask is byte 23. Its 8 pixels and the 2 of row 0 make the 10
    // expected below.
    tile[23] = 0xFF;
    Picture p;
    ASSERT_EQ(decode_psp(tile.data(), tile.size(), 8, &p), STATUS_OK);
    EXPECT_EQ(p.format, Mode::psp_sprite);
    EXPECT_EQ(p.transparent, 10);
    EXPECT_EQ(pixels_of(p), "0123TT33/30000000/00000000/00000000/00000000/00000000/00000000/TTTTTTTT");

    // 16 x 16: tiles run left to right, then down.
    Bytes four(96, 0);
    // Each tile takes 24 bytes, so tile 1 starts at byte 24. Setting the lowest bit of its first
    // two bytes gives value 3.
    four[24] = 0x01;  // tile 1, row 0, column 0: value 3 at (8, 0)
    four[25] = 0x01;
    // Tile 2 starts at byte 48 and its row 1 at 51, so byte 52 holds the low bits of that row.
    four[52] = 0x02;  // tile 2, row 1, low bit of column 1: value 1 at (1, 9)
    // Tile 3 starts at byte 72 and its row 7 at 93, which puts the mask at 95.
    four[95] = 0x80;  // tile 3, row 7, mask of column 7: (15, 15) transparent
    ASSERT_EQ(decode_psp(four.data(), four.size(), 16, &p), STATUS_OK);
    EXPECT_EQ(p.height, 16);
    EXPECT_EQ(p.pixels.bytes()[8], 3);
    EXPECT_EQ(p.pixels.bytes()[9 * 16 + 1], 1);
    EXPECT_EQ(p.pixels.bytes()[15 * 16 + 15], LEVEL_TRANSPARENT);
    // The picture held 10 transparent pixels from the first decode; 1 shows that the count starts
    // again.
    EXPECT_EQ(p.transparent, 1);
}

TEST(DecodePsp, NeedsAWidthThatFits) {
    struct Case {
        std::size_t size;
        std::int64_t width;
        Status status;
        Fact fact;
        std::int64_t values[4];
    };
    // The diagnosis carries the mode as a number in its last value.
    const auto sprite = static_cast<std::int64_t>(Mode::psp_sprite);
    // The width cases come from a file of 96 bytes that would do at width 16, so the width alone
    // is at fault. 0x100000000 is a multiple of 8 and thus gets past that check to the range
    // check. Width 24 means 3 tiles across and 72 bytes a row of tiles, which 96 does not divide
    // into.
    const Case cases[] = {
        {96, 0, STATUS_NEEDS_WIDTH, Fact::psp_needs_width, {8}},  // no -w
        {96, 12, STATUS_NEEDS_WIDTH, Fact::width_not_multiple, {12, 8, 0, sprite}},
        {96, -8, STATUS_NEEDS_WIDTH, Fact::width_not_multiple, {-8, 8, 0, sprite}},
        {96, 0x100000000, STATUS_NEEDS_WIDTH, Fact::side_too_large, {0x100000000, 0, INT32_MAX}},  // beyond 32 bits
        // 96 is not whole rows of 9 bytes
        {96, 24, STATUS_SIZE_MISMATCH, Fact::psp_not_whole_tiles, {96, 24, 72, 8}},
        {24, 16, STATUS_SIZE_MISMATCH, Fact::psp_not_whole_tiles, {24, 16, 48, 8}},  // 4 rows of 6 bytes: half a tile row
        {54, 16, STATUS_SIZE_MISMATCH, Fact::psp_not_whole_tiles, {54, 16, 48, 8}},  // 9 rows
        {96, 16, STATUS_OK, Fact::none, {}},
        {96, 32, STATUS_OK, Fact::none, {}},  // 32 x 8
        {0, 8, STATUS_OK, Fact::none, {}},    // a sprite of height 0
    };
    for (const Case& c : cases) {
        // The content is all zero because these cases turn on length and width alone.
        Bytes file(c.size, 0);
        Picture p;
        Diagnosis d;
        EXPECT_EQ(decode_psp(file.data(), file.size(), c.width, &p, &d), c.status) << c.size << " " << c.width;
        // A successful decode must leave the diagnosis at none, with its four values at zero.
        EXPECT_EQ(d.fact, c.fact) << c.size << " " << c.width;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d.values[i], c.values[i]) << c.size << " " << c.width << " value " << i;
    }
}

}  // namespace
