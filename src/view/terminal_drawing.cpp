/*
 * Draws a picture as text with two pixel rows to a line: each character is an upper half block
 * whose foreground is the upper pixel and whose background is the lower one. A line describing the
 * picture follows, and stands alone when the picture is too wide or only a description is asked
 * for. Output collects in a chunk that goes to the caller's sink when the next piece no longer
 * fits and once at the end.
 */
#include "view/terminal_drawing.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "common/fact_texts.h"
#include "common/grey_levels.h"

namespace {

// The two tones of the checkerboard behind transparent pixels.
constexpr int kCheckerLight = 238;
constexpr int kCheckerDark = 204;

constexpr int kNoColour = -1;

// ok turns false when the sink fails and stays so; from then on nothing more is sent.
struct Output {
    DrawSink sink;
    void* context;
    char chunk[4096];
    std::size_t used;
    bool ok;
};

void flush(Output* out) {
    if (out->ok && out->used > 0) out->ok = out->sink(out->context, out->chunk, out->used);
    // Emptied after a failure too, so put still finds room and its callers need not test ok.
    out->used = 0;
}

void put(Output* out, const char* bytes, std::size_t count) {
    // One piece must fit the chunk by itself, as it is copied whole after the flush.
    if (out->used + count > sizeof out->chunk) flush(out);
    std::memcpy(out->chunk + out->used, bytes, count);
    out->used += count;
}

void put(Output* out, const char* text) { put(out, text, std::strlen(text)); }

// The grey level shown for a pixel; the checkerboard squares are 2 x 2 pixels.
int shade(const Picture& picture, std::int64_t x, std::int64_t y) {
    const unsigned char v = picture.pixels.bytes()[y * picture.width + x];
    if (v < GREY_LEVEL_COUNT) return GREY_LEVEL_VALUE[v];
    // Pixel (2, 0) gives 1 + 0, odd and dark; pixel (2, 2) gives 1 + 1, even and light.
    return ((x / 2 + y / 2) % 2 == 0) ? kCheckerLight : kCheckerDark;
}

void put_colour(Output* out, int layer, int level) {
    char escape[32];
    int n = std::snprintf(escape, sizeof escape, "\x1b[%d;2;%d;%d;%dm", layer, level, level, level);
    put(out, escape, static_cast<std::size_t>(n));
}

// The line under the drawing, without its line feed.
void put_description(Output* out, const Picture& picture, const SheetShape* sheet) {
    char line[256];
    int n = std::snprintf(line, sizeof line, "%s%s, %" PRId32 " \xc3\x97 %" PRId32 " pixels, %" PRId64 " transparent",
                          picture.from_source ? "C source of a " : "", mode_text(picture.format, MessageLanguage::english),
                          picture.width, picture.height, picture.transparent);
    put(out, line, static_cast<std::size_t>(n));
    if (sheet != nullptr && sheet->frames > 0) {
        n = std::snprintf(line, sizeof line,
                          "; %" PRId64 " frame%s of %" PRId32 " \xc3\x97 %" PRId32 " in %" PRId64 " cell%s, %" PRId64
                          " to a row",
                          sheet->frames, sheet->frames == 1 ? "" : "s", sheet->frame_width, sheet->frame_height,
                          sheet->cells, sheet->cells == 1 ? "" : "s", sheet->columns);
        put(out, line, static_cast<std::size_t>(n));
    }
}

}  // namespace

bool draw_picture(const Picture& picture, std::int64_t columns, DrawSink sink, void* context,
                  const SheetShape* sheet) {
    Output out;
    out.sink = sink;
    out.context = context;
    out.used = 0;
    out.ok = true;
    const std::int64_t width = picture.width;
    const std::int64_t height = picture.height;
    // A pixel takes one column; columns of 0 or less means no limit.
    const bool fits = columns <= 0 || width <= columns;
    for (std::int64_t y = 0; fits && y < height && out.ok; y += 2) {
        // Each line begins with no known colours, as the reset at the end of the line before
        // cleared them.
        int fg = kNoColour;
        int bg = kNoColour;
        for (std::int64_t x = 0; x < width; ++x) {
            const int upper = shade(picture, x, y);
            const int lower = y + 1 < height ? shade(picture, x, y + 1) : kNoColour;
            // A colour is sent only when it changes, so further equal pixels cost just the three
            // bytes of the block.
            if (upper != fg) put_colour(&out, 38, upper);
            if (lower != bg) {
                // An odd last row leaves the lower half to the terminal's own background.
                if (lower == kNoColour) {
                    put(&out, "\x1b[49m");
                } else {
                    put_colour(&out, 48, lower);
                }
            }
            fg = upper;
            bg = lower;
            put(&out, "\xe2\x96\x80");  // U+2580 upper half block
        }
        // The reset stands before the line feed so that the colours do not run on into the next
        // line.
        put(&out, "\x1b[0m\n");
    }
    put_description(&out, picture, sheet);
    if (!fits) {
        char line[256];
        const int n = std::snprintf(line, sizeof line,
                                    "; not drawn: it needs %" PRId64 " columns, the terminal has %" PRId64
                                    " (widen it, or write a BMP or PNG with -o)",
                                    width, columns);
        put(&out, line, static_cast<std::size_t>(n));
    }
    put(&out, "\n");
    // Sends what is left in the chunk; only after this does ok speak for the whole output.
    flush(&out);
    return out.ok;
}

bool describe_picture(const Picture& picture, DrawSink sink, void* context, const SheetShape* sheet) {
    Output out;
    out.sink = sink;
    out.context = context;
    out.used = 0;
    out.ok = true;
    put_description(&out, picture, sheet);
    put(&out, "\n");
    flush(&out);
    return out.ok;
}
