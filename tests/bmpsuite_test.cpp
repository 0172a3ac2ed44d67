// The BMP suite: every file of it in every mode, against a status derived
// from the rules and the file's own header facts, and, where a file
// converts, against the bytes its pixels call for. No run may crash, hang or
// leave a file behind when it fails.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "batch/convert_image.h"
#include "common/buffer.h"
#include "input/bmp_header.h"
#include "input/bmp_reader.h"
#include "support/bmp_builder.h"
#include "support/bmp_variants.h"
#include "support/corpus.h"
#include "support/grix_e2e.h"
#include "support/image_testing.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kNoField = -1;  // the information header has no compression field

enum Data {
    kRowsInside,  // uncompressed: every declared row lies inside the file
    kRowsCut,     // uncompressed: the file ends before the declared rows do
    kRleWhole,    // run-length data that stays in the picture and ends with its end code
    kRleFaulty,   // run-length data that draws outside the picture
};

// What a file's headers say, as written down by reading each file.
struct Facts {
    const char* name;
    std::uint32_t header;      // information header size
    std::int64_t width;        // signed in the 40-byte layout, 16-bit unsigned in the OS/2 one
    std::int64_t height;       // likewise; negative: top-down
    std::uint16_t bits;
    std::int64_t compression;  // kNoField below 40 bytes
    Data data;
};

const Facts kSuite[] = {
    {"g/pal1.bmp", 40, 127, 64, 1, 0, kRowsInside},
    {"g/pal1bg.bmp", 40, 127, 64, 1, 0, kRowsInside},
    {"g/pal1wb.bmp", 40, 127, 64, 1, 0, kRowsInside},
    {"g/pal4.bmp", 40, 127, 64, 4, 0, kRowsInside},
    {"g/pal4gs.bmp", 40, 127, 64, 4, 0, kRowsInside},
    {"g/pal4rle.bmp", 40, 127, 64, 4, 2, kRleWhole},
    {"g/pal8-0.bmp", 40, 127, 64, 8, 0, kRowsInside},
    {"g/pal8.bmp", 40, 127, 64, 8, 0, kRowsInside},
    {"g/pal8gs.bmp", 40, 127, 64, 8, 0, kRowsInside},
    {"g/pal8nonsquare.bmp", 40, 127, 32, 8, 0, kRowsInside},
    {"g/pal8os2.bmp", 12, 127, 64, 8, kNoField, kRowsInside},
    {"g/pal8rle.bmp", 40, 127, 64, 8, 1, kRleWhole},
    {"g/pal8topdown.bmp", 40, 127, -64, 8, 0, kRowsInside},
    {"g/pal8v4.bmp", 108, 127, 64, 8, 0, kRowsInside},
    {"g/pal8v5.bmp", 124, 127, 64, 8, 0, kRowsInside},
    {"g/pal8w124.bmp", 40, 124, 61, 8, 0, kRowsInside},
    {"g/pal8w125.bmp", 40, 125, 62, 8, 0, kRowsInside},
    {"g/pal8w126.bmp", 40, 126, 63, 8, 0, kRowsInside},
    {"g/rgb16-565.bmp", 40, 127, 64, 16, 3, kRowsInside},
    {"g/rgb16-565pal.bmp", 40, 127, 64, 16, 3, kRowsInside},
    {"g/rgb16.bmp", 40, 127, 64, 16, 0, kRowsInside},
    {"g/rgb16bfdef.bmp", 40, 127, 64, 16, 3, kRowsInside},
    {"g/rgb24.bmp", 40, 127, 64, 24, 0, kRowsInside},
    {"g/rgb24pal.bmp", 40, 127, 64, 24, 0, kRowsInside},
    {"g/rgb32.bmp", 40, 127, 64, 32, 0, kRowsInside},
    {"g/rgb32bf.bmp", 40, 127, 64, 32, 3, kRowsInside},
    {"g/rgb32bfdef.bmp", 40, 127, 64, 32, 3, kRowsInside},
    {"q/pal1huffmsb.bmp", 64, 127, 64, 1, 3, kRowsInside},
    {"q/pal1p1.bmp", 40, 127, 64, 1, 0, kRowsInside},
    {"q/pal2.bmp", 40, 127, 64, 2, 0, kRowsInside},
    {"q/pal2color.bmp", 40, 127, 64, 2, 0, kRowsInside},
    {"q/pal4rlecut.bmp", 40, 127, 64, 4, 2, kRleWhole},  // ends early: the top five rows stay 0
    {"q/pal4rletrns.bmp", 40, 127, 64, 4, 2, kRleWhole},
    {"q/pal8offs.bmp", 40, 127, 64, 8, 0, kRowsInside},
    {"q/pal8os2-hs.bmp", 12, 127, 64, 8, kNoField, kRowsInside},
    {"q/pal8os2-sz.bmp", 12, 127, 64, 8, kNoField, kRowsInside},
    {"q/pal8os2sp.bmp", 12, 127, 64, 8, kNoField, kRowsInside},
    {"q/pal8os2v2-16.bmp", 16, 127, 64, 8, kNoField, kRowsInside},
    {"q/pal8os2v2-40sz.bmp", 40, 127, 64, 8, 0, kRowsInside},
    {"q/pal8os2v2-sz.bmp", 64, 127, 64, 8, 0, kRowsInside},
    {"q/pal8os2v2.bmp", 64, 127, 64, 8, 0, kRowsInside},
    {"q/pal8oversizepal.bmp", 40, 127, 64, 8, 0, kRowsInside},
    {"q/pal8rlecut.bmp", 40, 127, 64, 8, 1, kRleWhole},  // ends early: the top five rows stay 0
    {"q/pal8rletrns.bmp", 40, 127, 64, 8, 1, kRleWhole},
    {"q/rgb16-231.bmp", 40, 127, 64, 16, 3, kRowsInside},
    {"q/rgb16-3103.bmp", 40, 127, 64, 16, 3, kRowsInside},
    {"q/rgb16faketrns.bmp", 40, 127, 64, 16, 0, kRowsInside},
    {"q/rgb24jpeg.bmp", 124, 127, 64, 0, 4, kRowsInside},
    {"q/rgb24largepal.bmp", 40, 127, 64, 24, 0, kRowsInside},
    {"q/rgb24png.bmp", 124, 127, 64, 0, 5, kRowsInside},
    {"q/rgb24rle24.bmp", 64, 127, 64, 24, 4, kRowsCut},
    {"q/rgb32-111110.bmp", 40, 127, 64, 32, 3, kRowsInside},
    {"q/rgb32-7187.bmp", 40, 127, 64, 32, 3, kRowsInside},
    {"q/rgb32-xbgr.bmp", 124, 127, 64, 32, 3, kRowsInside},
    {"q/rgb32fakealpha.bmp", 40, 127, 64, 32, 0, kRowsInside},
    {"q/rgb32h52.bmp", 52, 127, 64, 32, 3, kRowsInside},
    {"q/rgba16-1924.bmp", 124, 127, 64, 16, 3, kRowsInside},
    {"q/rgba16-4444.bmp", 124, 127, 64, 16, 3, kRowsInside},
    {"q/rgba16-5551.bmp", 124, 127, 64, 16, 3, kRowsInside},
    {"q/rgba32-1.bmp", 124, 127, 64, 32, 3, kRowsInside},
    {"q/rgba32-1010102.bmp", 124, 127, 64, 32, 3, kRowsInside},
    {"q/rgba32-2.bmp", 124, 127, 64, 32, 3, kRowsInside},
    {"q/rgba32-61754.bmp", 124, 127, 64, 32, 3, kRowsInside},
    {"q/rgba32-81284.bmp", 124, 127, 64, 32, 3, kRowsInside},
    {"q/rgba32abf.bmp", 40, 127, 64, 32, 6, kRowsInside},
    {"q/rgba32h56.bmp", 56, 127, 64, 32, 3, kRowsInside},
    {"q/rgba64.bmp", 40, 127, 64, 64, 0, kRowsInside},
    {"b/badbitcount.bmp", 40, 127, 64, 30000, 0, kRowsCut},
    {"b/badbitssize.bmp", 40, 127, 64, 1, 0, kRowsInside},
    {"b/baddens1.bmp", 40, 127, 64, 1, 0, kRowsInside},
    {"b/baddens2.bmp", 40, 127, 64, 1, 0, kRowsInside},
    {"b/badfilesize.bmp", 40, 127, 64, 1, 0, kRowsInside},
    {"b/badheadersize.bmp", 66, 127, 64, 1, 0, kRowsInside},
    {"b/badpalettesize.bmp", 40, 127, 64, 8, 0, kRowsInside},
    {"b/badplanes.bmp", 40, 127, 64, 1, 0, kRowsInside},
    {"b/badrle.bmp", 40, 127, 64, 8, 1, kRleFaulty},  // bottom row: a run of 32 from x 113 passes its end
    {"b/badrle4.bmp", 40, 127, 64, 4, 2, kRleFaulty},  // bottom row: a run of 32 from x 107 passes its end
    {"b/badrle4bis.bmp", 40, 127, 64, 4, 2, kRleFaulty},  // row 21 from the bottom: a delta of 145 from x 27 passes the row
    {"b/badrle4ter.bmp", 40, 127, 64, 4, 2, kRleFaulty},  // row 21 from the bottom: a delta of 145, 1 from x 27 passes the row
    {"b/badrlebis.bmp", 40, 127, 64, 8, 1, kRleFaulty},  // row 21 from the bottom: a delta of 145 from x 27 passes the row
    {"b/badrleter.bmp", 40, 127, 64, 8, 1, kRleFaulty},  // row 21 from the bottom: a delta of 145, 1 from x 27 passes the row
    {"b/badwidth.bmp", 40, -127, 64, 1, 0, kRowsInside},
    {"b/pal8badindex.bmp", 40, 127, 64, 8, 0, kRowsInside},
    {"b/reallybig.bmp", 40, 3000000, 2000000, 24, 0, kRowsCut},
    {"b/rgb16-880.bmp", 40, 127, 64, 16, 3, kRowsInside},
    {"b/rletopdown.bmp", 40, 127, -64, 8, 1, kRleWhole},  // its stream is whole, but stored top-down
    {"b/shortfile.bmp", 40, 127, 64, 1, 0, kRowsCut},
};

std::int64_t le(const Bytes& b, std::size_t at, int count) {
    std::uint64_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return static_cast<std::int64_t>(v);
}

std::int64_t signed32(std::int64_t v) { return v >= 0x80000000LL ? v - 0x100000000LL : v; }

Bytes corpus_file(const std::string& name) { return read_file(corpus_dir() + "/bmpsuite/" + name); }

// The status the rules give a file in a mode, from its facts alone.
Status expected_status(const Facts& f, std::size_t file_size, int mode) {
    const bool os2 = f.header == 12;
    if (file_size < (os2 ? 26u : 30u)) return STATUS_CANNOT_READ;
    if (f.header >= 40 && file_size < 14u + f.header) return STATUS_CANNOT_READ;
    const std::int64_t w = f.width;
    const std::int64_t h = f.height < 0 ? -f.height : f.height;
    switch (mode) {
        case 1: if (w < 0 || w % 8 != 0) return STATUS_BAD_WIDTH_1BIT; break;
        case 2:
        case 3: if (w < 0 || w % 4 != 0) return STATUS_BAD_WIDTH_2BIT; break;
        case 4: if (w != 32 || h != 32) return STATUS_NOT_ICON_SIZE; break;
        default: if (w < 0 || w % 8 != 0) return STATUS_BAD_WIDTH_2BIT; break;
    }
    if (f.bits != 4 && f.bits != 8) return STATUS_BAD_DEPTH;
    const std::int64_t compression = f.compression == kNoField ? 0 : f.compression;
    const bool rle = (compression == 1 && f.bits == 8) || (compression == 2 && f.bits == 4);
    if (compression != 0 && !rle) return STATUS_BAD_DEPTH;
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    const std::int64_t stride = (w * f.bits + 31) / 32 * 4;
    const std::int64_t data = mode == 1 ? w * h / 8 : mode == 2 || mode == 4 ? w * h / 4
                            : mode == 3 ? (w + 4) / 8 * h + w * h / 4 : 3 * (w / 8) * ((h + 7) / 8 * 8);
    if (h > limit || data > limit || w * h / (8 / f.bits) > limit || stride * h > limit) return STATUS_TOO_LARGE;
    if (mode <= 3 && (w > 65535 || h > 65535 || data + 20 > limit)) return STATUS_TOO_LARGE;
    if (rle) return (f.height < 0 || f.data == kRleFaulty) ? STATUS_CANNOT_READ : STATUS_OK;
    return f.data == kRowsCut ? STATUS_CANNOT_READ : STATUS_OK;
}

// The pixels of an uncompressed 4- or 8-bit file, top row first, read here
// without the reader under test.
std::vector<Bytes> plain_pixels(const Bytes& b) {
    const bool os2 = le(b, 14, 4) == 12;
    const std::int64_t offset = le(b, 10, 4);
    const std::int64_t w = os2 ? le(b, 18, 2) : signed32(le(b, 18, 4));
    const std::int64_t raw_h = os2 ? le(b, 20, 2) : signed32(le(b, 22, 4));
    const std::int64_t bits = le(b, os2 ? 24 : 28, 2);
    const std::int64_t h = raw_h < 0 ? -raw_h : raw_h;
    const std::int64_t stride = (w * bits + 31) / 32 * 4;
    std::vector<Bytes> rows;
    for (std::int64_t y = 0; y < h; ++y) {
        const std::int64_t stored = raw_h < 0 ? y : h - 1 - y;
        Bytes row;
        for (std::int64_t x = 0; x < w; ++x) {
            const auto byte = static_cast<std::uint8_t>(le(b, static_cast<std::size_t>(offset + stored * stride + x * bits / 8), 1));
            row.push_back(bits == 8 ? byte : static_cast<std::uint8_t>(x % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
        rows.push_back(row);
    }
    return rows;
}

const char* const kModeOption[] = {"", "/1", "/2", "/m", "/i", "/s"};
const char* const kExtension[] = {"", ".pgd", ".pgd", ".pgd", ".pid", ".psp"};

TEST(BmpSuite, TheTableHoldsEveryFileAndItsFactsAreTrue) {
    GRIX_REQUIRE_CORPUS("bmpsuite");
    std::set<std::string> listed;
    for (const Facts& f : kSuite) listed.insert(f.name);
    std::set<std::string> present;
    for (const char* dir : {"g", "q", "b"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(corpus_dir()) / "bmpsuite" / dir)) {
            present.insert(std::string(dir) + "/" + entry.path().filename().string());
        }
    }
    EXPECT_EQ(listed, present);
    for (const Facts& f : kSuite) {
        const Bytes b = corpus_file(f.name);
        ASSERT_GE(b.size(), 30u) << f.name;
        const std::int64_t header = le(b, 14, 4);
        EXPECT_EQ(header, f.header) << f.name;
        if (header == 12) {
            EXPECT_EQ(le(b, 18, 2), f.width) << f.name;
            EXPECT_EQ(le(b, 20, 2), f.height) << f.name;
            EXPECT_EQ(le(b, 24, 2), f.bits) << f.name;
            EXPECT_EQ(f.compression, kNoField) << f.name;
            continue;
        }
        EXPECT_EQ(signed32(le(b, 18, 4)), f.width) << f.name;
        EXPECT_EQ(signed32(le(b, 22, 4)), f.height) << f.name;
        EXPECT_EQ(le(b, 28, 2), f.bits) << f.name;
        if (header >= 40 && b.size() >= 14 + static_cast<std::size_t>(header)) {
            EXPECT_EQ(le(b, 30, 4), f.compression) << f.name;
        } else {
            EXPECT_EQ(f.compression, kNoField) << f.name;
        }
    }
}

class BmpSuiteFile : public testing::TestWithParam<Facts> {};

// A failing case names its file, not the bytes of its facts.
void PrintTo(const Facts& f, std::ostream* out) { *out << f.name; }

// The real program on a copy of the file, in every mode: its exit status is
// the derived one; a failure leaves the folder as it was, a success writes
// the one output file, with the bytes that the file's pixels call for.
TEST_P(BmpSuiteFile, ConvertsOrFailsCleanlyInEveryMode) {
    GRIX_REQUIRE_CORPUS("bmpsuite");
    const Facts& f = GetParam();
    const Bytes file = corpus_file(f.name);
    ASSERT_FALSE(file.empty()) << f.name;
    for (int mode = 1; mode <= 5; ++mode) {
        for (const char* form : {"/b", "/h"}) {
            SCOPED_TRACE(std::string(f.name) + " " + kModeOption[mode] + " " + form);
            const Status want = expected_status(f, file.size(), mode);
            const TempFolder folder_folder;
            const fs::path& folder = folder_folder.path;
            ASSERT_TRUE(write_file((folder / "in.bmp").string(), file));
            const auto before = snapshot(folder);
            const ProcessResult run = run_grix(folder, {kModeOption[mode], form, "in.bmp"});
            EXPECT_EQ(status_of(run), want);
            EXPECT_EQ(run.out, expected_stdout(want, {kModeOption[mode], form, "in.bmp"}));
            if (want != STATUS_OK) {
                expect_files(folder, before, {});
            } else if (std::string(form) == "/h") {
                expect_files(folder, before, {wrote("in.c")});
            } else {
                const std::string out = std::string("in") + kExtension[mode];
                expect_files(folder, before, {wrote(out)});
                // The same pixels, stored plainly by the tests' own writer.
                const std::vector<Bytes> rows = plain_pixels(file);
                TestBmp twin;
                twin.width = static_cast<std::int32_t>(rows.empty() ? 0 : rows[0].size());
                twin.height = static_cast<std::int32_t>(rows.size());
                twin.bit_count = f.bits;
                for (const Bytes& row : rows) twin.indices.insert(twin.indices.end(), row.begin(), row.end());
                const Converted expected = convert_bytes(make_bmp(twin), static_cast<unsigned>(mode));
                ASSERT_EQ(expected.status, STATUS_OK);
                EXPECT_EQ(read_file((folder / out).string()), expected.bytes);
            }
        }
    }
}

std::string test_name(const testing::TestParamInfo<Facts>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, BmpSuiteFile, testing::ValuesIn(kSuite), test_name);

// Every pixel of a decoded picture, top row first, from rows of
// (width * depth + 7) / 8 bytes.
std::vector<Bytes> unpack(const unsigned char* pixels, std::int64_t w, std::int64_t h, int depth) {
    const std::size_t row_bytes = static_cast<std::size_t>((w * depth + 7) / 8);
    std::vector<Bytes> rows;
    for (std::int64_t y = 0; y < h; ++y) {
        Bytes row;
        const unsigned char* at = pixels + static_cast<std::size_t>(y) * row_bytes;
        for (std::int64_t x = 0; x < w; ++x) {
            const unsigned char byte = at[depth == 8 ? x : x / 2];
            row.push_back(depth == 8 ? byte : static_cast<std::uint8_t>(x % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
        rows.push_back(row);
    }
    return rows;
}

// The suite's pictures are 127 pixels wide, which no mode takes, so their
// compressed and OS/2 forms are read here directly, at their own size.
TEST(BmpSuite, CompressedAndOs2FilesHoldTheirUncompressedTwinsPixels) {
    GRIX_REQUIRE_CORPUS("bmpsuite");
    const struct {
        const char* file;
        const char* twin;
    } pairs[] = {
        {"g/pal8rle.bmp", "g/pal8.bmp"},   {"g/pal4rle.bmp", "g/pal4.bmp"},
        {"g/pal8os2.bmp", "g/pal8.bmp"},   {"q/pal8os2-hs.bmp", "g/pal8.bmp"},
        {"q/pal8os2-sz.bmp", "g/pal8.bmp"}, {"q/pal8os2sp.bmp", "g/pal8.bmp"},
        {"q/pal8os2v2-16.bmp", "g/pal8.bmp"}, {"q/pal8os2v2.bmp", "g/pal8.bmp"},
        {"g/pal8topdown.bmp", "g/pal8.bmp"}, {"g/pal8v5.bmp", "g/pal8.bmp"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.file);
        Bytes bytes = corpus_file(pair.file);
        BmpInfo info{};
        ASSERT_EQ(read_bmp_info(bytes, bytes.size(), &info), STATUS_OK);
        const std::vector<Bytes> want = plain_pixels(corpus_file(pair.twin));
        EXPECT_EQ(info.width, static_cast<std::int32_t>(want[0].size()));
        EXPECT_EQ(info.height, static_cast<std::int32_t>(want.size()));
        // The rows as the reader hands them to the conversion, run-length
        // data decoded as it goes.
        Buffer pixels;
        const PictureSource source = memory_source(bytes);
        PictureHeader header{};
        ASSERT_EQ(BMP_READER.read_header(source, &header, nullptr), STATUS_OK);
        ASSERT_EQ(BMP_READER.check_rows(source, header, nullptr), STATUS_OK);
        const std::size_t row_bytes = (static_cast<std::size_t>(info.width) * info.bit_count + 7) / 8;
        ASSERT_EQ(buffer_obtain(row_bytes * static_cast<std::size_t>(info.height), &pixels), STATUS_OK);
        struct Rows {
            unsigned char* at;
            std::size_t row_bytes;
        } rows{pixels.bytes(), row_bytes};
        const RowSink sink{&rows, [](void*, const PaletteColour*, std::uint16_t) { return STATUS_OK; },
                           [](void* context, std::uint32_t y, const unsigned char* row) {
                               auto* r = static_cast<Rows*>(context);
                               std::memcpy(r->at + y * r->row_bytes, row, r->row_bytes);
                               return STATUS_OK;
                           }};
        ASSERT_EQ(BMP_READER.read_rows(source, header, sink, nullptr), STATUS_OK);
        EXPECT_EQ(unpack(pixels.bytes(), info.width, info.height, info.bit_count), want);
        // And through the whole conversion they fare as their twins do.
        for (int mode = 1; mode <= 5; ++mode) {
            const Converted got = convert_bytes(bytes, static_cast<unsigned>(mode));
            const Converted twin = convert_bytes(corpus_file(pair.twin), static_cast<unsigned>(mode));
            EXPECT_EQ(got.status, twin.status) << "mode " << mode;
            EXPECT_EQ(got.bytes, twin.bytes) << "mode " << mode;
        }
    }
}

// The run-length files at their own size: whole streams decode, faulty ones
// are refused, and a stream that ends early leaves the rest 0.
TEST(BmpSuite, RunLengthFilesDecodeOrAreRefusedAsTheirDataSays) {
    GRIX_REQUIRE_CORPUS("bmpsuite");
    for (const Facts& f : kSuite) {
        if (f.compression != 1 && f.compression != 2) continue;
        SCOPED_TRACE(f.name);
        const Bytes b = corpus_file(f.name);
        const std::size_t offset = static_cast<std::size_t>(le(b, 10, 4));
        Bytes pixels;
        const std::int64_t h = f.height < 0 ? -f.height : f.height;
        const Status status = decode_rle_whole(b.data() + offset, b.size() - offset,
                                               static_cast<std::int32_t>(f.width), static_cast<std::int32_t>(h),
                                               f.bits, &pixels);
        EXPECT_EQ(status, f.data == kRleWhole ? STATUS_OK : STATUS_CANNOT_READ);
        if (std::string(f.name).find("rlecut") != std::string::npos) {
            // Its end code follows the 59th row from the bottom: the top five rows stay 0.
            const std::vector<Bytes> rows = unpack(pixels.data(), f.width, h, f.bits);
            for (int y = 0; y < 5; ++y) EXPECT_EQ(rows[static_cast<std::size_t>(y)], Bytes(127, 0)) << y;
            EXPECT_NE(rows[5], Bytes(127, 0));
        }
    }
}

}  // namespace
