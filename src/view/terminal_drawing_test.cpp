/*
 * Checks the terminal drawing and its describing line byte for byte. Small pictures are built from
 * pixel indices with picture_of and drawn through a sink that gathers the text in a string, which
 * is compared with literal escape sequences; a decoded sprite is compared with a stored drawing
 * instead. The last test swaps in a sink that refuses, to see the drawing stop and report it.
 */
#include "view/terminal_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/golden_sprite.h"
#include "view/binary_decoder.h"

namespace {

// The context is the string to grow. This sink never refuses, so a false from the drawing is a
// failure of the drawing itself.
bool append(void* context, const char* bytes, std::size_t count) {
    static_cast<std::string*>(context)->append(bytes, count);
    return true;
}

std::string drawing_of(const Picture& p, std::int64_t columns = 0) {
    std::string text;
    EXPECT_TRUE(draw_picture(p, columns, append, &text));
    return text;
}

// A picture holding a copy of the pixels.
Picture picture_of(Mode format, int width, int height, const std::string& pixels) {
    // The braces matter: transparent is counted up from zero below, and a test that sets no other
    // field relies on the defaults.
    Picture p{};
    p.format = format;
    p.width = width;
    p.height = height;
    EXPECT_EQ(buffer_copy({reinterpret_cast<const unsigned char*>(pixels.data()), pixels.size()}, &p.pixels),
              STATUS_OK);
    // Index 4 is the transparent one. The describing line prints this stored count, so it has to
    // agree with the pixels: {0, 0, 3, 3, 1, 4} gives 1.
    for (char c : pixels) p.transparent += c == 4 ? 1 : 0;
    return p;
}

TEST(TerminalDrawing, SpriteMatchesGolden) {
    const std::vector<unsigned char> psp = golden_sprite_psp();
    Picture p;
    ASSERT_EQ(decode_psp(psp.data(), psp.size(), GOLDEN_SPRITE_WIDTH, &p), STATUS_OK);
    const std::string drawn = drawing_of(p);

    const std::string path = std::string(GRIX_SOURCE_DIR) + "/" + GOLDEN_SPRITE_DRAWING;
    if (std::getenv("GRIX_UPDATE_GOLDEN") != nullptr) {
        // The temporary stream is closed at the end of this statement, so the read below already
        // finds the whole new text.
        std::ofstream(path, std::ios::binary) << drawn;
    }
    // Binary for reading as for writing: text mode would translate the plain line feeds on Windows
    // and the comparison would fail.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(drawn, golden.str()) << "run with GRIX_UPDATE_GOLDEN=1 to rewrite " << path;
}

TEST(TerminalDrawing, PairsRowsAndRepeatsNoColour) {
    // 2 x 3: the second text line has no lower row, so its background is the
    // terminal's own.
    std::string pixels = {0, 0, 3, 3, 1, 4};
    Picture p = picture_of(Mode::pgd_2bit_mask, 2, 3, pixels);
    // Rows 0 and 1 pair up as white (index 0) over black (index 3) in both columns, so the colours
    // are set once for two blocks. Row 2 stands alone: 170 for index 1, then 204 for the
    // transparent pixel, with no background set. Each line ends with a reset before its line feed,
    // so no colour runs into the next.
    EXPECT_EQ(drawing_of(p),
              "\x1b[38;2;255;255;255m\x1b[48;2;0;0;0m\xe2\x96\x80\xe2\x96\x80\x1b[0m\n"
              "\x1b[38;2;170;170;170m\xe2\x96\x80\x1b[38;2;204;204;204m\xe2\x96\x80\x1b[0m\n"
              "2-bit .pgd with mask, 2 \xc3\x97 3 pixels, 1 transparent\n");
}

TEST(TerminalDrawing, EmptyPictureGivesTheLineAlone) {
    std::string pixels;
    Picture p = picture_of(Mode::psp_sprite, 16, 0, pixels);
    // This flag puts "C source of a" before the format's name. With no rows there is neither a
    // blank line nor a reset.
    p.from_source = true;
    EXPECT_EQ(drawing_of(p), "C source of a .psp sprite, 16 \xc3\x97 0 pixels, 0 transparent\n");
}

TEST(TerminalDrawing, NarrowTerminalGetsTheLineAndWhyNotTheDrawing) {
    std::string pixels = {0, 0, 3, 3, 1, 4};
    Picture p = picture_of(Mode::pgd_2bit_mask, 2, 3, pixels);
    // Exactly as wide as the picture, or wider, is wide enough.
    EXPECT_EQ(drawing_of(p, 2), drawing_of(p));
    EXPECT_EQ(drawing_of(p, 80), drawing_of(p));
    EXPECT_EQ(drawing_of(p, 1),
              "2-bit .pgd with mask, 2 \xc3\x97 3 pixels, 1 transparent; not drawn: it needs 2 columns, the terminal "
              "has 1 (widen it, or write a BMP or PNG with -o)\n");
    // The widest picture and a one-column terminal still give one whole line.
    Picture wide{};
    wide.format = Mode::psp_sprite;
    wide.width = 2147483647;
    // The largest signed 32-bit and 64-bit values give both numbers the most digits. No pixels are
    // held, as none are drawn.
    wide.transparent = 9223372036854775807;
    EXPECT_EQ(drawing_of(wide, 1),
              ".psp sprite, 2147483647 \xc3\x97 0 pixels, 9223372036854775807 transparent; not drawn: it needs "
              "2147483647 columns, the terminal has 1 (widen it, or write a BMP or PNG with -o)\n");
}

// The web page's line is the drawing's last line, for a sheet's frames too.
TEST(TerminalDrawing, DescriptionIsTheDrawingsLastLine) {
    std::string pixels = {0, 0, 3, 3, 1, 4};
    Picture p = picture_of(Mode::pgd_2bit_mask, 2, 3, pixels);
    // The shape need not fit the 2 x 3 picture: its numbers are printed as given.
    const SheetShape sheet{.frames = 3, .cells = 4, .columns = 2, .frame_width = 1, .frame_height = 1};
    for (const SheetShape* shape : {static_cast<const SheetShape*>(nullptr), &sheet}) {
        std::string drawn;
        ASSERT_TRUE(draw_picture(p, 0, append, &drawn, shape));
        std::string line;
        ASSERT_TRUE(describe_picture(p, append, &line, shape));
        // The search starts before the final line feed and finds the one that ends the line above;
        // one further on, the last line begins.
        EXPECT_EQ(drawn.substr(drawn.rfind('\n', drawn.size() - 2) + 1), line);
    }
    std::string line;
    ASSERT_TRUE(describe_picture(p, append, &line, &sheet));
    EXPECT_EQ(line,
              "2-bit .pgd with mask, 2 \xc3\x97 3 pixels, 1 transparent; 3 frames of 1 \xc3\x97 1 in 4 cells, 2 to a "
              "row\n");
}

TEST(TerminalDrawing, StopsWhenTheSinkRefuses) {
    std::string pixels(64 * 64, 0);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<char>(i % 5);
    Picture p = picture_of(Mode::pgd_2bit_mask, 64, 64, pixels);
    int calls = 0;
    // True for the first piece, false for the second. The lambda captures nothing, so it converts
    // to a DrawSink and counts through the context.
    auto refuse_second = [](void* context, const char*, std::size_t) { return ++*static_cast<int*>(context) < 2; };
    EXPECT_FALSE(draw_picture(p, 0, refuse_second, &calls));
    // Exactly 2: after a refusal nothing more may be sent, not even the describing line.
    EXPECT_EQ(calls, 2);
}

}  // namespace
