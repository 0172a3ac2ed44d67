/*
 * Checks how an input's kind is chosen and what the decoder makes of it, all from bytes built in
 * memory. The first tests cover the kind, taken from a file name or, for standard input, from
 * content, width and size. The others go through decode_picture or decode_file with small .pgd
 * files, C texts of sprites and sheets of frames, and look at the status, the picture and the
 * facts in the diagnosis. The sheet tests build their text with pgd_values and pgd_sheet, whose
 * sizes have to agree with each other.
 */
#include "view/decode_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/view_status.h"

namespace {

// The start of a C text's marker line, up to the bracket; the tests append a file name and "]".
// Byte escapes keep it the same whatever encoding this source is read in.
const std::string kMarker = "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[";

// Takes the length from the string and not from a zero byte, since the binary inputs hold zeros.
Status decode(const std::string& bytes, InputKind kind, std::int64_t width, Picture* p, Diagnosis* d = nullptr) {
    return decode_picture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kind, width, p, d);
}

TEST(InputKind, ComesFromTheLastExtension) {
    struct Case {
        const char* name;
        InputKind kind;
    };
    // A dot in a folder name, an extension in the middle and a longer extension must not count,
    // and a bare "pgd" has no dot.
    const Case cases[] = {
        {"a.pgd", InputKind::pgd},    {"dir/A.PID", InputKind::pid}, {"x.y.Psp", InputKind::psp},
        {"s.c", InputKind::source},   {"s.C", InputKind::source},    {"a.bmp", InputKind::unknown},
        {"pgd", InputKind::unknown},  {"a.pgd.bak", InputKind::unknown}, {"d.pgd/file", InputKind::unknown},
        {"a.pgdx", InputKind::unknown}, {"", InputKind::unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(kind_from_name(c.name), c.kind) << c.name;
}

TEST(InputKind, ExtensionIsTheLastInEitherCase) {
    struct Case {
        const char* name;
        bool matches;
    };
    // The same traps for has_extension_nocase, which is given the extension with its dot.
    const Case cases[] = {
        {"a.bmp", true},      {"dir/A.BMP", true}, {"x.png.Bmp", true}, {"a.bmp.png", false},
        {"bmp", false},       {"a.bmpx", false},   {"a.bm", false},     {"d.bmp/file", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(has_extension_nocase(c.name, ".bmp"), c.matches) << c.name;
}

// Standard input has no name: what it holds decides, then -w, then the
// .pid's size. A .pgd or C text of 256 bytes, or given with -w, stays what
// it says it is; a psp of 256 bytes with -w is a psp.
TEST(InputKind, OfStandardInputContentFirstThenWidthThenSize) {
    // 4 + 252 = 256 bytes, the size of a .pid, so the case fails if size is looked at before
    // content.
    const std::string pgd = std::string("PMBP") + std::string(252, '\0');
    // Padded to 256 bytes for the same reason.
    const std::string source = kMarker + std::string(256 - kMarker.size(), ' ');
    struct Case {
        std::string bytes;
        bool width_given;
        InputKind kind;
    };
    // Without a width, 255 and 257 bytes stay unknown, so only the exact size makes a .pid. With
    // one, even an empty input is a sprite, and its size is left for the decoder to judge.
    const Case cases[] = {
        {pgd, false, InputKind::pgd},
        {pgd, true, InputKind::pgd},
        {"PMBP", false, InputKind::pgd},
        {source, false, InputKind::source},
        {source, true, InputKind::source},
        {kMarker.substr(0, kMarker.size() - 1), true, InputKind::psp},  // a line cut short is no C text
        {std::string(256, '\x55'), false, InputKind::pid},
        {std::string(256, '\x55'), true, InputKind::psp},
        {std::string(255, '\x55'), false, InputKind::unknown},
        {std::string(257, '\x55'), false, InputKind::unknown},
        {std::string(96, '\x55'), true, InputKind::psp},
        {"PMB", false, InputKind::unknown},
        {"", false, InputKind::unknown},
        {"", true, InputKind::psp},
    };
    for (const Case& c : cases) {
        // The bytes and the width flag are printed on a failure, as these cases have no name to
        // tell them apart.
        EXPECT_EQ(standard_input_kind(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(),
                                      c.width_given),
                  c.kind)
            << c.bytes.size() << " bytes, width " << c.width_given;
    }
}

TEST(DecodePicture, UnknownNameGoesByContent) {
    // A whole .pgd of 22 bytes: file size 0x16 = 22, 2 bits, no mask, 8 x 1, data size 2, then the
    // two data bytes. The length is passed because the text holds zeros.
    const std::string pgd("PMBP\x16\0\0\0\x02\0\x08\0\x01\0\0\0\x02\0\0\0\x1b\x39", 22);
    Picture p;
    ASSERT_EQ(decode(pgd, InputKind::unknown, 0, &p), STATUS_OK);
    EXPECT_EQ(p.format, Mode::pgd_2bit);
    EXPECT_FALSE(p.from_source);

    std::string values;
    // 24 values are one sprite tile, 8 rows of 3 bytes, so width 8 must give height 8.
    for (int i = 0; i < 24; ++i) values += i == 0 ? "0" : ", 0";
    ASSERT_EQ(decode(kMarker + "s.psp]\r\n{" + values + "}", InputKind::unknown, 8, &p), STATUS_OK);
    EXPECT_EQ(p.format, Mode::psp_sprite);
    EXPECT_TRUE(p.from_source);
    EXPECT_EQ(p.height, 8);

    // Neither: the line shows how the file starts.
    Diagnosis d;
    // The fact carries how many bytes are shown, 4, and those bytes as one number with the first
    // byte highest: 0x42, 0x4D, 0x36, 0x00.
    EXPECT_EQ(decode(std::string("BM\x36\0\0\0", 6), InputKind::unknown, 0, &p, &d), STATUS_NOT_GRIX_FILE);
    EXPECT_EQ(d.fact, Fact::not_grix_output);
    EXPECT_EQ(d.values[0], 4);
    EXPECT_EQ(d.values[1], 0x424D3600);
    // An empty input has the same status but its own fact, as there are no first bytes to show.
    EXPECT_EQ(decode("", InputKind::unknown, 0, &p, &d), STATUS_NOT_GRIX_FILE);
    EXPECT_EQ(d.fact, Fact::empty_file);
}

TEST(DecodePicture, NameWinsOverContent) {
    // A .pid named file of the wrong size is not taken for anything else.
    const std::string pgd("PMBP\x16\0\0\0\x02\0\x08\0\x01\0\0\0\x02\0\0\0\x1b\x39", 22);
    Picture p;
    // Each input here is refused by the decoder of the kind it was given: 22 bytes are no .pid,
    // zeros have no .pgd tag, a sprite lacks its width, and a .pgd is no C text.
    EXPECT_EQ(decode(pgd, InputKind::pid, 0, &p), STATUS_SIZE_MISMATCH);
    EXPECT_EQ(decode(std::string(256, '\0'), InputKind::pgd, 0, &p), STATUS_NOT_GRIX_FILE);
    EXPECT_EQ(decode(std::string(96, '\0'), InputKind::psp, 0, &p), STATUS_NEEDS_WIDTH);
    EXPECT_EQ(decode(pgd, InputKind::source, 0, &p), STATUS_NOT_GRIX_FILE);
}

TEST(DecodePicture, SourceOfASpriteNeedsTheWidthToo) {
    std::string values;
    // 48 values are two tiles, so width 16 sets them side by side at height 8.
    for (int i = 0; i < 48; ++i) values += i == 0 ? "0" : ", 0";
    const std::string text = kMarker + "s.psp]\r\n{" + values + "}";
    Picture p;
    EXPECT_EQ(decode(text, InputKind::source, 0, &p), STATUS_NEEDS_WIDTH);
    ASSERT_EQ(decode(text, InputKind::source, 16, &p), STATUS_OK);
    EXPECT_EQ(p.width, 16);
    EXPECT_EQ(p.height, 8);
    // The bytes inside are checked like a file's: 47 bytes fit no sprite.
    Diagnosis d;
    // substr(3) drops the first "0, " and leaves 47 values.
    EXPECT_EQ(decode(kMarker + "s.psp]\r\n{" + values.substr(3) + "}", InputKind::source, 16, &p, &d),
              STATUS_SIZE_MISMATCH);
    EXPECT_EQ(d.fact, Fact::psp_not_whole_tiles);
    EXPECT_EQ(d.values[0], 47);
    // The same Diagnosis is used again, so this also shows that the new refusal replaces the old
    // fact.
    EXPECT_EQ(decode(text, InputKind::source, 0, &p, &d), STATUS_NEEDS_WIDTH);
    EXPECT_EQ(d.fact, Fact::psp_needs_width);
}

// A 2-bit .pgd of width x height whose pixels are all `level`, as values of a C text.
std::string pgd_values(int width, int height, int level) {
    // Four pixels to a byte: 8 x 4 gives 8 data bytes and, behind the 20 of the header, a size of
    // 28.
    const int data = width * height / 4;
    const int size = 20 + data;
    // 0x55 is 01 four times over, so the product repeats the level in all four pixels of a byte:
    // level 3 gives 0xFF.
    const int fill = level * 0x55;
    // Sizes and sides are put in their lowest byte only, so each must stay below 256.
    const int header[20] = {'P', 'M', 'B', 'P', size, 0, 0, 0, 2, 0, width, 0, height, 0, 0, 0, data, 0, 0, 0};
    std::string out;
    for (int v : header) out += (out.empty() ? "" : ", ") + std::to_string(v);
    for (int i = 0; i < data; ++i) out += ", " + std::to_string(fill);
    return out;
}

// Joins the frames into one C text with their table of cells behind them. The marker line always
// says 28 bytes a frame, so the frames must have 32 pixels, as 8 x 4 and 16 x 2 do; cells is the
// text of the table and needs one number per frame.
std::string pgd_sheet(const std::vector<std::string>& frames, const std::string& cells) {
    std::string text = kMarker + "s.pgd]\r\n//FRAMES[" + std::to_string(frames.size()) + " x 28 byte]\r\n{";
    for (std::size_t f = 0; f < frames.size(); ++f) text += (f > 0 ? ", {" : "{") + frames[f] + "}";
    return text + "};\r\nconst unsigned short s_cells[" + std::to_string(frames.size()) + "] = {" + cells + "};";
}

TEST(DecodePicture, TheFramesOfASheetGoToTheirCells) {
    // Frames of 8 x 4 in cells 1 and 3: cells 0 and 2 stay transparent.
    const std::string text = pgd_sheet({pgd_values(8, 4, 1), pgd_values(8, 4, 3)}, "1, 3");
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    Picture p;
    SheetShape shape;
    // Two columns and cells up to 3 make a grid of 2 x 2, so 16 x 8 pixels. The two empty cells
    // have 8 * 4 pixels each, hence the 64 transparent ones.
    ASSERT_EQ(decode_file(bytes, text.size(), InputKind::source, 0, FrameGrid{2, 0, 0}, &p, &shape), STATUS_OK);
    EXPECT_EQ(p.format, Mode::pgd_2bit);
    EXPECT_TRUE(p.from_source);
    EXPECT_EQ(p.width, 16);
    EXPECT_EQ(p.height, 8);
    EXPECT_EQ(p.transparent, 64);
    EXPECT_EQ(p.pixels.bytes()[0], LEVEL_TRANSPARENT);
    EXPECT_EQ(p.pixels.bytes()[8], 1);
    // Row 4 of a picture 16 wide starts at 4 * 16: the first pixel of cell 2, and 8 further on
    // that of cell 3.
    EXPECT_EQ(p.pixels.bytes()[4 * 16], LEVEL_TRANSPARENT);
    EXPECT_EQ(p.pixels.bytes()[4 * 16 + 8], 3);
    EXPECT_EQ(shape.frames, 2);
    EXPECT_EQ(shape.cells, 4);
    EXPECT_EQ(shape.columns, 2);
    // Without columns every cell stands in one row; decode_picture shows it so.
    ASSERT_EQ(decode(text, InputKind::unknown, 0, &p), STATUS_OK);
    // Four cells of 8 in one row, the empty ones included.
    EXPECT_EQ(p.width, 32);
    EXPECT_EQ(p.height, 4);
}

TEST(DecodePicture, AFrameOfASheetIsToldByItsCell) {
    // 16 x 2 has the bytes of 8 x 4, but not its size.
    const std::string text = pgd_sheet({pgd_values(8, 4, 1), pgd_values(16, 2, 3)}, "0, 5");
    Picture p;
    Diagnosis d;
    // The second frame is in cell 5, and in a single row without spacing that cell starts at 5 * 8
    // = 40.
    EXPECT_EQ(decode(text, InputKind::source, 0, &p, &d), STATUS_NOT_ONE_SHEET);
    EXPECT_EQ(d.fact, Fact::frames_differ);
    EXPECT_EQ(d.cell, 5);
    EXPECT_EQ(d.cell_x, 40);
    EXPECT_EQ(d.cell_y, 0);
    EXPECT_EQ(p.pixels.size(), 0u);

    // A frame whose header breaks, in the cell below the first with a margin.
    std::string broken = pgd_values(8, 4, 2);
    broken.replace(0, 2, "81");  // "Q" for "P"
    Picture q;
    SheetShape shape;
    const std::string second = pgd_sheet({pgd_values(8, 4, 1), broken}, "0, 1");
    // One column, spacing 2 and margin 3: cell 1 starts at x = 3, below the margin, a frame of 4
    // rows and the spacing, so y = 9.
    EXPECT_EQ(decode_file(reinterpret_cast<const unsigned char*>(second.data()), second.size(), InputKind::source, 0,
                          FrameGrid{1, 2, 3}, &q, &shape, &d),
              STATUS_NOT_GRIX_FILE);
    EXPECT_EQ(d.fact, Fact::not_grix_output);
    EXPECT_EQ(d.cell, 1);
    EXPECT_EQ(d.cell_x, 3);
    EXPECT_EQ(d.cell_y, 3 + 4 + 2);
}

TEST(DecodePicture, ASheetWithoutFramesHasNothingToShow) {
    // The text is well formed and a width is given, so the missing frames are the only thing left
    // to refuse.
    const std::string text = kMarker + "s.psp]\r\n//FRAMES[0 x 24 byte]\r\n{};\r\nconst unsigned short s_cells[0] = {};";
    Picture p;
    Diagnosis d;
    EXPECT_EQ(decode(text, InputKind::source, 8, &p, &d), STATUS_NOT_ONE_SHEET);
    EXPECT_EQ(d.fact, Fact::sheet_no_frames);
}

}  // namespace
