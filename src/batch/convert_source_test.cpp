// A picture read from its file in pieces converts exactly as the same bytes
// held whole, every way a reader can take its rows, and a file that is cut
// or changes while it is read fails cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "input/picture_file.h"
#include "support/bmp_builder.h"
#include "support/bmp_variants.h"
#include "support/corpus.h"
#include "support/image_testing.h"
#include "support/png_builder.h"
#include "support/scratch_dir.h"

namespace {

struct Outcome {
    Status status;
    Bytes bytes;
    Fact fact;
    int warnings;
};

Outcome from_file(const std::string& path, const ConvertOptions& options, std::uint64_t whole_read_bytes) {
    Outcome outcome{};
    PictureFile input;
    Diagnosis diagnosis;
    ConvertReport report;
    ConvertedImage output;
    outcome.status = open_picture_file(path.c_str(), &input, &diagnosis, whole_read_bytes);
    if (outcome.status == STATUS_OK) outcome.status = convert_source(options, input.source, &output, &diagnosis, &report);
    outcome.bytes.assign(output.bytes.bytes(), output.bytes.bytes() + output.bytes.size());
    outcome.fact = diagnosis.fact;
    outcome.warnings = report.warnings.count;
    return outcome;
}

// In memory, and in pieces from the file, in every mode, order and by colour.
void expect_same_either_way(const std::string& path, const std::string& what) {
    for (unsigned mode = 1; mode <= 5; ++mode) {
        for (bool by_colour : {false, true}) {
            for (unsigned order = 0; order <= 1; ++order) {
                ConvertOptions options = options_for(mode, order);
                options.by_colour = by_colour;
                const Outcome whole = from_file(path, options, LIMITS.whole_read_bytes);
                const Outcome pieces = from_file(path, options, 0);
                SCOPED_TRACE(what + ", mode " + std::to_string(mode) + (by_colour ? " -c" : "") +
                             (order == 1 ? " -r" : ""));
                EXPECT_EQ(pieces.status, whole.status);
                EXPECT_EQ(pieces.fact, whole.fact);
                EXPECT_EQ(pieces.warnings, whole.warnings);
                EXPECT_EQ(pieces.bytes, whole.bytes);
            }
        }
    }
}

TestBmp noisy(std::mt19937& random, std::int32_t width, std::int32_t height, std::uint16_t depth) {
    TestBmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bit_count = depth;
    bmp.indices.resize(static_cast<std::size_t>(width * height));
    for (auto& v : bmp.indices) v = static_cast<std::uint8_t>(random() % 6);
    return bmp;
}

TEST(ConvertSource, PiecesFromTheFileGiveTheBytesOfTheWholeFile) {
    ScratchDir dir;
    std::mt19937 random(5);
    std::vector<std::pair<std::string, Bytes>> files;
    for (std::uint16_t depth : {std::uint16_t{4}, std::uint16_t{8}}) {
        TestBmp bmp = noisy(random, 32, 32, depth);
        files.emplace_back("bottom-up " + std::to_string(depth), make_bmp(bmp));
        files.emplace_back("run-length " + std::to_string(depth), make_rle_bmp(bmp, 1));
        // Its data begins where the file ends: no rows, from memory or not.
        Bytes no_data = make_rle_bmp(bmp, 1);
        const std::size_t offset = std::size_t{no_data[10]} | (std::size_t{no_data[11]} << 8) |
                                   (std::size_t{no_data[12]} << 16);
        no_data.resize(offset);
        files.emplace_back("run-length without data " + std::to_string(depth), no_data);
        bmp.top_down = true;
        files.emplace_back("top-down " + std::to_string(depth), make_bmp(bmp));
    }
    // Rows of more than a block each, so that a block is one row.
    files.emplace_back("wide rows", make_bmp(noisy(random, 1 << 21, 2, 8)));
    TestPng png;
    png.width = 32;
    png.height = 32;
    for (std::uint8_t bits : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{4}, std::uint8_t{8}}) {
        for (bool interlaced : {false, true}) {
            png.palette = bits == 1 ? std::vector<std::uint32_t>{0xFFFFFF, 0x000000}
                                    : std::vector<std::uint32_t>{0xFFFFFF, 0xAAAAAA, 0x555555, 0x000000};
            png.bit_depth = bits;
            png.interlaced = interlaced;
            png.samples.clear();
            for (std::size_t i = 0; i < 32 * 32; ++i) png.samples.push_back(static_cast<std::uint16_t>(random() % (bits == 1 ? 2 : 4)));
            files.emplace_back("indexed PNG " + std::to_string(bits) + (interlaced ? " interlaced" : ""), make_png(png));
        }
    }
    TestPng rgba;
    rgba.width = 32;
    rgba.height = 32;
    rgba.colour_type = 6;
    const std::uint16_t colours[3][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 0}};
    for (std::size_t i = 0; i < 32 * 32; ++i) {
        const std::uint16_t* c = colours[random() % 3];
        rgba.samples.insert(rgba.samples.end(), c, c + 4);
    }
    files.emplace_back("RGBA PNG", make_png(rgba));
    for (const auto& [what, bytes] : files) {
        const std::string path = dir.file("in.bin");
        ASSERT_TRUE(write_file(path, bytes));
        expect_same_either_way(path, what);
        // Cut short: the readers find the end where it is, whichever way they read.
        ASSERT_TRUE(write_file(path, Bytes(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(bytes.size() / 3))));
        expect_same_either_way(path, what + ", cut");
    }
}

TEST(ConvertSource, TheSuitesReadInPiecesAsWhole) {
    GRIX_REQUIRE_CORPUS("bmpsuite");
    for (const char* suite : {"bmpsuite", "pngsuite"}) {
        const std::filesystem::path folder = std::filesystem::path(corpus_dir()) / suite;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            expect_same_either_way(entry.path().string(), entry.path().filename().string());
        }
    }
}

// A file read in pieces may shrink between its length and its rows: that is
// a file that cannot be read, never zeros standing in for the picture.
TEST(ConvertSource, AFileThatShrinksWhileItIsReadIsStatus12) {
    ScratchDir dir;
    std::mt19937 random(9);
    const std::string path = dir.file("in.bmp");
    for (const Bytes& bytes : {make_bmp(noisy(random, 64, 64, 8)), make_rle_bmp(noisy(random, 64, 64, 8), 0)}) {
        ASSERT_TRUE(write_file(path, bytes));
        PictureFile input;
        ASSERT_EQ(open_picture_file(path.c_str(), &input, nullptr, 0), STATUS_OK);
        std::filesystem::resize_file(path, bytes.size() - 100);
        Diagnosis diagnosis;
        ConvertedImage output;
        EXPECT_EQ(convert_source(options_for(3, 0), input.source, &output, &diagnosis), STATUS_CANNOT_READ);
        EXPECT_EQ(diagnosis.fact, Fact::read_short);
        EXPECT_EQ(output.bytes.size(), 0u);
    }
}

}  // namespace
