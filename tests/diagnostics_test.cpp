// The line on standard error that names each file that fails, in a batch of
// three where the second fails, with and without -k, where the system's
// order of the search decides what is written; -q.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/grix_e2e.h"
#include "support/native_names.h"
#include "support/png_builder.h"
#include "support/search_order.h"

namespace {

TestBmp picture(int width, int height, std::uint16_t bit_count = 8) {
    TestBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bit_count = bit_count;
    bmp.indices.assign(static_cast<std::size_t>(width * height), 1);
    return bmp;
}

std::string with_u32(std::string bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A 4 x 4 picture of 8 bits whose run-length data is the bytes given.
std::string rle8(const std::string& data) {
    const TestBmp bmp = picture(4, 4);
    const std::size_t offset = 54 + 256 * 4;
    std::vector<std::uint8_t> out(offset + data.size(), 0);
    for (std::size_t i = 0; i < data.size(); ++i) out[offset + i] = static_cast<std::uint8_t>(data[i]);
    put_bmp_headers(out, bmp, offset, 256, 1, static_cast<std::uint32_t>(data.size()));
    return text_of(out);
}

// ---- PNG pictures -------------------------------------------------------------

// A PNG of one row per entry of rows, 0xRRGGBB pixels (or 0xAARRGGBB with
// alpha), RGB or RGBA.
std::vector<std::uint8_t> png_of(const std::vector<std::vector<std::uint32_t>>& rows, bool alpha = false) {
    TestPng png;
    png.width = static_cast<std::uint32_t>(rows.front().size());
    png.height = static_cast<std::uint32_t>(rows.size());
    png.colour_type = alpha ? 6 : 2;
    for (const std::vector<std::uint32_t>& row : rows) {
        for (std::uint32_t c : row) {
            for (int shift : {16, 8, 0}) png.samples.push_back(static_cast<std::uint16_t>(c >> shift & 0xFF));
            if (alpha) png.samples.push_back(static_cast<std::uint16_t>(c >> 24));
        }
    }
    return make_png(png);
}

// A 16 x 16 PNG of one colour (opaque greys convert in every mode).
std::vector<std::uint8_t> flat_png(std::uint32_t colour, int side = 16) {
    return png_of(std::vector<std::vector<std::uint32_t>>(static_cast<std::size_t>(side),
                                                          std::vector<std::uint32_t>(static_cast<std::size_t>(side), colour)));
}

// 16 x 16 of index 0, white.
std::vector<std::uint8_t> indexed_png() {
    TestPng png;
    png.width = 16;
    png.height = 16;
    png.palette = {0xFFFFFF, 0x000000};
    png.samples.assign(256, 0);
    return make_png(png);
}

// The IHDR claims other sides (its CRC put right); the data stays.
std::vector<std::uint8_t> claiming(const std::vector<std::uint8_t>& file, std::uint32_t width, std::uint32_t height) {
    std::vector<PngChunk> chunks = png_chunks(file);
    std::vector<std::uint8_t>& ihdr = chunks.front().data;
    for (int i = 0; i < 4; ++i) {
        ihdr[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        ihdr[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png_from_chunks(chunks);
}

// One byte of the image data changed behind its CRC's back: the data is
// checked by its own checksum first.
std::vector<std::uint8_t> bad_crc(std::vector<std::uint8_t> file) {
    const std::vector<PngChunk> chunks = png_chunks(file);
    std::size_t at = 8;
    for (const PngChunk& chunk : chunks) {
        if (chunk.type == "IDAT") {
            file[at + 8 + chunk.data.size() / 2] ^= 0x5A;
            break;
        }
        at += 12 + chunk.data.size();
    }
    return file;
}

std::vector<std::uint8_t> bad_header_crc(std::vector<std::uint8_t> file) {
    file[8 + 8 + 13] ^= 0x01;  // the last byte of IHDR's CRC
    return file;
}

// Five colours in the first row, the rest white: the fifth is too many.
std::vector<std::uint8_t> five_colours() {
    std::vector<std::vector<std::uint32_t>> rows(16, std::vector<std::uint32_t>(16, 0xFFFFFF));
    const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000};
    for (std::size_t i = 0; i < 4; ++i) rows[0][3 + i] = colours[i];
    return png_of(rows);
}

struct FailureKind {
    const char* name;
    std::vector<std::string> options;
    std::vector<Entry> b;  // what makes the second file fail
    Status status;
    std::string line;     // its line on standard error, with its line feed
    int side = 16;        // of a.bmp and c.bmp
    std::string extension = ".pgd";
    // With -k the entry is no picture that failed but a folder passed over,
    // with a note, and the run can end with Status::ok.
    bool passed_over = false;
};

void PrintTo(const FailureKind& c, std::ostream* os) { *os << c.name; }

const FailureKind kKinds[] = {
    {"WidthFor1Bit", {"-1"}, {bmp_file("b.bmp", 10, 16)}, STATUS_BAD_WIDTH_1BIT,
     "b.bmp: width 10 is not a multiple of 8 (1-bit .pgd)\n"},
    // The message says 8 pixels; the line beside it says what the rule is.
    {"WidthFor2Bit", {"-2"}, {bmp_file("b.bmp", 30, 16)}, STATUS_BAD_WIDTH_2BIT,
     "b.bmp: width 30 is not a multiple of 4 (2-bit .pgd)\n"},
    {"WidthForSprite", {"-s"}, {bmp_file("b.bmp", 12, 8)}, STATUS_BAD_WIDTH_2BIT,
     "b.bmp: width 12 is not a multiple of 8 (.psp sprite)\n", 16, ".psp"},
    {"NotAnIcon", {"-i"}, {bmp_file("b.bmp", 30, 32)}, STATUS_NOT_ICON_SIZE,
     "b.bmp: 30 x 32 pixels; an icon is 32 x 32\n", 32, ".pid"},
    {"Depth24", {}, {bmp_file("b.bmp", 16, 16, 24)}, STATUS_BAD_DEPTH,
     "b.bmp: 24 bits per pixel; only 4 and 8 are converted by index, and -c converts it by its colours\n"},
    {"BitFields", {}, {bytes_file("b.bmp", with_u32(text_of(make_bmp(picture(16, 16))), 30, 3))}, STATUS_BAD_DEPTH,
     "b.bmp: compression 3 (bit fields) at 8 bits per pixel; only uncompressed rows, RLE8 at 8 bits and RLE4 at 4 "
     "bits are read\n"},
    {"HeaderCut", {}, {bytes_file("b.bmp", "BM" + std::string(10, '\0'))}, STATUS_CANNOT_READ,
     "b.bmp: file of 12 bytes is shorter than a BMP header (26 bytes)\n"},
    {"RowsCut", {}, {bytes_file("b.bmp", text_of(make_bmp(picture(16, 16))).substr(0, 1000))}, STATUS_CANNOT_READ,
     "b.bmp: the rows run past the end of the file (needs 1,334 bytes, has 1,000)\n"},
    // A run of 5 in a row of 4, at the first code: the bottom row.
    {"RunLengthBroken", {}, {bytes_file("b.bmp", rle8("\x05\x01"))}, STATUS_CANNOT_READ,
     "b.bmp: run-length data broken at byte 1,078 (row 3)\n", 4},
    {"RunLengthUnfinished", {}, {bytes_file("b.bmp", rle8("\x02\x01"))}, STATUS_CANNOT_READ,
     "b.bmp: run-length data ends at byte 1,080 without its end-of-bitmap code (row 3)\n", 4},
    {"NotAPicture", {}, {bytes_file("b.bmp", "\xFF\xD8\xFF\xE0" + std::string(40, '\0'))}, STATUS_CANNOT_READ,
     "b.bmp: not a picture grix reads (starts with FF D8 FF E0, a JPEG); BMP, PNG, GIF and Aseprite are read\n"},
    {"NothingKnown", {}, {bytes_file("b.bmp", "\x01\x02\x03")}, STATUS_CANNOT_READ,
     "b.bmp: not a picture grix reads (starts with 01 02 03); BMP, PNG, GIF and Aseprite are read\n"},
    // PNG named .bmp: told by its content.
    {"CorruptPngData", {}, {bytes_file("b.bmp", text_of(bad_crc(indexed_png())))}, STATUS_CANNOT_READ,
     "b.bmp: a damaged PNG: IDAT stream error\n"},
    {"CorruptPngHeader", {}, {bytes_file("b.bmp", text_of(bad_header_crc(indexed_png())))}, STATUS_CANNOT_READ,
     "b.bmp: a damaged PNG: invalid chunk checksum\n"},
    {"OverThePixelBudget", {"-sc"}, {bytes_file("b.bmp", text_of(claiming(flat_png(0xFFFFFF), 32768, 32768)))},
     STATUS_TOO_LARGE,
     "b.bmp: 32,768 x 32,768 is 1,073,741,824 pixels, over the limit of 268,435,456; --max-pixels raises it\n",
     16, ".psp"},
    {"PngTooLarge", {"-sc", "--max-pixels=0"},
     {bytes_file("b.bmp", text_of(claiming(flat_png(0xFFFFFF), 32768, 16384)))},
     STATUS_TOO_LARGE,
     "b.bmp: PNG of 32,768 x 16,384 pixels is too large: its pixels take 2,147,483,648 bytes, at most "
     "2,147,483,647 are decoded\n",
     16, ".psp"},
    {"PngOfRgbWithoutC", {}, {bytes_file("b.bmp", text_of(flat_png(0x336699)))}, STATUS_BAD_DEPTH,
     "b.bmp: an RGB PNG (colour type 2, 8 bits); -c converts it by its colours\n"},
    {"TooManyColours", {"-c"}, {bytes_file("b.bmp", text_of(five_colours()))}, STATUS_BAD_DEPTH,
     "b.bmp: 5 distinct colours that are not all greys; at most 4 are mapped: #FFFFFF at 0,0, #FF0000 at 3,0, "
     "#00FF00 at 4,0, #0000FF at 5,0, #000000 at 6,0; --dither=floyd-steinberg maps any colours to the four greys, "
     "dithered; --colours=C0,C1,C2,C3 names the four colours to map, white first\n"},
    {"EqualLuminance", {"-c"}, {bytes_file("b.bmp", text_of(png_of({{0x646E64, 0x756495, 0x646E64, 0x756495}})))},
     STATUS_BAD_DEPTH, "b.bmp: two colours of equal luminance: #646E64 and #756495; -c cannot rank them\n", 4},
    // The colours of a.bmp and c.bmp's entries in use: b.bmp's red is none.
    {"ColourOutsideTheMap", {"--colours=#FFFFFF,#DADADA,#B5B5B5,#909090"}, {bytes_file("b.bmp", text_of(five_colours()))},
     STATUS_BAD_DEPTH, "b.bmp: #FF0000 at 3,0 is none of the four colours of --colours\n"},
    {"EmptyFile", {}, {bytes_file("b.bmp", "")}, STATUS_CANNOT_READ, "b.bmp: an empty file\n"},
    {"InputIsAFolder", {}, {folder("b.bmp")}, STATUS_CANNOT_READ, "b.bmp: a folder\n", 16, ".pgd", true},
    {"PastThePgdSide", {"-1"}, {bmp_file("b.bmp", 70000, 1)}, STATUS_TOO_LARGE,
     "b.bmp: 70,000 x 1 pixels; a side of a .pgd holds at most 65,535\n"},
    // The writers' failures: the batch goes on with or without -k.
    {"OutputIsAFolder", {}, {bmp_file("b.bmp", 16, 16), folder("b.pgd")}, STATUS_CANNOT_CREATE,
     "b.pgd: cannot create: a folder\n"},
    {"SourceOutputIsAFolder", {"-d"}, {bmp_file("b.bmp", 16, 16), folder("b.c")}, STATUS_CANNOT_CREATE,
     "b.c: cannot create: a folder\n", 16, ".c"},
};

bool is_writer_failure(Status status) { return status == STATUS_CANNOT_CREATE || status == STATUS_CANNOT_WRITE; }

class FileFailures : public ::testing::TestWithParam<FailureKind> {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(FileFailures, NameTheFileAndTheFacts) {
    const FailureKind& c = GetParam();
    std::vector<Entry> entries = c.b;
    entries.push_back(bmp_file("a.bmp", c.side, c.side));
    entries.push_back(bmp_file("c.bmp", c.side, c.side));
    lay_out(root_, entries);
    // The system's order on Windows; a, b, c on POSIX.
    const std::vector<std::string> order = search_order(root_, "*.bmp");
    for (bool keep_going : {false, true}) {
        SCOPED_TRACE(keep_going ? "with -k" : "without -k");
        const auto before = snapshot(root_);
        std::vector<std::string> args = c.options;
        if (keep_going) args.push_back("-k");
        args.push_back("*.bmp");
        std::vector<Expected> written;
        std::string lines;
        int written_before = 0;
        const bool passed_over = keep_going && c.passed_over;
        const Status status = passed_over ? STATUS_OK : c.status;
        for (const std::string& name : order) {
            if (name == "b.bmp") {
                lines += passed_over ? "b.bmp: note: a folder, passed over\n" : c.line;
                if (keep_going || is_writer_failure(c.status)) continue;
                lines += "b.bmp: the batch stopped here; " + std::to_string(written_before) + " file" +
                         (written_before == 1 ? "" : "s") + " written before it (-k goes on)\n";
                break;
            }
            written.push_back(wrote(name.substr(0, 1) + c.extension));
            ++written_before;
        }
        ProcessResult run = run_grix(root_, args);
        EXPECT_EQ(status_of(run), status);
        EXPECT_EQ(run.out, expected_stdout(status, args));
        expect_stderr(run.err, lines);
        expect_files(root_, before, written);
        for (const Expected& file : written) std::filesystem::remove(root_ / file.path);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileFailures, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<FailureKind>& p) { return p.param.name; });

// With -k the run ends with the status of the last file that failed, and its
// message alone is on standard output.
TEST(KeepGoing, LastFailureDecides) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    lay_out(root, {bmp_file("a.bmp", 10, 16), bmp_file("b.bmp", 16, 16), bmp_file("c.bmp", 16, 16, 24),
                   bmp_file("d.bmp", 16, 16)});
    const std::vector<std::string> order = search_order(root, "*.bmp");
    const auto before = snapshot(root);
    ProcessResult run = run_grix(root, {"-1k", "*.bmp"});
    // The last of a and c in the search's order decides.
    const bool c_last = std::find(order.begin(), order.end(), "c.bmp") > std::find(order.begin(), order.end(), "a.bmp");
    const Status last = c_last ? STATUS_BAD_DEPTH : STATUS_BAD_WIDTH_1BIT;
    EXPECT_EQ(status_of(run), last);
    EXPECT_EQ(run.out, expected_stdout(last));
    const std::string a = "a.bmp: width 10 is not a multiple of 8 (1-bit .pgd)\n";
    const std::string c = "c.bmp: 24 bits per pixel; only 4 and 8 are converted by index, and -c converts it by its "
                          "colours\n";
    expect_stderr(run.err, c_last ? a + c : c + a);
    expect_files(root, before, {wrote("b.pgd", kPgd1Size), wrote("d.pgd", kPgd1Size)});
}

// ---- Warnings and -q -----------------------------------------------------------

// The warnings of single pictures are golden-case folders
// (tests/cases/warning_*).

// -q never drops the line of an error.
TEST(Quiet, NeverSilencesAnError) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    lay_out(root, {bmp_file("a.bmp", 10, 16)});
    ProcessResult run = run_grix(root, {"-q", "-1", "*.bmp"});
    EXPECT_EQ(status_of(run), STATUS_BAD_WIDTH_1BIT);
    EXPECT_EQ(run.out, expected_stdout(STATUS_BAD_WIDTH_1BIT));
    const std::string lines = "a.bmp: width 10 is not a multiple of 8 (1-bit .pgd)\n"
                              "a.bmp: the batch stopped here; 0 files written before it (-k goes on)\n";
    if (runs_in_english()) {
        EXPECT_EQ(run.err, error_text(lines));
    } else {
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2);
    }
    run = run_grix(root, {"-q", "missing.bmp"});
    EXPECT_EQ(status_of(run), STATUS_NO_MATCH);
    EXPECT_NE(run.err.find("missing.bmp"), std::string::npos);
}

// ---- Patterns and folders --------------------------------------------------

// The hint after a search that found nothing is golden-case folders
// (tests/cases/pattern_hint_*).

// With -k a pattern's folders (".", "..", a subfolder) are passed over with
// a note, so a run over every name that converts every picture ends with
// Status::ok; without -k the first of them stops the run as before.
TEST(KeepGoing, PassesOverTheFoldersAPatternMatches) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    lay_out(root, {bmp_file("art/a.bmp", 16, 16), bytes_file("art/b.png", text_of(indexed_png())),
                   folder("art/old.d")});
    const std::vector<std::string> order = search_order(root / "art", "*.*");
    ASSERT_FALSE(order.empty());
    std::string notes;
    for (const std::string& name : order) {
        if (name != "a.bmp" && name != "b.png") notes += "art\\" + name + ": note: a folder, passed over\n";
    }
    ProcessResult run = run_grix(root, {"-k", "art\\*.*"});
    EXPECT_EQ(status_of(run), STATUS_OK);
    EXPECT_EQ(run.out, "");
    expect_stderr(run.err, notes);
    // The outputs are no pictures: each run starts from the pictures alone.
    EXPECT_TRUE(std::filesystem::remove(root / "art" / "a.pgd"));
    EXPECT_TRUE(std::filesystem::remove(root / "art" / "b.pgd"));

    // -q drops the notes with the banner.
    run = run_grix(root, {"-kq", "art\\*.*"});
    EXPECT_EQ(status_of(run), STATUS_OK);
    EXPECT_EQ(run.err, "");
    std::filesystem::remove(root / "art" / "a.pgd");
    std::filesystem::remove(root / "art" / "b.pgd");

    // Without -k the first folder is a file that cannot be read.
    run = run_grix(root, {"art\\*.*"});
    EXPECT_EQ(status_of(run), STATUS_CANNOT_READ);
    EXPECT_EQ(run.out, expected_stdout(STATUS_CANNOT_READ));
    const std::string first = "art\\" + order.front();
    expect_stderr(run.err, first + ": a folder\n" + first +
                               ": the batch stopped here; 0 files written before it (-k goes on)\n");
}

}  // namespace
