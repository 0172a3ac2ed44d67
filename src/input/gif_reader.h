// Reading an animated GIF over giflib, frame by frame: each frame is handed
// over composited on the logical screen, as a viewer shows it, with its
// delay; the loop count comes with the survey. Not yet a row of the reader
// table: a module of its own, which the batch is to take frames from.
//
// How a frame is composited, where the format leaves it open:
// - The screen starts transparent, and disposal "background" clears the
//   frame's rectangle to transparent, as browsers do: the screen's
//   background colour index is read but never painted.
// - Disposal "previous" restores the screen as it was before the frame;
//   unspecified (0) and values 4 to 7 are taken as "none", as browsers do.
//   A frame's disposal is applied after it has been handed over.
// - A frame's pixels outside the screen are clipped; a frame needs not
//   cover the screen.
// - Pixels of the transparent index leave the screen as it was under them.
// - A pixel whose index is past its colour table's entries is opaque black:
//   the table is read as if its missing entries were zero.
// - A frame without a local table and a file without a global one has no
//   colours at all: refused (cannot_read), not guessed.
// - A file that ends without its trailer byte is cut short, and refused
//   like any other cut: a frame may have lost its last rows unseen.
// - Delays are kept as stored, in hundredths of a second (0 and 1 are not
//   raised to what browsers play); the loop count is that of the NETSCAPE2.0
//   (or ANIMEXTS1.0) application extension: 0 for ever, -1 without one.
//
// By index (RowPixels::indices) every frame must take its colours from one
// table (the global one, or local tables of the same colours) and mark the
// same transparent index, or none of them any: then each composited pixel
// is an index into that table, with the transparent index, alpha 0, for the
// screen's transparent pixels. Where no frame marks one, those pixels take
// the index just past the table, an entry of alpha 0 added to the palette;
// a table of all 256 entries leaves none, and is by colour only. Otherwise
// the survey says why in not_by_index, and -c converts the frames by their
// RGBA colours.
//
// Limits, all checked before the memory they guard is asked for: at most
// LIMITS.animation_frames frames; the screen's pixels times the frames
// within the pixel budget (--max-pixels), and each frame's own rectangle
// too; a frame's compressed data long enough for its pixels at the most an
// LZW code expands. The survey reads the whole file without decoding a
// pixel, so that a file refused is refused before its first frame.
// Memory held: the screen once as it is shown, once more while a frame of
// disposal "previous" is up, and one row of the frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/diagnosis.h"
#include "common/status.h"
#include "input/picture_header.h"
#include "input/picture_source.h"

enum class GifDisposal : std::uint8_t {
    none,        // the frame stays (also for unspecified and unknown values)
    background,  // its rectangle is cleared to transparent
    previous,    // the screen goes back to what it was before the frame
};

// What the survey found, before any pixel is decoded.
struct GifAnimation {
    std::uint32_t width = 0;  // the logical screen, which every frame fills
    std::uint32_t height = 0;
    std::uint32_t frame_count = 0;
    std::int32_t loop_count = -1;  // 0: for ever; -1: no loop extension (once)
    // Fact::none when the frames can be handed over by index; else why not.
    Diagnosis not_by_index;
};

// One composited frame, valid during the sink's call.
struct GifFrame {
    std::uint32_t number = 0;    // from 0, in the file's order
    std::uint32_t delay_cs = 0;  // hundredths of a second, as stored
    GifDisposal disposal = GifDisposal::none;
    // width * height pixels of the screen, top row first, no padding: one
    // byte an index, or R, G, B, A bytes a pixel (transparent: all zero).
    const unsigned char* pixels = nullptr;
    // Indices only: the one palette of every frame, alpha 0 for the
    // transparent index.
    const PaletteColour* palette = nullptr;
    std::uint16_t palette_count = 0;
};

struct GifFrameSink {
    void* context;
    Status (*frame)(void* context, const GifAnimation& animation, const GifFrame& frame);
};

// Whether the first bytes are a GIF's signature ("GIF87a", "GIF89a").
bool gif_recognise(const unsigned char* first, std::size_t count);

// Reads the whole file without decoding its pixels: the screen, the frames
// counted, the loop count and whether they go by index. Status::ok;
// cannot_read for a file giflib cannot read, one without a frame, a frame
// without colours or with data too short for its pixels; too_large past
// the frames or pixels allowed (max_pixels: the budget of --max-pixels);
// no_memory. *diagnosis says why on every failure.
Status gif_survey(const PictureSource& source, std::uint64_t max_pixels, GifAnimation* animation,
                  Diagnosis* diagnosis);

// Surveys the file, then hands every frame to the sink in order, composited
// as kind says. On top of gif_survey's statuses: bad_depth with the
// survey's not_by_index for indices the frames cannot be handed over as;
// cannot_read for damaged pixel data; the sink's own status stops the
// reading and is returned.
Status gif_read_frames(const PictureSource& source, std::uint64_t max_pixels, RowPixels kind,
                       const GifFrameSink& sink, Diagnosis* diagnosis);
