// Every file of PngSuite where the corpus lies. Its names tell what each
// holds: "x" first for a file corrupt on purpose, then after three letters
// "i" for interlaced or "n" for not, the colour type, a letter, and the bit
// depth; the sizes test ("s01" to "s40") gives the side in its digits, and
// the three pixel-aspect tests ("cdf", "cdh", "cds") have sizes of their own.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "input/png_decoder.h"
#include "support/corpus.h"
#include "support/png_whole.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller makes sure that s reaches at + count. The cast is needed because isdigit is undefined
// for negative char values.
bool digits(const std::string& s, std::size_t at, std::size_t count) {
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// Takes the expected facts from fixed places in each name and compares them with the decoded
// picture. For basn3p08.png, place 3 says not interlaced, place 4 colour type 3, and places 6 and
// 7 a bit depth of 8.
TEST(PngSuite, EveryFileDecodesOrFailsAsItsNameSays) {
    GRIX_REQUIRE_CORPUS("pngsuite");
    const fs::path folder = fs::path(corpus_dir()) / "pngsuite";
    std::size_t corrupt = 0, decoded = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(name);
        const std::vector<unsigned char> file = read_all(entry.path());
        PngPicture picture;
        PngError error{};
        const Status status = decode_png_whole(file.data(), file.size(), &picture, &error);
        // A corrupt file must give both the status and a reason, since the reason is the text of
        // the diagnostic. Its name is not parsed any further.
        if (name[0] == 'x') {
            EXPECT_EQ(status, STATUS_CANNOT_READ);
            EXPECT_NE(error.reason, nullptr);
            ++corrupt;
            continue;
        }
        ASSERT_EQ(status, STATUS_OK) << error.reason;
        ++decoded;
        // Eight characters and ".png": this makes the fixed places read below valid, so it has to
        // stop the test when it fails.
        ASSERT_EQ(name.size(), 12u);
        const PngHeader& header = picture.header;
        PngHeader facts{};
        // Reading the header alone must give the same facts as the full decoding, because limits
        // are judged from the header before any row is decoded.
        ASSERT_EQ(png_read_header(memory_source(file), &facts, &error), STATUS_OK);
        EXPECT_EQ(facts.width, header.width);
        EXPECT_EQ(facts.height, header.height);
        EXPECT_EQ(facts.colour_type, header.colour_type);
        EXPECT_EQ(facts.bit_depth, header.bit_depth);
        EXPECT_EQ(header.interlaced, name[3] == 'i');
        EXPECT_EQ(static_cast<int>(header.colour_type), name[4] - '0');
        ASSERT_TRUE(digits(name, 6, 2));
        EXPECT_EQ(header.bit_depth, std::stoi(name.substr(6, 2)));
        // The side is in the two digits after the "s": s07n3p02.png must be 7 by 7.
        if (name[0] == 's' && digits(name, 1, 2)) {
            const std::uint32_t side = static_cast<std::uint32_t>(std::stoi(name.substr(1, 2)));
            EXPECT_EQ(header.width, side);
            EXPECT_EQ(header.height, side);
        } else if (name.compare(0, 3, "cdf") == 0 || name.compare(0, 3, "cdh") == 0 ||
                   name.compare(0, 3, "cds") == 0) {
            // So cdf is 8 wide and 32 high, cdh 32 wide and 8 high, and cds 8 by 8.
            EXPECT_EQ(header.width, name[2] == 'h' ? 32u : 8u);
            EXPECT_EQ(header.height, name[2] == 'f' ? 32u : 8u);
        } else {
            EXPECT_EQ(header.width, 32u);
            EXPECT_EQ(header.height, 32u);
        }
        const bool indexed = header.colour_type == PngColourType::indexed;
        EXPECT_EQ(picture.kind, indexed ? PngPixels::indices : PngPixels::rgba);
        // One byte a pixel for indices whatever the bit depth, four for RGBA: 32 by 32 gives 1024
        // or 4096 bytes.
        EXPECT_EQ(picture.pixels.size(), std::size_t{header.width} * header.height * (indexed ? 1 : 4));
        if (indexed) {
            // Every index names an entry of the palette.
            for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
                // Stops at the first bad index, so that one broken file does not report a failure
                // for each of its pixels.
                if (picture.pixels.bytes()[i] >= picture.palette_count) {
                    ADD_FAILURE() << "index " << int{picture.pixels.bytes()[i]} << " at " << i;
                    break;
                }
            }
        }
    }
    // Without these counts an empty or partly copied folder would pass, as the loop would have
    // little or nothing to check.
    EXPECT_EQ(corrupt, 14u);
    EXPECT_GT(decoded, 150u);
}

// The interlaced twins hold the same pixels as the plain files.
TEST(PngSuite, InterlacedFilesGiveThePixelsOfTheirPlainTwins) {
    GRIX_REQUIRE_CORPUS("pngsuite");
    const fs::path folder = fs::path(corpus_dir()) / "pngsuite";
    std::size_t pairs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The length is tested before place 3 is read, and it also guarantees that the twin's name
        // can be formed by changing that one letter.
        if (name.size() != 12 || name[3] != 'i' || entry.path().extension() != ".png") continue;
        std::string twin = name;
        twin[3] = 'n';
        // An interlaced file without a plain twin is passed over and not counted as a pair.
        if (!fs::exists(folder / twin)) continue;
        SCOPED_TRACE(name);
        const std::vector<unsigned char> a = read_all(entry.path());
        const std::vector<unsigned char> b = read_all(folder / twin);
        PngPicture pa, pb;
        PngError error{};
        ASSERT_EQ(decode_png_whole(a.data(), a.size(), &pa, &error), STATUS_OK);
        ASSERT_EQ(decode_png_whole(b.data(), b.size(), &pb, &error), STATUS_OK);
        // Must come before the comparison: std::equal takes its length from the first picture
        // alone and would read past the end of a shorter second one.
        ASSERT_EQ(pa.pixels.size(), pb.pixels.size());
        EXPECT_TRUE(std::equal(pa.pixels.bytes(), pa.pixels.bytes() + pa.pixels.size(), pb.pixels.bytes()));
        ++pairs;
    }
    // Guards against passing with hardly any pairs compared, since files without a twin are
    // skipped silently.
    EXPECT_GT(pairs, 20u);
}

}  // namespace
