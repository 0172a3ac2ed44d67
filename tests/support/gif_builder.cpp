/*
 * Turns a plan of frames into the bytes of a GIF by driving giflib's encoder with a callback that
 * appends to a vector. The calls follow the order of the file: version, screen descriptor, loop
 * extension, then for each frame its control extension, descriptor and rows. Failures of the
 * checked giflib calls become test failures.
 */
#include "support/gif_builder.h"

#include <gtest/gtest.h>

#include <utility>

namespace gif_builder {

namespace {

int write_bytes(GifFileType* gif, const GifByteType* bytes, int count) {
    // UserData is the vector whose address encode gave to EGifOpen; returning the full count tells
    // giflib that nothing was cut short.
    Bytes* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// A table of the colours, padded to the power of two GIF stores.
ColorMapObject* make_map(const Colours& colours) {
    // Doubles from 2, the smallest table: 1 colour gives 2 entries, 5 give 8, the last three of
    // them black.
    int count = 2;
    while (count < static_cast<int>(colours.size())) count *= 2;
    Colours padded = colours;
    padded.resize(static_cast<std::size_t>(count), GifColorType{0, 0, 0});
    return GifMakeMapObject(count, padded.data());
}

// The rows of a frame in the order an interlaced file stores them.
std::vector<int> interlaced_order(int height) {
    std::vector<int> rows;
    const int starts[4] = {0, 4, 2, 1};
    const int steps[4] = {8, 8, 4, 2};
    // For height 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9, so each row comes once.
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    }
    return rows;
}

}  // namespace




FramePlan frame_plan(int left, int top, int width, int height, Bytes pixels, int transparent, int disposal,
                     int delay_cs, Colours local) {
    // Interlacing and the control extension keep their defaults; a caller that wants others sets
    // them on the result.
    FramePlan frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.pixels = std::move(pixels);
    frame.transparent = transparent;
    frame.disposal = disposal;
    frame.delay_cs = delay_cs;
    frame.local = std::move(local);
    return frame;
}

// The bytes giflib's own encoder writes for the plan.
Bytes encode(const GifPlan& plan) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, write_bytes, &error);
    EXPECT_NE(gif, nullptr);
    if (gif == nullptr) return out;
    // Must come before the screen descriptor, which writes the signature; extension blocks belong
    // to GIF89a.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = plan.global.empty() ? nullptr : make_map(plan.global);
    EXPECT_EQ(EGifPutScreenDesc(gif, plan.width, plan.height, 8, 0, global), GIF_OK);
    // giflib has made its own copy of the table, and a null pointer is accepted here.
    GifFreeMapObject(global);
    if (plan.loops) {
        // The count is stored low byte first: 300 becomes 0x2C, 0x01.
        const GifByteType loop[3] = {1, static_cast<GifByteType>(*plan.loops & 0xFF),
                                     static_cast<GifByteType>(*plan.loops >> 8)};
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        EGifPutExtensionBlock(gif, 3, loop);
        EGifPutExtensionTrailer(gif);
    }
    for (const FramePlan& frame : plan.frames) {
        if (frame.control) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = frame.disposal;
            gcb.DelayTime = frame.delay_cs;
            gcb.TransparentColor = frame.transparent;
            GifByteType extension[4];
            const std::size_t length = EGifGCBToExtension(&gcb, extension);
            // A control extension applies to the image that follows, so it goes before the
            // descriptor.
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        }
        ColorMapObject* local = frame.local.empty() ? nullptr : make_map(frame.local);
        EXPECT_EQ(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local),
                  GIF_OK);
        GifFreeMapObject(local);
        std::vector<int> rows;
        if (frame.interlaced) {
            rows = interlaced_order(frame.height);
        } else {
            for (int y = 0; y < frame.height; ++y) rows.push_back(y);
        }
        for (const int y : rows) {
            // EGifPutLine takes a pointer it may write through, so it gets a copy of the row. The
            // plan must hold width * height pixels, or the range runs past its end.
            Bytes row(frame.pixels.begin() + y * frame.width, frame.pixels.begin() + (y + 1) * frame.width);
            EXPECT_EQ(EGifPutLine(gif, row.data(), frame.width), GIF_OK);
        }
    }
    // Closing writes the trailer, so the bytes are complete only after this call.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    return out;
}

}  // namespace gif_builder
