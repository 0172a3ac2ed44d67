/*
 * Checks the formatted header as text: a string collects what the formatter sends to its sink, and
 * the tests compare it whole or search it for runs of lines. Expected text is written with bare
 * line feeds and converted to CR LF before comparing. A last test uses a sink that refuses, to see
 * that the formatter stops calling it.
 */
#include "output/header_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the count as given, since a sink's bytes need not end in a zero.
bool to_string(void* context, const char* bytes, std::size_t count) {
    static_cast<std::string*>(context)->append(bytes, count);
    return true;
}

std::string format(const HeaderFacts& facts) {
    std::string text;
    EXPECT_TRUE(format_header_text(facts, to_string, &text));
    return text;
}

// Puts a CR before each line feed, so the input must not hold CR LF already, or the CR would be
// doubled.
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The array int_ gives the macro prefix INT: the trailing underscore stays in the declaration but
// not in the guard or the defines.
TEST(HeaderText, OnePictureByteForByte) {
    const std::string expected = crlf(
        "// The sizes and the declaration of the array int_, written by grix;\n"
        "// the C source beside this header defines it.\n"
        "#ifndef GRIX_INT_H\n"
        "#define GRIX_INT_H\n"
        "\n"
        "#define INT_WIDTH 16\n"
        "#define INT_HEIGHT 8\n"
        "#define INT_SIZE 48\n"
        "\n"
        "#ifdef __cplusplus\n"
        "extern \"C\" {\n"
        "#endif\n"
        "\n"
        "extern const unsigned char int_[INT_SIZE];\n"
        "\n"
        "#ifdef __cplusplus\n"
        "}\n"
        "#endif\n"
        "\n"
        "#endif\n");
    EXPECT_EQ(format(HeaderFacts{"int_", 16, 8, 48, nullptr}), expected);
}

TEST(HeaderText, ASheetDeclaresItsFramesAndTheirCells) {
    // Three frames of 96 bytes make the 288 below, while the picture is 64 pixels wide, room for
    // four cells of 16: the frame count is what the array holds, not what the picture could.
    SheetHeaderFacts sheet{3, 16, 16, 96, nullptr};
    const HeaderFacts facts{"hero", 64, 16, 288, &sheet};
    const std::string defines = crlf(
        "#define HERO_WIDTH 64\n"
        "#define HERO_HEIGHT 16\n"
        "#define HERO_SIZE 288\n"
        "#define HERO_FRAME_COUNT 3\n"
        "#define HERO_FRAME_WIDTH 16\n"
        "#define HERO_FRAME_HEIGHT 16\n"
        "#define HERO_FRAME_SIZE 96\n");
    std::string text = format(facts);
    // One search for the whole block also checks the order of the defines and that nothing stands
    // between them.
    EXPECT_NE(text.find(defines), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nextern const unsigned char hero[HERO_FRAME_COUNT][HERO_FRAME_SIZE];\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("cells"), std::string::npos);

    // The facts point at this sheet, so the change shows in the next format without building them
    // again.
    sheet.cells_name = "hero_cells";
    text = format(facts);
    EXPECT_NE(text.find("[HERO_FRAME_SIZE];\r\nextern const unsigned short hero_cells[HERO_FRAME_COUNT];\r\n"),
              std::string::npos)
        << text;
}

// The defines added for sprites and grids follow the older ones, so that a
// header keeps its earlier lines byte for byte; a mode that pads nothing
// has no padded height.
TEST(HeaderText, PaddedHeightsAndTheGridFollowTheOlderDefines) {
    HeaderFacts sprite{"hero", 16, 12, 96, nullptr};
    // 12 rows reach into a second tile of 8, hence 16. The blank line closing the expected text
    // shows that no other define follows.
    sprite.padded_height = 16;
    EXPECT_NE(format(sprite).find(crlf("#define HERO_HEIGHT 12\n#define HERO_SIZE 96\n#define HERO_PADDED_HEIGHT 16\n\n")),
              std::string::npos)
        << format(sprite);
    sprite.padded_height = 0;
    EXPECT_EQ(format(sprite).find("PADDED"), std::string::npos);

    SheetHeaderFacts sheet{4, 8, 12, 48, "hero_cells"};
    sheet.frame_padded_height = 16;
    sheet.columns = 3;
    sheet.rows = 2;
    // A grid of 3 x 2 cells of 8 x 12 makes 24 x 24 pixels; 4 kept frames of 48 bytes make 192.
    HeaderFacts facts{"hero", 24, 24, 192, &sheet};
    facts.padded_height = 24;  // a sheet's whole picture is not what is padded
    EXPECT_NE(format(facts).find(crlf("#define HERO_FRAME_SIZE 48\n"
                                      "#define HERO_FRAME_PADDED_HEIGHT 16\n"
                                      "#define HERO_COLUMNS 3\n"
                                      "#define HERO_ROWS 2\n\n")),
              std::string::npos)
        << format(facts);
    // The frame's define reads HERO_FRAME_PADDED_HEIGHT, so it does not match this search.
    EXPECT_EQ(format(facts).find("HERO_PADDED_HEIGHT"), std::string::npos);
    sheet.frame_padded_height = 0;
    // With no padded height the grid follows the frame size directly.
    EXPECT_NE(format(facts).find(crlf("#define HERO_FRAME_SIZE 48\n#define HERO_COLUMNS 3\n")), std::string::npos);
}

bool refuse(void* context, const char*, std::size_t) {
    int* calls = static_cast<int*>(context);
    ++*calls;
    return false;
}

TEST(HeaderText, ARefusingSinkStopsTheText) {
    int calls = 0;
    EXPECT_FALSE(format_header_text(HeaderFacts{"a", 1, 1, 1, nullptr}, refuse, &calls));
    // The formatter has many pieces to send, so a single call shows that the first refusal ended
    // them all.
    EXPECT_EQ(calls, 1);
}

}  // namespace
