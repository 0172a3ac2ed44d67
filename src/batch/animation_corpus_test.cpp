// The editor's own test sprites through the whole conversion: each converts
// or is refused with its line, and under -c each frame is what the reader
// composited, converted as the cell of a sheet of those frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "input/aseprite_reader.h"
#include "input/picture_source.h"
#include "support/bmp_builder.h"
#include "support/corpus.h"
#include "support/image_testing.h"
#include "support/png_builder.h"

namespace {

// What one sprite must report in mode 3, by index and under -c. The two can differ: a sprite
// without indices is refused by index and still converts by colour.
struct CorpusCase {
    const char* name;
    Fact by_index;  // Fact::none: it converts
    Fact by_colour;
};

// Mode 3 takes widths of multiples of 4; the other sprites are refused by
// that rule, which shows that they reach it.
const CorpusCase kCases[] = {
    {"1empty3", Fact::aseprite_no_indices, Fact::none},
    {"2f-index-3x3", Fact::width_not_multiple, Fact::width_not_multiple},
    {"2x2tilemap2x2tile", Fact::width_not_multiple, Fact::width_not_multiple},
    {"2x3tilemap-indexed", Fact::none, Fact::none},
    {"3x2tilemap-grayscale", Fact::width_not_multiple, Fact::width_not_multiple},
    {"4f-index-4x4", Fact::none, Fact::none},
    {"abcd", Fact::none, Fact::none},
    {"bg-index-3", Fact::none, Fact::none},
    {"cut_paste", Fact::width_not_multiple, Fact::width_not_multiple},
    {"file-tests-props", Fact::none, Fact::none},
    {"groups2", Fact::none, Fact::none},
    {"groups3abc", Fact::width_not_multiple, Fact::width_not_multiple},
    {"link", Fact::aseprite_no_indices, Fact::none},
    {"point2frames", Fact::width_not_multiple, Fact::width_not_multiple},
    {"point4frames", Fact::none, Fact::none},
    {"slices-moving", Fact::none, Fact::none},
    {"slices", Fact::none, Fact::none},
    {"tags3", Fact::aseprite_no_indices, Fact::none},
    {"tags3x123reps", Fact::aseprite_no_indices, Fact::none},
    {"z-order", Fact::width_not_multiple, Fact::width_not_multiple},
};

// The reader's frames as RGBA, one under the other.
Bytes composited_stack(const Bytes& file, std::uint32_t* width, std::uint32_t* height, std::uint32_t* frames) {
    AsepriteSprite sprite;
    Diagnosis diagnosis;
    // EXPECT rather than ASSERT, because googletest allows ASSERT only in functions that return
    // void. A failure is recorded and the function goes on.
    EXPECT_EQ(aseprite_open(memory_source(file), LIMITS, AsepritePixels::rgba, &sprite, &diagnosis), Status::ok);
    TestPng png;
    png.width = *width = sprite.width;
    *height = sprite.height;
    *frames = sprite.frame_count;
    // The frames go one below the other, so the caller can cut them apart again with a grid of
    // width x height. Five frames of 4 x 4 would make a picture of 4 x 20.
    png.height = sprite.height * sprite.frame_count;
    png.colour_type = 6;
    // Frames come from the reader one at a time and in order, and each is copied into the samples
    // before the next is asked for.
    for (std::uint32_t f = 0; f < sprite.frame_count; ++f) {
        AsepriteFrame frame;
        EXPECT_EQ(aseprite_next_frame(&sprite, &frame, &diagnosis), Status::ok);
        // Four bytes a pixel, as the sprite was opened for RGBA: a 4 x 4 frame adds 64 samples.
        for (std::size_t i = 0; i < std::size_t{sprite.width} * sprite.height * 4; ++i) {
            png.samples.push_back(frame.pixels[i]);
        }
    }
    return make_png(png);
}

TEST(AnimationCorpus, EverySpriteConvertsOrIsRefusedWithItsLine) {
    GRIX_REQUIRE_CORPUS("aseprite");
    for (const CorpusCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Bytes file = read_file(corpus_dir() + "/aseprite/" + c.name + ".aseprite");
        // Stops at a sprite that could not be read, which would otherwise show up below as a
        // puzzling wrong fact.
        ASSERT_FALSE(file.empty());
        for (const bool by_colour : {false, true}) {
            ConvertOptions options = options_for(3);
            options.by_colour = by_colour;
            Diagnosis diagnosis;
            ConvertedImage output;
            const Status status = convert_image(options, buffer_holding(file), &output, &diagnosis);
            const Fact want = by_colour ? c.by_colour : c.by_index;
            // Checked after a success too, where the diagnosis must still hold Fact::none. The
            // next check ties the status to it, so a refusal without a fact fails as well.
            EXPECT_EQ(diagnosis.fact, want) << (by_colour ? "-c" : "by index");
            EXPECT_EQ(status == STATUS_OK, want == Fact::none);
            // The comparison needs a conversion that worked, and it is made by colour only,
            // because composited_stack() delivers RGBA and no indices.
            if (status != STATUS_OK || !by_colour) continue;
            std::uint32_t width = 0, height = 0, frames = 0;
            const Bytes stack = composited_stack(file, &width, &height, &frames);
            ASSERT_EQ(output.frame_count, frames);
            // A sprite of one frame is compared with the plain picture, without a grid. The
            // options are those the sprite was converted with, so the grid is the only difference
            // between the two runs.
            if (frames > 1) options.sheet = SheetGrid{width, height, 0, 0, false};
            const Converted sheet = convert_with(stack, options);
            ASSERT_EQ(sheet.status, STATUS_OK);
            EXPECT_TRUE(Bytes(output.bytes.bytes(), output.bytes.bytes() + output.bytes.size()) == sheet.bytes);
        }
    }
}

}  // namespace

#if defined(GRIX_HAVE_GIFLIB)
namespace {

// giflib's own pictures, from its source package where a build of the
// Windows or web dependencies fetched it (or GRIX_GIFLIB_PICS names them).
std::string giflib_pictures() {
    // A folder named by the environment is taken as it is and ends the search.
    if (const char* given = std::getenv("GRIX_GIFLIB_PICS")) return given;
    std::error_code error;
    const std::filesystem::path build = std::filesystem::path(GRIX_SOURCE_DIR) / "build";
    for (const char* under : {"mingw-giflib/src", "emscripten-deps/src/giflib"}) {
        // With the error code, opening a folder that does not exist gives an empty range instead
        // of throwing, so a build without these dependencies simply finds nothing.
        for (const auto& entry : std::filesystem::directory_iterator(build / under, error)) {
            // The source package may sit in a folder of any name, so each entry is tried, and
            // treescap.gif marks the right one.
            const std::filesystem::path pic = entry.path() / "pic";
            if (std::filesystem::exists(pic / "treescap.gif", error)) return pic.string();
        }
    }
    return "";
}

TEST(AnimationCorpus, GiflibsOwnPicturesConvertOrAreRefusedWithTheirLine) {
    const std::string pictures = giflib_pictures();
    if (pictures.empty()) {
        GTEST_SKIP() << "giflib's source package is not here: scripts/mingw_giflib.sh or scripts/emscripten_deps.sh "
                        "fetches it (or set GRIX_GIFLIB_PICS)";
    }
    // The order matters for one pair: treescap must come before treescap-interlaced, which is
    // compared with the bytes kept from it.
    const struct {
        const char* name;
        Fact fact;
    } cases[] = {
        {"fire", Fact::width_not_multiple},    {"gifgrid", Fact::none},
        {"porsche", Fact::none},               {"solid2", Fact::none},
        {"treescap", Fact::none},              {"treescap-interlaced", Fact::none},
        {"welcome2", Fact::width_not_multiple}, {"x-trans", Fact::none},
    };
    // Mode 3 by colour with Atkinson dithering. The same options serve every picture, so the two
    // treescap outputs can be compared directly.
    ConvertOptions options = options_for(3);
    options.dither = DitherMethod::atkinson;
    options.by_colour = true;
    Bytes plain;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Diagnosis diagnosis;
        const Converted got = convert_with(read_file(pictures + "/" + c.name + ".gif"), options, &diagnosis);
        EXPECT_EQ(diagnosis.fact, c.fact);
        // A refusal must come with its fact and a success without one.
        EXPECT_EQ(got.status == STATUS_OK, c.fact == Fact::none);
        // The interlaced copy of the picture is the same picture.
        if (std::string(c.name) == "treescap") plain = got.bytes;
        if (std::string(c.name) == "treescap-interlaced") {
            // The check for empty keeps two conversions that both yielded nothing from counting as
            // the same picture.
            EXPECT_TRUE(got.bytes == plain && !plain.empty());
        }
    }
}

}  // namespace
#endif
