/*
 * Feeds short C texts to decode_source_text and checks what comes back: kind, bytes, frames and
 * cells on success, or the status and the diagnosis on refusal. Texts with one flat array go
 * through decode, sheets through decode_sheet, and sheet_text writes most of the sheets. The
 * refusal tables also compare the first two values of the diagnosis, often a line and a column, so
 * changing the white space of a text can change what its case must expect. The tests share only
 * constants.
 */
#include "view/source_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/view_status.h"

namespace {

// The C text grix writes for the 24-byte .pgd of a 16 x 2 picture.
const char kDecimal[] =
    "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[foo.pgd]\r\n"
    "//SIZE[24 byte]\r\n\r\n\r\n"
    "const unsigned char foo[] = {\r\n"
    "\t 80,  77,  66,  80,  24,   0,   0,   0,   1,   0,  16,   0,   2,   0,   0,   0, \r\n"
    "\t  4,   0,   0,   0,  64,   1, 128,   0\r\n};\r\n";
// The same 24 bytes as kDecimal in the other base, so one expected vector serves both: 24 there is
// 0x18 here, 128 is 0x80.
const char kHex[] =
    "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[foo.pgd]\r\n"
    "//SIZE[24 byte]\r\n\r\n\r\n"
    "const unsigned char foo[] = {\r\n"
    "\t0x50, 0x4d, 0x42, 0x50, 0x18, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x02, 0x00, 0x00, 0x00, \r\n"
    "\t0x04, 0x00, 0x00, 0x00, 0x40, 0x01, 0x80, 0x00\r\n};\r\n";
const std::vector<unsigned char> kPgd = {0x50, 0x4D, 0x42, 0x50, 0x18, 0, 0, 0, 1, 0, 0x10, 0, 2, 0, 0, 0,
                                         4, 0, 0, 0, 0x40, 0x01, 0x80, 0x00};

// Ends with the "[" behind which the name starts, so a case appends its name and "]" itself. The
// byte 5B inside it is a "[" too, which is why the name cannot be found by looking for the first
// bracket.
const std::string kMarker = "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[";

// Decodes a text expected to hold one flat array. It also checks on each call that success does
// not report a sheet and that a refusal leaves no bytes behind, so the cases need not repeat this.
Status decode(const std::string& text, InputKind* kind, std::vector<unsigned char>* bytes,
              Diagnosis* diagnosis = nullptr) {
    SourceText source;
    Status status =
        decode_source_text(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &source, diagnosis);
    *kind = source.kind;
    if (status == STATUS_OK) {
        EXPECT_FALSE(source.sheet);
        bytes->assign(source.bytes.bytes(), source.bytes.bytes() + source.bytes.size());
    } else {
        // Holds even for a text refused late, since decode_source_text resets the whole result on
        // failure. The kind is then unknown again, and *bytes stays as the caller passed it.
        EXPECT_EQ(source.bytes.bytes(), nullptr);
    }
    return status;
}

TEST(DecodeSource, ReadsDecimalAndHexadecimal) {
    for (const char* text : {kDecimal, kHex}) {
        InputKind kind;
        std::vector<unsigned char> bytes;
        ASSERT_EQ(decode(text, &kind, &bytes), STATUS_OK);
        EXPECT_EQ(kind, InputKind::pgd);
        EXPECT_EQ(bytes, kPgd);
    }
}

// The name runs to the last "]" of the first line and its extension starts at the last dot before
// that. Ending "x]y.psp" at its first "]" would leave "x", which has no extension, and the text
// would be refused.
TEST(DecodeSource, NameTellsTheKind) {
    struct Case {
        const char* name;
        InputKind kind;
    };
    const Case cases[] = {
        {"icon.pid", InputKind::pid},
        {"HERO.PSP", InputKind::psp},
        {"a.b.pgd", InputKind::pgd},
        // The trail byte of ゾ (83 5D) is a "]".
        {"\x83\x5d.pgd", InputKind::pgd},
        {"x]y.psp", InputKind::psp},
    };
    for (const Case& c : cases) {
        InputKind kind;
        std::vector<unsigned char> bytes;
        // The array is called x whatever the name in the brackets, as only the first line decides
        // the kind.
        std::string text = kMarker + c.name + "]\r\n//SIZE[1 byte]\r\n\r\n\r\nconst unsigned char x[] = {\r\n\t  7\r\n};\r\n";
        ASSERT_EQ(decode(text, &kind, &bytes), STATUS_OK) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(bytes, std::vector<unsigned char>{7}) << c.name;
    }
}

TEST(DecodeSource, RefusesOtherText) {
    struct Case {
        const char* name;
        std::string text;
        Status status;
        Fact fact;
        std::int64_t values[2];  // a broken array: its line and column
    };
    // The values start on line 6.
    const std::string head = kMarker + "a.pgd]\r\n//SIZE[2 byte]\r\n\r\n\r\nconst unsigned char a[] = {\r\n";
    // For broken values the place is counted in bytes, a tab being one. In "\t1, 256" the tab is
    // column 1 and the 2 of 256 column 5, hence {6, 5}: a bad value is told where it starts, not
    // at the digit that passes the limit. With a trailing comma the decoder skips the line break
    // and wants a value where "}" stands, hence {7, 1}. A size mismatch gives the stated count
    // first, then the counted one.
    const Case cases[] = {
        {"plain C", "const unsigned char a[] = {1, 2};\n", STATUS_NOT_GRIX_FILE, Fact::not_grix_output,
         {4, 0x636F6E73}},
        {"empty", "", STATUS_NOT_GRIX_FILE, Fact::empty_file, {}},
        {"marker only", kMarker, STATUS_NOT_GRIX_FILE, Fact::source_no_name, {}},
        {"unknown extension", kMarker + "a.bmp]\r\n{1, 2}", STATUS_NOT_GRIX_FILE, Fact::source_no_name, {}},
        {"no extension", kMarker + "a]\r\n{1, 2}", STATUS_NOT_GRIX_FILE, Fact::source_no_name, {}},
        {"no closing bracket", kMarker + "a.pgd\r\n{1, 2}", STATUS_NOT_GRIX_FILE, Fact::source_no_name, {}},
        {"no brace", kMarker + "a.pgd]\r\n1, 2", STATUS_NOT_GRIX_FILE, Fact::source_no_array, {}},
        // Where "}" or a comma was wanted: the end of the text.
        {"not closed", head + "\t1, 2\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {7, 1}},
        {"value 256", head + "\t1, 256\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 5}},
        {"huge value", head + "\t1, 99999999999999999999999\r\n};\r\n", STATUS_NOT_GRIX_FILE,
         Fact::source_values_broken, {6, 5}},
        {"bare 0x", head + "\t1, 0x\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 5}},
        {"no comma", head + "\t1 2\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 4}},
        {"trailing comma", head + "\t1, 2,\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {7, 1}},
        {"negative", head + "\t1, -2\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 5}},
        {"a name", head + "\t1, x\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 5}},
        {"size says 2, holds 3", head + "\t1, 2, 3\r\n};\r\n", STATUS_SIZE_MISMATCH, Fact::source_size_mismatch,
         {2, 3}},
    };
    for (const Case& c : cases) {
        InputKind kind;
        std::vector<unsigned char> bytes;
        Diagnosis d;
        EXPECT_EQ(decode(c.text, &kind, &bytes, &d), c.status) << c.name;
        EXPECT_EQ(d.fact, c.fact) << c.name;
        EXPECT_EQ(d.values[0], c.values[0]) << c.name;
        EXPECT_EQ(d.values[1], c.values[1]) << c.name;
    }
}

TEST(DecodeSource, SizeLineIsOptional) {
    InputKind kind;
    std::vector<unsigned char> bytes;
    // Also does without the declaration and the carriage returns, mixes both bases in one array
    // and puts spaces on either side of a comma.
    std::string text = kMarker + "a.psp]\n{ 0x0A,255 ,\t0 }";
    ASSERT_EQ(decode(text, &kind, &bytes), STATUS_OK);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{10, 255, 0}));
}

// The C text of a sheet as grix writes it: frames of three bytes, and with
// kept cells the table of them.
std::string sheet_text(const std::vector<std::vector<int>>& frames, const std::vector<int>& cells = {},
                       const std::string& frames_line = "") {
    // Counts three bytes a frame even when a row holds fewer. A short row is still reported as a
    // frame of the wrong size, because the frames are measured before the SIZE line is compared.
    std::string text = kMarker + "s.psp]\r\n//SIZE[" + std::to_string(frames.size() * 3) + " byte]\r\n\r\n\r\n";
    // A given frames_line replaces the true one, so that a case can state counts the array does
    // not have. It must bring its own line end.
    text += frames_line.empty() ? "//FRAMES[" + std::to_string(frames.size()) + " x 3 byte]\r\n" : frames_line;
    text += "const unsigned char s[" + std::to_string(frames.size()) + "][3] = {\r\n";
    for (std::size_t f = 0; f < frames.size(); ++f) {
        text += "\t{\r\n\t";
        for (std::size_t i = 0; i < frames[f].size(); ++i) text += (i > 0 ? ", " : "") + std::to_string(frames[f][i]);
        // No comma follows the last frame: behind a comma the decoder insists on another "{".
        text += f + 1 < frames.size() ? "\r\n\t},\r\n" : "\r\n\t}\r\n";
    }
    text += frames.empty() ? "};\r\n" : "};\r\n";
    // An empty list writes no table at all, so a text with an empty table has to append it by
    // itself.
    if (!cells.empty()) {
        text += "const unsigned short s_cells[" + std::to_string(cells.size()) + "] = {\r\n\t";
        for (std::size_t i = 0; i < cells.size(); ++i) text += (i > 0 ? ", " : "") + std::to_string(cells[i]);
        text += "\r\n};\r\n";
    }
    return text;
}

Status decode_sheet(const std::string& text, SourceText* source, Diagnosis* diagnosis = nullptr) {
    return decode_source_text(reinterpret_cast<const unsigned char*>(text.data()), text.size(), source, diagnosis);
}

TEST(DecodeSource, ReadsTheFramesOfASheetAndTheirCells) {
    SourceText source;
    ASSERT_EQ(decode_sheet(sheet_text({{1, 2, 3}, {4, 5, 0x0F}}), &source), STATUS_OK);
    EXPECT_TRUE(source.sheet);
    EXPECT_EQ(source.kind, InputKind::psp);
    EXPECT_EQ(source.frames, 2u);
    EXPECT_EQ(source.frame_bytes, 3u);
    EXPECT_EQ(std::vector<unsigned char>(source.bytes.bytes(), source.bytes.bytes() + source.bytes.size()),
              (std::vector<unsigned char>{1, 2, 3, 4, 5, 15}));
    // Without a table the frames stand in their order.
    EXPECT_EQ(source_frame_cell(source, 0), 0u);
    EXPECT_EQ(source_frame_cell(source, 1), 1u);

    // Cells may skip numbers as long as they ascend, and 65535 is the largest one accepted. The
    // result of the decoding before is reused here, which works because each call starts by
    // resetting it.
    ASSERT_EQ(decode_sheet(sheet_text({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 2, 65535}), &source), STATUS_OK);
    EXPECT_EQ(source_frame_cell(source, 0), 0u);
    EXPECT_EQ(source_frame_cell(source, 1), 2u);
    EXPECT_EQ(source_frame_cell(source, 2), 65535u);

    // Every cell left out: no frames, and an empty table.
    std::string empty = sheet_text({});
    // Zero numbers agree with zero frames, so the empty table is accepted.
    empty += "const unsigned short s_cells[0] = {};\r\n";
    ASSERT_EQ(decode_sheet(empty, &source), STATUS_OK);
    EXPECT_TRUE(source.sheet);
    EXPECT_EQ(source.frames, 0u);
}

TEST(DecodeSource, RefusesASheetThatDisagreesWithItself) {
    struct Case {
        const char* name;
        std::string text;
        Status status;
        Fact fact;
        std::int64_t values[2];
    };
    // For the cases that write their text by hand with everything on few lines, which keeps their
    // columns easy to count.
    const std::string two_frames = "//FRAMES[2 x 3 byte]\r\n";
    // The cases follow the order of the checks: the FRAMES line, each frame's size, the number of
    // frames, the SIZE line, then the table. A text must pass the earlier checks to reach its own.
    // The short frame gives {1, 2}: frame 1, counted from 0, holds 2 values. In "{ {1,2,3},
    // {4,5,6}" the text ends after 18 bytes, so the missing "}" is told at column 19. Equal
    // neighbours such as {3, 3} are out of order too, since each cell must be greater than the one
    // before.
    const Case cases[] = {
        {"FRAMES line without its bytes", sheet_text({{1, 2, 3}}, {}, "//FRAMES[1 byte]\r\n"), STATUS_NOT_GRIX_FILE,
         Fact::source_frames_broken, {}},
        {"FRAMES line past 65,536 frames", sheet_text({{1, 2, 3}}, {}, "//FRAMES[65537 x 3 byte]\r\n"),
         STATUS_NOT_GRIX_FILE, Fact::source_frames_broken, {}},
        {"a frame short of a byte", sheet_text({{1, 2, 3}, {4, 5}}), STATUS_SIZE_MISMATCH,
         Fact::source_frame_size_mismatch, {1, 2}},
        {"a frame too many", sheet_text({{1, 2, 3}, {4, 5, 6}}, {}, "//FRAMES[1 x 3 byte]\r\n"), STATUS_SIZE_MISMATCH,
         Fact::source_frame_count_mismatch, {1, 2}},
        {"SIZE of one frame", kMarker + "s.psp]\r\n//SIZE[3 byte]\r\n" + two_frames + "{ {1,2,3}, {4,5,6} };",
         STATUS_SIZE_MISMATCH, Fact::source_size_mismatch, {3, 6}},
        {"flat values", kMarker + "s.psp]\r\n" + two_frames + "{ 1, 2, 3, 4, 5, 6 };", STATUS_NOT_GRIX_FILE,
         Fact::source_values_broken, {3, 3}},
        {"frames not closed", kMarker + "s.psp]\r\n" + two_frames + "{ {1,2,3}, {4,5,6}", STATUS_NOT_GRIX_FILE,
         Fact::source_values_broken, {3, 19}},
        {"a table too short", sheet_text({{1, 2, 3}, {4, 5, 6}}, {3}), STATUS_SIZE_MISMATCH,
         Fact::source_cells_count_mismatch, {1, 2}},
        {"a table out of order", sheet_text({{1, 2, 3}, {4, 5, 6}}, {3, 3}), STATUS_NOT_GRIX_FILE,
         Fact::source_cells_out_of_order, {3, 3}},
        // Told by the table's own range, not by the bytes' 0 to 255.
        {"a cell past 65,535", sheet_text({{1, 2, 3}}, {65536}), STATUS_NOT_GRIX_FILE, Fact::source_cells_broken,
         {12, 2}},
        {"a table not closed", sheet_text({{1, 2, 3}}, {0}).substr(0, sheet_text({{1, 2, 3}}, {0}).rfind('}')),
         STATUS_NOT_GRIX_FILE, Fact::source_cells_broken, {13, 1}},
    };
    for (const Case& c : cases) {
        SourceText source;
        Diagnosis d;
        EXPECT_EQ(decode_sheet(c.text, &source, &d), c.status) << c.name;
        EXPECT_EQ(d.fact, c.fact) << c.name;
        EXPECT_EQ(d.values[0], c.values[0]) << c.name;
        EXPECT_EQ(d.values[1], c.values[1]) << c.name;
        // Matters most for the table's cases: the frames' bytes have been stored by the time the
        // table is read, and must be dropped again when it is refused.
        EXPECT_EQ(source.bytes.size(), 0u) << c.name;
        EXPECT_EQ(source.cells.size(), 0u) << c.name;
    }
}

}  // namespace
