// The Aseprite reader (.ase, .aseprite, told by its header's magic number):
// a sprite's frames one at a time, each composited as the editor shows it,
// with its duration, and the sprite's tags. Not yet a row of the table of
// readers: a frame is a picture, and the batch's frames-as-a-sheet path
// will take them one by one.
//
// Design notes, where the format leaves the reader to choose:
// - What a frame is made of: the visible layers whose groups are all
//   visible, bottom to top; reference layers (flag 64, a tracing aid) are
//   never drawn. The colour profile chunk is passed over: colours are
//   taken as stored. Within a frame the cels are ordered by their
//   layer's index plus their z-index, ties by the lower z-index first, then
//   by the lower layer's index, so that the order is total.
// - Opacity, by integer arithmetic only, so that every build gives the same
//   bytes: mul(a, b) = (a * b + 127) / 255, rounded to nearest. A pixel of
//   alpha p in a cel of opacity c on a layer of opacity l (255 unless the
//   header's flag 1 says the layers' opacities are valid) inside groups of
//   opacities g1..gn (counted only under the header's flag 2, groups with
//   an opacity of their own) has alpha s = mul(...mul(mul(p, c), l)..., gn).
//   A group's opacity is multiplied into its layers rather than blending
//   the group as one picture: the two agree wherever the group is opaque or
//   its layers do not overlap. It lies over the canvas's pixel of alpha d
//   as the "over" of straight (not premultiplied) alpha:
//     k = mul(d, 255 - s), out alpha = s + k,
//     out colour = (colour * s + under * k + out alpha / 2) / out alpha,
//   and a pixel of out alpha 0 is 0, 0, 0, 0.
// - Blend modes: the normal one only; a shown layer (or, under flag 2, a
//   group) in another is refused with its name and its mode.
// - Indexed sprites, asked for indices: a pixel of the transparent index on
//   any layer but the background shows what lies under it, and a frame
//   starts as the transparent index everywhere; the frame counts the
//   pixels no layer drew (a background layer's pixel of the transparent
//   index is a colour, drawn). Indices cannot be blended,
//   so a shown cel whose alpha s above is neither 0 (not drawn) nor 255 is
//   refused with a line that names -c. Asked for RGBA, an index becomes its
//   palette colour (with the palette's alpha), the transparent index of a
//   layer other than the background alpha 0, and the frame composites as
//   an RGBA sprite does.
// - Grayscale pixels are delivered as RGBA with their value in each of red,
//   green and blue.
// - Palettes: the new palette chunk wins over the old ones in its frame; a
//   palette chunk of a later frame changes the palette from that frame on.
//   The first 256 entries are kept (the most an index reaches); the old
//   chunk's 0-63 values are scaled by (v * 255 + 31) / 63.
// - A linked cel shows the image, position and opacity of the cel it links
//   to (a cel of an earlier frame on the same layer; the editor shares them)
//   with its own z-index.
// - A frame's duration of 0 is the header's speed, as the old files mean.
//   The frames are read in order, once: a later frame's palette and linked
//   cels rest on what came before.
// - Tilemap layers are composited from their tilesets (matched by the
//   tileset's ID). A tile's bits are undone as if the editor had turned the
//   stored tile a quarter clockwise first, then mirrored it left to right
//   (X flip), then upside down (Y flip); a turned tile must be square. Tile
//   0 is drawn (it is the empty tile, all transparent) unless the tileset's
//   flag 4 says that it means no tile. A tileset kept in another file is
//   refused with the layer's name. In a tilemap layer's chunk the
//   tileset's index comes before the UUID of flag 4.
// - Every size and offset is checked before use: chunks lie inside their
//   frame, frames inside the file; a compressed cel inflates to exactly its
//   declared width x height pixels (the buffer is sized from the declared
//   size, checked against the limits first, and a stream that would write
//   past it or ends short is refused); a cel is clipped to the canvas.
// - Limits: the frames' pixels together count against limits.pixels, a
//   cel's pixels (or tiles) alone too, and the tilesets' pixels together;
//   a side against limits.side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/buffer.h"
#include "common/diagnosis.h"
#include "common/growing_array.h"
#include "common/limits.h"
#include "common/name_field.h"
#include "common/status.h"
#include "input/picture_source.h"

enum class AsepriteMode : std::uint8_t { indexed, grayscale, rgba };

// What the frames are delivered as: an indexed sprite's indices, or RGBA
// (the only choice of a grayscale or RGBA sprite).
enum class AsepritePixels : std::uint8_t { indices, rgba };

enum class AsepriteDirection : std::uint8_t { forward, reverse, ping_pong, ping_pong_reverse };

struct AsepriteTag {
    std::uint32_t first = 0;  // frame numbers from 0, first <= last
    std::uint32_t last = 0;
    AsepriteDirection direction = AsepriteDirection::forward;
    std::uint32_t repeat = 0;  // 0 where the file gives none
    // The name's bytes as stored (UTF-8), cut to fit, zero-terminated.
    char name[NAME_FIELD] = {};
};

enum class AsepriteLayerType : std::uint8_t { image, group, tilemap };

struct AsepriteLayer {
    AsepriteLayerType type = AsepriteLayerType::image;
    std::uint32_t flags = 0;
    std::uint32_t level = 0;      // the child level
    std::uint32_t blend = 0;      // 0 is normal
    std::uint32_t opacity = 255;  // as counted: 255 unless flag 1
    std::int32_t parent = -1;     // the group it lies in, -1 for none
    bool shown = false;           // visible, and every group above it too
    bool background = false;
    // Its own opacity times its groups' (under flag 2), by mul.
    std::uint32_t total_opacity = 255;
    std::uint32_t tileset = 0;  // of a tilemap layer: the tileset's ID
    char name[NAME_FIELD] = {};
};

struct AsepriteTileset {
    std::uint32_t id = 0;
    std::uint32_t count = 0;  // of tiles
    std::uint32_t tile_width = 0;
    std::uint32_t tile_height = 0;
    bool zero_is_empty = false;
    bool in_file = false;  // its tiles lie in this file, not another
    std::size_t first_byte = 0;  // of its tiles in the sprite's tiles
    std::uint64_t data_offset = 0;  // of its compressed tiles in the file
    std::size_t data_size = 0;
};

// The sprite being read: what its header and layers say, and the reader's
// own buffers. Move-only, through its owners.
struct AsepriteSprite {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    AsepriteMode mode = AsepriteMode::rgba;
    AsepritePixels pixels = AsepritePixels::rgba;
    std::uint32_t frame_count = 0;
    std::uint32_t header_flags = 0;
    std::uint32_t speed = 0;  // the header's duration of a frame, in ms
    std::uint32_t transparent_index = 0;
    // By indices: what a pixel no layer drew holds, the transparent index
    // unless the caller chooses another after opening.
    std::uint8_t empty_index = 0;
    // 0xAARRGGBB; entries the file never sets are opaque black.
    std::uint32_t palette[256] = {};
    std::uint32_t palette_size = 0;
    GrowingArray<AsepriteLayer> layers;
    GrowingArray<AsepriteTag> tags;
    GrowingArray<AsepriteTileset> tilesets;
    GrowingArray<std::uint64_t> frame_offsets;  // each frame's header
    Limits limits{};
    PictureSource source{};
    std::uint32_t next_frame = 0;
    Buffer canvas;  // width x height, 1 or 4 bytes a pixel
    Buffer covered;  // by indices: 1 where a layer drew the canvas's pixel
    Buffer cel;     // a cel's pixels (or tiles) as stored, inflated
    Buffer tiles;   // every tileset's tiles, inflated, one after another
    Buffer chunk;   // a chunk's bytes when read from a file
    // Of a file: the bytes from window_start on, read at once, which hold
    // a frame's header and the headers of its first chunks together.
    Buffer window;
    std::uint64_t window_start = 0;
    std::size_t window_bytes = 0;
};

struct AsepriteFrame {
    std::uint32_t index = 0;
    std::uint32_t duration_ms = 0;
    // width x height pixels, top row first: one index a pixel, or four
    // bytes R, G, B, A. Valid until the next frame is read.
    const unsigned char* pixels = nullptr;
    std::size_t stride = 0;  // bytes of a row
    // By indices: the pixels no layer drew, which hold the transparent
    // index and are transparent (a background layer's pixel of that index
    // is a colour, and is not counted), and the first of them in reading
    // order (y * width + x).
    std::uint64_t transparent_pixels = 0;
    std::size_t first_transparent = 0;
};

// Whether the first bytes (count of them) are an Aseprite header's: the
// magic number at byte 4.
bool aseprite_recognise(const unsigned char* first, std::size_t count);

// Reads the header, every frame's header and every layer, tag and first
// palette, checking each against the file and the limits; pixels asks for
// indices or RGBA (indices of an indexed sprite only: bad_depth for
// others). cannot_read with a diagnosis for a damaged file or one with
// content the reader refuses, too_large past the limits, no_memory. The
// source must outlive the sprite.
Status aseprite_open(const PictureSource& source, const Limits& limits, AsepritePixels pixels,
                     AsepriteSprite* sprite, Diagnosis* diagnosis);

// The next frame, composited; cannot_read past the last.
Status aseprite_next_frame(AsepriteSprite* sprite, AsepriteFrame* frame, Diagnosis* diagnosis);
