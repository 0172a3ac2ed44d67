/*
 * Decodes an Aseprite file into whole frames, either as palette indices or as RGBA. aseprite_open
 * checks the header and the place of each frame, collects layers, tags and tilesets from all
 * frames, and inflates the tiles. aseprite_next_frame then applies a frame's palette chunks,
 * gathers its visible cels, sorts them and draws them onto one canvas that the sprite owns.
 * Palettes carry over from frame to frame, so frames come strictly in order. File bytes are
 * borrowed through bytes_at from buffers shared by the whole sprite, so a pointer holds only until
 * the next request.
 */
#include "input/aseprite_reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <zlib.h>

#include "common/little_endian.h"

namespace {

// Headers are asked for in these sizes, and the fixed offsets read from them below stay within
// them.
constexpr std::size_t HEADER_BYTES = 128;
constexpr std::size_t FRAME_HEADER_BYTES = 16;
constexpr std::size_t CHUNK_HEADER_BYTES = 6;
constexpr std::uint32_t FILE_MAGIC = 0xA5E0;
constexpr std::uint32_t FRAME_MAGIC = 0xF1FA;

// Where the header lacks this bit, read_layer ignores a layer's stored opacity and takes 255.
constexpr std::uint32_t FLAG_LAYER_OPACITY = 1;
// Where the header lacks this bit, both the opacity and the blend mode of a group are ignored.
constexpr std::uint32_t FLAG_GROUP_OPACITY = 2;
// With this bit set, a layer chunk carries 16 more bytes after its other fields, which are stepped
// over.
constexpr std::uint32_t FLAG_LAYER_UUID = 4;

constexpr std::uint32_t LAYER_VISIBLE = 1;
constexpr std::uint32_t LAYER_BACKGROUND = 8;
constexpr std::uint32_t LAYER_REFERENCE = 64;

// The chunks that are acted on. Another number from the file is held in this type all the same,
// and the loops over chunks pass it by.
enum class ChunkType : std::uint32_t {
    old_palette = 0x0004,
    old_palette_64 = 0x0011,
    layer = 0x2004,
    cel = 0x2005,
    tags = 0x2018,
    palette = 0x2019,
    tileset = 0x2023,
};

// Links are followed to their image in aseprite_next_frame, so draw_cel accepts the other three
// and refuses any number besides.
enum class CelType : std::uint32_t { raw = 0, linked = 1, compressed = 2, tilemap = 3 };

// The fields that all kinds of cel share. Callers ask for two bytes more, which hold the frame a
// linked cel points to, or the width in the other kinds.
constexpr std::size_t CEL_HEADER_BYTES = 16;

// Indexed by the blend number in the layer chunk, so the order must not change.
const char* const kBlendNames[] = {
    "normal",     "multiply",   "screen", "overlay",    "darken", "lighten",    "color dodge",
    "color burn", "hard light", "soft light", "difference", "exclusion", "hue", "saturation",
    "color",      "luminosity", "addition",   "subtract",   "divide",
};

// a * b / 255 to the nearest whole number, for values from 0 to 255. 255 leaves the other value as
// it is, and 128 with 128 gives (16384 + 127) / 255 = 64.
std::uint32_t mul255(std::uint32_t a, std::uint32_t b) { return (a * b + 127) / 255; }

// Records the place in the file and the reason, and gives back cannot_read so that a caller can
// return it in one step.
Status broken(Diagnosis* diagnosis, std::uint64_t offset, const char* reason) {
    diagnose(diagnosis, Fact::aseprite_broken, static_cast<std::int64_t>(offset));
    diagnosis_set_text(diagnosis, reason);
    return Status::cannot_read;
}

// The size of a stored pixel in cels and tiles. A canvas pixel is sized by the pixels asked for
// instead: 1 byte by index, 4 as RGBA.
std::uint32_t bytes_per_pixel(AsepriteMode mode) {
    switch (mode) {
        case AsepriteMode::indexed: return 1;
        case AsepriteMode::grayscale: return 2;
        case AsepriteMode::rgba: return 4;
    }
    return 4;
}

// A frame's header and its chunks' headers are asked for a few bytes at a
// time; read through a window of this many bytes, they cost a system call
// a frame, not one each.
constexpr std::size_t kReadWindow = 1024;

// The count bytes at offset from the sprite's window, read anew from offset
// where they lie outside it; null where they do not fit a window or the
// window cannot be read, which the caller then reads as asked.
const unsigned char* window_bytes_at(AsepriteSprite* sprite, std::uint64_t offset, std::size_t count) {
    const PictureSource& source = sprite->source;
    // Bigger requests, such as a large cel, go to the chunk buffer in bytes_at.
    if (count > kReadWindow) return nullptr;
    // The comparisons are ordered so that no subtraction wraps. With a window of 1024 bytes from
    // 1000 on, 6 bytes at 2020 find only 1024 - 1020 = 4 left, and the window is read anew from
    // 2020.
    if (offset >= sprite->window_start && offset - sprite->window_start <= sprite->window_bytes &&
        count <= sprite->window_bytes - (offset - sprite->window_start)) {
        return sprite->window.bytes() + (offset - sprite->window_start);
    }
    if (offset > source.size || source.size - offset < count) return nullptr;
    const std::uint64_t left = source.size - offset;
    // Near the file's end the window holds what is left, such as 300 bytes.
    const std::size_t fill = left < kReadWindow ? static_cast<std::size_t>(left) : kReadWindow;
    if (sprite->window.size() < kReadWindow && buffer_obtain(kReadWindow, &sprite->window) != Status::ok) return nullptr;
    // Emptied before the read: if that fails, the buffer may be partly overwritten, and the old
    // start and length must not vouch for it.
    sprite->window_bytes = 0;
    Status status = Status::ok;
    // No diagnosis is passed, since bytes_at then asks for the same bytes through its own buffer
    // and reports a failure there.
    const unsigned char* bytes = source_bytes(source, offset, fill, sprite->window.bytes(), &status, nullptr);
    if (bytes == nullptr) return nullptr;
    sprite->window_start = offset;
    sprite->window_bytes = fill;
    return bytes;
}

// count bytes at offset, from memory or read into the sprite's chunk buffer.
const unsigned char* bytes_at(AsepriteSprite* sprite, std::uint64_t offset, std::size_t count, Status* status,
                              Diagnosis* diagnosis) {
    // The bytes are only borrowed. Where the file is not in memory, the next call may overwrite
    // them, so callers take what they need before they ask again. Null means failure, with the
    // reason in *status.
    unsigned char* scratch = nullptr;
    if (sprite->source.memory == nullptr) {
        const unsigned char* windowed = window_bytes_at(sprite, offset, count);
        if (windowed != nullptr) return windowed;
        // The buffer is kept from chunk to chunk and replaced only when it is too small.
        if (sprite->chunk.size() < count) {
            *status = buffer_obtain(count, &sprite->chunk);
            if (*status != Status::ok) {
                diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(count));
                return nullptr;
            }
        }
        scratch = sprite->chunk.bytes();
    }
    return source_bytes(sprite->source, offset, count, scratch, status, diagnosis);
}

// Bounds-checked reading of one chunk's bytes.
struct Reader {
    // Borrowed from bytes_at, so a Reader must be done with before more bytes are asked of the
    // sprite.
    const unsigned char* bytes;
    std::size_t size;
    // at does not pass size, which keeps size - at in has() from wrapping.
    std::size_t at;
    // Once false it stays false, and further reads give 0 without moving. A caller can so read a
    // run of fields and check once at the end.
    bool ok;

    bool has(std::size_t count) const { return ok && size - at >= count; }
    std::uint32_t u8() {
        if (!has(1)) return fail();
        return bytes[at++];
    }
    std::uint32_t u16() {
        if (!has(2)) return fail();
        std::uint32_t v = read_u16le(bytes + at);
        at += 2;
        return v;
    }
    std::uint32_t u32() {
        if (!has(4)) return fail();
        std::uint32_t v = read_u32le(bytes + at);
        at += 4;
        return v;
    }
    // The casts through 16 bits bring back the sign: 0xFFFE reads as -2, as needed for a cel that
    // begins left of the canvas or above it.
    std::int32_t s16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16())); }
    void skip(std::size_t count) {
        if (!has(count)) {
            fail();
            return;
        }
        at += count;
    }
    // A STRING: its bytes cut to fit out (NAME_FIELD bytes), zero-terminated.
    void string(char* out) {
        // A length past the end of the chunk fails the Reader and leaves an empty name. A name too
        // long for the field is cut, but at still moves by the full length, so that the next field
        // is read from its right place.
        std::uint32_t length = u16();
        if (!has(length)) {
            fail();
            out[0] = '\0';
            return;
        }
        std::size_t kept = std::min<std::size_t>(length, NAME_FIELD - 1);
        std::memcpy(out, bytes + at, kept);
        out[kept] = '\0';
        at += length;
    }
    std::uint32_t fail() {
        ok = false;
        return 0;
    }
};

// It holds a file offset rather than a pointer, so it stays good while other bytes pass through
// the shared buffers.
struct Chunk {
    ChunkType type;
    std::uint64_t offset;  // of its data, past the six bytes of size and type
    std::size_t size;      // of its data
};

// The chunks of one frame, in order.
struct ChunkCursor {
    // Where the next chunk's header starts. It stays at or below end, because aseprite_open checks
    // the size of the frame and next_chunk that of the chunk.
    std::uint64_t at = 0;
    std::uint64_t end = 0;
    // This count ends the walk; bytes between the last counted chunk and end are ignored.
    std::uint32_t left = 0;
};

struct FrameHeader {
    std::uint32_t duration = 0;
    ChunkCursor chunks;
};

// Relies on aseprite_open having checked this frame's place and size. Each call gives a fresh
// cursor, so the chunks of a frame can be walked as often as needed.
Status read_frame_header(AsepriteSprite* sprite, std::uint32_t frame, FrameHeader* out, Diagnosis* diagnosis) {
    std::uint64_t offset = sprite->frame_offsets[frame];
    Status status = Status::ok;
    const unsigned char* p = bytes_at(sprite, offset, FRAME_HEADER_BYTES, &status, diagnosis);
    if (p == nullptr) return status;
    std::uint32_t old_count = read_u16le(p + 6);
    std::uint32_t new_count = read_u32le(p + 12);
    out->duration = read_u16le(p + 8);
    out->chunks.at = offset + FRAME_HEADER_BYTES;
    out->chunks.end = offset + read_u32le(p);
    // The frame header has two counts: the 32-bit one at byte 12 is used unless it is 0, and then
    // the 16-bit one at byte 6.
    out->chunks.left = new_count != 0 ? new_count : old_count;
    return Status::ok;
}

// The next chunk in *chunk; false at the frame's end or for a chunk that
// does not lie in its frame (*status then cannot_read).
bool next_chunk(AsepriteSprite* sprite, ChunkCursor* cursor, Chunk* chunk, Status* status, Diagnosis* diagnosis) {
    *status = Status::ok;
    // *status is still ok here, which is how callers tell the end from a failure once their loop
    // is over.
    if (cursor->left == 0) return false;
    if (cursor->end - cursor->at < CHUNK_HEADER_BYTES) {
        *status = broken(diagnosis, cursor->at, "a chunk past the end of its frame");
        return false;
    }
    const unsigned char* p = bytes_at(sprite, cursor->at, CHUNK_HEADER_BYTES, status, diagnosis);
    if (p == nullptr) return false;
    std::uint32_t size = read_u32le(p);
    // The size includes the chunk's own six header bytes. A smaller one would make the subtraction
    // below wrap, and a size of 0 would leave the cursor where it is.
    if (size < CHUNK_HEADER_BYTES || size > cursor->end - cursor->at) {
        *status = broken(diagnosis, cursor->at, "a chunk's size does not fit its frame");
        return false;
    }
    chunk->type = static_cast<ChunkType>(read_u16le(p + 4));
    chunk->offset = cursor->at + CHUNK_HEADER_BYTES;
    chunk->size = size - CHUNK_HEADER_BYTES;
    // The cursor moves on before the chunk is used, so a caller can pass over a chunk with a plain
    // continue.
    cursor->at += size;
    --cursor->left;
    return true;
}

// Layers are appended in file order, and a cel names its layer by that position, so hidden layers
// must be kept too.
Status read_layer(const Reader& start, AsepriteSprite* sprite, std::uint64_t offset, Diagnosis* diagnosis) {
    Reader r = start;
    AsepriteLayer layer;
    layer.flags = r.u16();
    std::uint32_t type = r.u16();
    layer.level = r.u16();
    r.skip(4);
    layer.blend = r.u16();
    std::uint32_t opacity = r.u8();
    r.skip(3);
    r.string(layer.name);
    // The id that draw_tiles looks for among the tilesets. Layers of other types have no such
    // field, and reading one would shift what follows.
    if (type == 2) layer.tileset = r.u32();
    if ((sprite->header_flags & FLAG_LAYER_UUID) != 0) r.skip(16);
    // One check covers all the fields above, since reads past the end gave zeros.
    if (!r.ok) return broken(diagnosis, offset, "a layer chunk shorter than its fields");
    if (type > 2) return broken(diagnosis, offset, "a layer of an unknown type");
    layer.type = static_cast<AsepriteLayerType>(type);
    layer.background = (layer.flags & LAYER_BACKGROUND) != 0;
    layer.opacity = (sprite->header_flags & FLAG_LAYER_OPACITY) != 0 ? opacity : 255;

    // The parent is the latest group one level up, as the levels nest.
    const std::size_t count = sprite->layers.size();
    if (layer.level > 0) {
        // Goes back past layers of the same level or deeper. After levels 0, 1 and 2, a new layer
        // of level 1 passes the 2 and the 1 and stops at the 0, which must be a group exactly one
        // level up.
        std::size_t i = count;
        while (i > 0 && sprite->layers[i - 1].level >= layer.level) --i;
        if (i == 0 || sprite->layers[i - 1].level + 1 != layer.level ||
            sprite->layers[i - 1].type != AsepriteLayerType::group) {
            return broken(diagnosis, offset, "a layer's child level has no group above it");
        }
        layer.parent = static_cast<std::int32_t>(i - 1);
    }
    const bool groups_count = (sprite->header_flags & FLAG_GROUP_OPACITY) != 0;
    // A reference layer is the artist's tracing aid, never part of the art.
    layer.shown = (layer.flags & LAYER_VISIBLE) != 0 && (layer.flags & LAYER_REFERENCE) == 0;
    // A group's opacity counts only where groups have one of their own.
    const std::uint32_t own = layer.type == AsepriteLayerType::group && !groups_count ? 255 : layer.opacity;
    layer.total_opacity = own;
    if (layer.parent >= 0) {
        // The parent was read earlier and already has its own ancestors worked in, so one step is
        // enough: a layer of 128 in a group of 128 gets a total of 64, and a hidden group hides
        // all below it.
        const AsepriteLayer& parent = sprite->layers[static_cast<std::size_t>(layer.parent)];
        layer.shown = layer.shown && parent.shown;
        layer.total_opacity = mul255(own, parent.total_opacity);
    }
    // This comes after the parent is taken into account, so that a blend mode on a layer that is
    // not drawn does not stop the file.
    if (layer.shown) {
        const bool blends = layer.type != AsepriteLayerType::group || groups_count;
        if (blends && layer.blend != 0) {
            diagnose(diagnosis, Fact::aseprite_blend_mode, layer.blend);
            diagnosis_set_text(diagnosis, layer.blend < std::size(kBlendNames) ? kBlendNames[layer.blend] : "unknown");
            diagnosis_set_name(diagnosis, 0, layer.name, std::strlen(layer.name));
            return Status::cannot_read;
        }
    }
    Status status = sprite->layers.push(layer);
    if (status != Status::ok) diagnose(diagnosis, Fact::no_memory, 0);
    return status;
}

// Tags are checked against frame_count, so the file's header must have been read. Tags from
// several chunks add up in file order.
Status read_tags(const Reader& start, AsepriteSprite* sprite, std::uint64_t offset, Diagnosis* diagnosis) {
    Reader r = start;
    std::uint32_t count = r.u16();
    r.skip(8);
    for (std::uint32_t i = 0; i < count && r.ok; ++i) {
        AsepriteTag tag;
        tag.first = r.u16();
        tag.last = r.u16();
        std::uint32_t direction = r.u8();
        tag.repeat = r.u16();
        r.skip(10);
        r.string(tag.name);
        // Left before the checks below, which would otherwise judge the zeros of a failed read as
        // if they were a tag. The test after the loop reports the failure.
        if (!r.ok) break;
        // Both ends belong to the tag: in a sprite of 4 frames, 2 to 3 is accepted and 2 to 4
        // refused.
        if (tag.first > tag.last || tag.last >= sprite->frame_count) {
            return broken(diagnosis, offset, "a tag's frames are not frames of the sprite");
        }
        if (direction > 3) return broken(diagnosis, offset, "a tag of an unknown direction");
        tag.direction = static_cast<AsepriteDirection>(direction);
        Status status = sprite->tags.push(tag);
        if (status != Status::ok) {
            diagnose(diagnosis, Fact::no_memory, 0);
            return status;
        }
    }
    if (!r.ok) return broken(diagnosis, offset, "a tags chunk shorter than its tags");
    return Status::ok;
}

// Stretches 0 to 63 over 0 to 255, to the nearest whole number: 63 gives 255, and 32 gives (8160 +
// 31) / 63 = 130. Larger values count as 63.
std::uint32_t scale_64(std::uint32_t v) { return (std::min<std::uint32_t>(v, 63) * 255 + 31) / 63; }

// The colours come in packets, each with a number of entries to skip, a count and that many
// colours. index runs on across packets: skips of 2 and 3 with one colour each set entries 2 and
// 6.
Status read_old_palette(const Reader& start, AsepriteSprite* sprite, bool six_bits, std::uint64_t offset,
                        Diagnosis* diagnosis) {
    Reader r = start;
    std::uint32_t packets = r.u16();
    std::uint32_t index = 0;
    for (std::uint32_t i = 0; i < packets && r.ok; ++i) {
        index += r.u8();
        std::uint32_t colours = r.u8();
        // A byte cannot hold 256, so 0 stands for it.
        if (colours == 0) colours = 256;
        for (std::uint32_t c = 0; c < colours && r.ok; ++c, ++index) {
            std::uint32_t red = r.u8(), green = r.u8(), blue = r.u8();
            if (six_bits) {
                red = scale_64(red);
                green = scale_64(green);
                blue = scale_64(blue);
            }
            // Colours past entry 255 are still read, to keep in step with the packets, but
            // dropped. palette_size only grows here, so a short packet does not cut off entries
            // set earlier.
            if (index < 256) {
                sprite->palette[index] = 0xFF000000u | (red << 16) | (green << 8) | blue;
                sprite->palette_size = std::max(sprite->palette_size, index + 1);
            }
        }
    }
    if (!r.ok) return broken(diagnosis, offset, "a palette chunk shorter than its colours");
    return Status::ok;
}

// Sets the entries from first to last and leaves the others as earlier chunks or frames set them,
// while palette_size follows the size given here.
Status read_palette(const Reader& start, AsepriteSprite* sprite, std::uint64_t offset, Diagnosis* diagnosis) {
    Reader r = start;
    std::uint32_t size = r.u32();
    std::uint32_t first = r.u32();
    std::uint32_t last = r.u32();
    r.skip(8);
    if (!r.ok) return broken(diagnosis, offset, "a palette chunk shorter than its fields");
    if (first > last || last >= size) return broken(diagnosis, offset, "a palette's entries lie outside it");
    // The number of entries comes from the file and may be huge, so the loop also stops at the
    // first read past the chunk's end.
    for (std::uint64_t i = first; i <= last && r.ok; ++i) {
        std::uint32_t flags = r.u16();
        std::uint32_t red = r.u8(), green = r.u8(), blue = r.u8(), alpha = r.u8();
        // Where bit 0 is set, a 16-bit length and that many bytes follow the colour. They must be
        // stepped over to reach the next entry.
        if ((flags & 1) != 0) r.skip(r.u16());
        // Packed as 0xAARRGGBB, which cel_rgba hands on and blend_over takes apart. Unlike the old
        // chunks, this one gives each entry its own alpha.
        if (r.ok && i < 256) sprite->palette[i] = (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
    if (!r.ok) return broken(diagnosis, offset, "a palette chunk shorter than its colours");
    sprite->palette_size = std::min<std::uint32_t>(size, 256);
    return Status::ok;
}

// A chunk's bytes as a Reader.
Status chunk_reader(AsepriteSprite* sprite, const Chunk& chunk, Reader* out, Diagnosis* diagnosis) {
    Status status = Status::ok;
    const unsigned char* p = bytes_at(sprite, chunk.offset, chunk.size, &status, diagnosis);
    if (p == nullptr) return status;
    *out = Reader{p, chunk.size, 0, true};
    return Status::ok;
}

// The palette chunks of a frame, the new one winning over the old ones.
Status apply_palettes(AsepriteSprite* sprite, std::uint32_t frame, Diagnosis* diagnosis) {
    // Two passes, because an old palette may stand before the new one in the file: the first pass
    // only finds out whether there is a new one, and the second reads. The colours stay in the
    // sprite for the frames that follow.
    bool has_new = false;
    for (int pass = 0; pass < 2; ++pass) {
        FrameHeader header;
        Status status = read_frame_header(sprite, frame, &header, diagnosis);
        if (status != Status::ok) return status;
        Chunk chunk;
        while (next_chunk(sprite, &header.chunks, &chunk, &status, diagnosis)) {
            const bool is_new = chunk.type == ChunkType::palette;
            const bool is_old = chunk.type == ChunkType::old_palette || chunk.type == ChunkType::old_palette_64;
            if (pass == 0) {
                has_new = has_new || is_new;
                continue;
            }
            // Passes over chunks that are no palette, and over old ones where the frame has a new
            // one. Without a new one, old chunks of both kinds are applied in file order.
            if (!is_new && !(is_old && !has_new)) continue;
            Reader r{};
            status = chunk_reader(sprite, chunk, &r, diagnosis);
            if (status != Status::ok) return status;
            status = is_new ? read_palette(r, sprite, chunk.offset, diagnosis)
                            : read_old_palette(r, sprite, chunk.type == ChunkType::old_palette_64, chunk.offset,
                                               diagnosis);
            if (status != Status::ok) return status;
        }
        if (status != Status::ok) return status;
    }
    return Status::ok;
}

Status inflate_into(const unsigned char* in, std::size_t in_size, unsigned char* out, std::size_t expected,
                    std::uint64_t offset, Diagnosis* diagnosis);

// Notes only where the tiles lie. Inflating them waits for read_tiles, which needs all the
// tilesets to know their size together.
Status read_tileset(const Reader& start, AsepriteSprite* sprite, std::uint64_t offset, Diagnosis* diagnosis) {
    Reader r = start;
    AsepriteTileset set;
    set.id = r.u32();
    const std::uint32_t flags = r.u32();
    set.count = r.u32();
    set.tile_width = r.u16();
    set.tile_height = r.u16();
    r.skip(16);
    // The name is read only to get past it.
    char name[NAME_FIELD];
    r.string(name);
    // With bit 0 set, 8 bytes that are not needed here stand before the tiles.
    if ((flags & 1) != 0) r.skip(8);
    set.zero_is_empty = (flags & 4) != 0;
    set.in_file = (flags & 2) != 0;
    if (set.in_file) {
        const std::uint32_t size = r.u32();
        // Keeps the tiles inside the chunk, so that read_tiles can later ask for them by offset
        // and size alone.
        if (!r.has(size)) return broken(diagnosis, offset, "a tileset's tiles past the end of its chunk");
        // offset is where the chunk's data starts in the file: at 500, with 40 bytes read so far,
        // the tiles start at 540.
        set.data_offset = offset + r.at;
        set.data_size = size;
    }
    if (!r.ok) return broken(diagnosis, offset, "a tileset chunk shorter than its fields");
    Status status = sprite->tilesets.push(set);
    if (status != Status::ok) diagnose(diagnosis, Fact::no_memory, 0);
    return status;
}

// Every tileset's tiles, inflated, once their pixels together are known to
// lie within the limits.
Status read_tiles(AsepriteSprite* sprite, Diagnosis* diagnosis) {
    const std::uint64_t depth = bytes_per_pixel(sprite->mode);
    std::uint64_t pixels = 0;
    for (AsepriteTileset& set : sprite->tilesets) {
        if (!set.in_file) continue;
        const std::uint64_t own = std::uint64_t{set.tile_width} * set.tile_height * set.count;
        // The product of two 16-bit sizes and a 32-bit count fits 64 bits. It is tested alone
        // first, because adding a huge one to pixels could wrap round to a small sum.
        if (own > sprite->limits.pixels || pixels + own > sprite->limits.pixels) {
            diagnose(diagnosis, Fact::aseprite_cel_too_large, 0, set.tile_width,
                     static_cast<std::int64_t>(std::uint64_t{set.tile_height} * set.count),
                     static_cast<std::int64_t>(sprite->limits.pixels));
            return Status::too_large;
        }
        // All the tilesets share one buffer. With 4 bytes a pixel, sets of 100 and 50 pixels begin
        // at bytes 0 and 400.
        set.first_byte = static_cast<std::size_t>(pixels * depth);
        pixels += own;
    }
    Status status = buffer_obtain(static_cast<std::size_t>(pixels * depth), &sprite->tiles);
    if (status != Status::ok) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(pixels * depth));
        return status;
    }
    // A second walk, since the buffer could be obtained only once the first had added up all the
    // sets. The compressed bytes are borrowed again for each set and inflated before the next
    // request.
    for (const AsepriteTileset& set : sprite->tilesets) {
        if (!set.in_file) continue;
        const unsigned char* p = bytes_at(sprite, set.data_offset, set.data_size, &status, diagnosis);
        if (p == nullptr) return status;
        const std::size_t bytes = static_cast<std::size_t>(std::uint64_t{set.tile_width} * set.tile_height *
                                                           set.count * depth);
        status = inflate_into(p, set.data_size, sprite->tiles.bytes() + set.first_byte, bytes, set.data_offset,
                              diagnosis);
        if (status != Status::ok) return status;
    }
    return Status::ok;
}

// One cel of a frame, as its chunk gives it.
struct CelEntry {
    // The layer's place in sprite->layers, checked before the entry is kept.
    std::uint32_t layer = 0;
    // Moves the cel up or down among the layers for this frame alone.
    std::int32_t z = 0;
    // For a linked cel this lies in an earlier frame.
    std::uint64_t chunk_offset = 0;  // the chunk holding the image
    std::size_t chunk_size = 0;
};

// Sorts by layer plus z, and at equal sums by z. Layer 2 with z 0 and layer 1 with z 1 both come
// to 2, so layer 2 is drawn first and layer 1 ends up on top.
bool drawn_before(const CelEntry& a, const CelEntry& b) {
    const std::int64_t order_a = std::int64_t{a.layer} + a.z;
    const std::int64_t order_b = std::int64_t{b.layer} + b.z;
    if (order_a != order_b) return order_a < order_b;
    if (a.z != b.z) return a.z < b.z;
    return a.layer < b.layer;
}

// The chunk of frame's cel on layer, for a linked cel: false when there is
// none.
Status find_cel(AsepriteSprite* sprite, std::uint32_t frame, std::uint32_t layer, Chunk* found, bool* has,
                Diagnosis* diagnosis) {
    *has = false;
    // Stops at the first cel on that layer. It may itself be linked, which is left to the caller
    // to follow.
    FrameHeader header;
    Status status = read_frame_header(sprite, frame, &header, diagnosis);
    if (status != Status::ok) return status;
    Chunk chunk;
    while (next_chunk(sprite, &header.chunks, &chunk, &status, diagnosis)) {
        // A cel too short to hold its layer number cannot match and is passed over.
        if (chunk.type != ChunkType::cel || chunk.size < 2) continue;
        Status read = Status::ok;
        const unsigned char* p = bytes_at(sprite, chunk.offset, 2, &read, diagnosis);
        if (p == nullptr) return read;
        if (read_u16le(p) == layer) {
            *found = chunk;
            *has = true;
            return Status::ok;
        }
    }
    // Ok, with *has still false, where the frame has no such cel; otherwise the failure that ended
    // the walk.
    return status;
}

// The pixel of a cel as RGBA, 0xAARRGGBB, for a layer.
std::uint32_t cel_rgba(const AsepriteSprite& sprite, const unsigned char* p, bool background) {
    switch (sprite.mode) {
        case AsepriteMode::indexed:
            // On a background layer the transparent index is a colour like the others.
            if (!background && p[0] == sprite.transparent_index) return 0;
            return sprite.palette[p[0]];
        case AsepriteMode::grayscale:
            // The grey comes first and the alpha second. The multiplication copies the grey into
            // all three channels: 0x80 becomes 0x808080.
            return (std::uint32_t{p[1]} << 24) | (std::uint32_t{p[0]} * 0x010101u);
        case AsepriteMode::rgba:
            return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    return 0;
}

// Draws colour over a canvas pixel whose channels are not multiplied by its alpha. s is the alpha
// to use, with the opacities already worked in; the alpha inside colour is ignored.
void blend_over(unsigned char* under, std::uint32_t colour, std::uint32_t s) {
    if (s == 0) return;
    // How much of the pixel beneath still shows: its alpha times what s leaves open.
    const std::uint32_t k = mul255(under[3], 255 - s);
    if (k == 0) {
        // Nothing shows through (an opaque pixel, or none under it): the
        // formula below gives the colour itself, without its divisions.
        under[0] = static_cast<unsigned char>(colour >> 16);
        under[1] = static_cast<unsigned char>(colour >> 8);
        under[2] = static_cast<unsigned char>(colour);
        under[3] = static_cast<unsigned char>(s);
        return;
    }
    // White at s = 128 over opaque black has k = 127 and out = 255, so each channel becomes (255 *
    // 128 + 0 + 127) / 255 = 128. out is not 0 here, since s is not.
    const std::uint32_t out = s + k;
    const std::uint32_t src[3] = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
    for (int c = 0; c < 3; ++c) under[c] = static_cast<unsigned char>((src[c] * s + under[c] * k + out / 2) / out);
    under[3] = static_cast<unsigned char>(out);
}

// Inflates the zlib stream to exactly expected bytes at out: a stream that
// holds more or fewer is refused.
Status inflate_into(const unsigned char* in, std::size_t in_size, unsigned char* out, std::size_t expected,
                    std::uint64_t offset, Diagnosis* diagnosis) {
    // Zeroed so that zlib uses its own allocator.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        diagnose(diagnosis, Fact::no_memory, 0);
        return Status::no_memory;
    }
    // One byte more than declared, so that a stream holding more than its
    // image is told from one that fills it exactly.
    unsigned char extra = 0;
    stream.next_in = const_cast<unsigned char*>(in);
    stream.avail_in = static_cast<uInt>(in_size);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(expected);
    // Where no bytes are expected, this call is left out, and the one below finds out whether the
    // stream is really empty.
    int result = expected == 0 ? Z_OK : inflate(&stream, Z_FINISH);
    // The output is full but the stream's end has not been reached. The spare byte gives zlib room
    // to go on to the end and its checksum; if the byte gets written, the stream holds too much
    // and is treated as damaged.
    if (result != Z_STREAM_END && stream.avail_out == 0) {
        stream.next_out = &extra;
        stream.avail_out = 1;
        result = inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0) result = Z_DATA_ERROR;
    }
    const uLong produced = stream.total_out;
    inflateEnd(&stream);
    if (result == Z_MEM_ERROR) {
        diagnose(diagnosis, Fact::no_memory, 0);
        return Status::no_memory;
    }
    // Input that runs out before the stream's end lands here too, even if all the pixels are
    // there.
    if (result != Z_STREAM_END) {
        return broken(diagnosis, offset,
                      result == Z_DATA_ERROR && produced >= expected ? "an image holds more pixels than its size"
                      : result == Z_DATA_ERROR                       ? "an image's compressed data is damaged"
                                                                     : "an image's compressed data ends short");
    }
    // The stream ended properly but early, as with 90 bytes where 100 are due.
    if (produced != expected) return broken(diagnosis, offset, "an image holds fewer pixels than its size");
    return Status::ok;
}

// The buffer is reused where it is large enough, so it may be larger than expected. Callers must
// go by their own count and not by its size.
Status inflate_exact(const unsigned char* in, std::size_t in_size, std::size_t expected, Buffer* out,
                     std::uint64_t offset, Diagnosis* diagnosis) {
    if (out->size() < expected) {
        Status status = buffer_obtain(expected, out);
        if (status != Status::ok) {
            diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(expected));
            return status;
        }
    }
    return inflate_into(in, in_size, out->bytes(), expected, offset, diagnosis);
}

// What one cel draws with, for each of its pixels.
struct Drawing {
    AsepriteSprite* sprite;
    const AsepriteLayer* layer;
    // Used only to name the frame in a diagnosis.
    std::uint32_t frame;
    // The cel's opacity times the total opacity of its layer, from 0 to 255.
    std::uint32_t cel_alpha;
};

// The stored pixel in over the canvas's pixel out.
Status draw_pixel(const Drawing& d, const unsigned char* in, unsigned char* out, Diagnosis* diagnosis) {
    AsepriteSprite& sprite = *d.sprite;
    if (sprite.pixels == AsepritePixels::indices) {
        // Indices cannot be mixed, so a pixel is taken whole, left out or refused. This test
        // stands before the one for opacity, so that the empty pixels of a translucent cel do not
        // get it refused.
        if (!d.layer->background && in[0] == sprite.transparent_index) return Status::ok;
        if (d.cel_alpha == 0) return Status::ok;
        if (d.cel_alpha != 255) {
            diagnose(diagnosis, Fact::aseprite_translucent_index, d.frame, d.cel_alpha);
            diagnosis_set_name(diagnosis, 0, d.layer->name, std::strlen(d.layer->name));
            return Status::bad_depth;
        }
        out[0] = in[0];
        // By index, canvas and covered both have one byte a pixel, so the same offset serves both.
        // The mark is needed because a drawn pixel may hold the very index that fills the empty
        // canvas.
        sprite.covered.bytes()[static_cast<std::size_t>(out - sprite.canvas.bytes())] = 1;
        return Status::ok;
    }
    const std::uint32_t colour = cel_rgba(sprite, in, d.layer->background);
    blend_over(out, colour, mul255(colour >> 24, d.cel_alpha));
    return Status::ok;
}

// Draws the width x height image at (x0, y0), clipped to the canvas.
Status draw_image(const Drawing& d, const unsigned char* pixels, std::uint32_t width, std::uint32_t height,
                  std::int64_t x0, std::int64_t y0, Diagnosis* diagnosis) {
    AsepriteSprite& sprite = *d.sprite;
    const std::size_t depth = bytes_per_pixel(sprite.mode);
    const std::size_t out_depth = sprite.pixels == AsepritePixels::indices ? 1 : 4;
    // The bounds are in the image's own coordinates. An image 10 wide at x0 = -3 on a canvas 5
    // wide has left = 3 and right = min(10, 5 + 3) = 8, so its columns 3 to 7 land on 0 to 4.
    const std::int64_t left = std::max<std::int64_t>(0, -x0);
    const std::int64_t top = std::max<std::int64_t>(0, -y0);
    const std::int64_t right = std::min<std::int64_t>(width, std::int64_t{sprite.width} - x0);
    const std::int64_t bottom = std::min<std::int64_t>(height, std::int64_t{sprite.height} - y0);
    if (sprite.pixels == AsepritePixels::indices && (d.cel_alpha == 0 || d.cel_alpha == 255)) {
        // No pixel of such a cel is refused: it draws its indices as they
        // are, a row at a time, or nothing.
        if (d.cel_alpha == 0 || right <= left) return Status::ok;
        const auto transparent = static_cast<unsigned char>(sprite.transparent_index);
        const bool background = d.layer->background;
        for (std::int64_t y = top; y < bottom; ++y) {
            const unsigned char* in = pixels + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(left);
            const std::size_t at =
                static_cast<std::size_t>(y + y0) * sprite.width + static_cast<std::size_t>(left + x0);
            unsigned char* out = sprite.canvas.bytes() + at;
            unsigned char* covered = sprite.covered.bytes() + at;
            const auto count = static_cast<std::size_t>(right - left);
            // A background has no transparent index, so whole rows are copied and marked as drawn.
            if (background) {
                std::memcpy(out, in, count);
                std::memset(covered, 1, count);
                continue;
            }
            for (std::size_t x = 0; x < count; ++x) {
                // Written without a branch: an empty pixel puts back what is there, and covered
                // keeps the mark of a layer below.
                const bool drawn = in[x] != transparent;
                out[x] = drawn ? in[x] : out[x];
                covered[x] = static_cast<unsigned char>(covered[x] | static_cast<unsigned char>(drawn));
            }
        }
        return Status::ok;
    }
    // This must give the same result as the general loop at the end, so a change to how pixels are
    // drawn has to be made in both.
    if (sprite.pixels == AsepritePixels::rgba && sprite.mode == AsepriteMode::indexed && d.cel_alpha == 255) {
        // An indexed sprite by colour: each pixel's alpha is its palette
        // entry's, so the cel's opacity need not be multiplied in.
        if (right <= left) return Status::ok;
        const auto transparent = static_cast<unsigned char>(sprite.transparent_index);
        const bool background = d.layer->background;
        for (std::int64_t y = top; y < bottom; ++y) {
            const unsigned char* in = pixels + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(left);
            unsigned char* out = sprite.canvas.bytes() + (static_cast<std::size_t>(y + y0) * sprite.width +
                                                          static_cast<std::size_t>(left + x0)) * 4;
            const auto count = static_cast<std::size_t>(right - left);
            for (std::size_t x = 0; x < count; ++x) {
                // Left as it is, so that layers below show through.
                if (!background && in[x] == transparent) continue;
                const std::uint32_t colour = sprite.palette[in[x]];
                if ((colour >> 24) == 255) {
                    // Opaque: what blend_over gives, without the call.
                    out[4 * x] = static_cast<unsigned char>(colour >> 16);
                    out[4 * x + 1] = static_cast<unsigned char>(colour >> 8);
                    out[4 * x + 2] = static_cast<unsigned char>(colour);
                    out[4 * x + 3] = 255;
                    continue;
                }
                blend_over(out + 4 * x, colour, colour >> 24);
            }
        }
        return Status::ok;
    }
    // The general case: RGBA and grayscale sprites, an indexed sprite by colour at an opacity
    // other than 255, and a translucent cel by index, which draw_pixel refuses at its first pixel
    // that is not empty.
    for (std::int64_t y = top; y < bottom; ++y) {
        const unsigned char* in = pixels + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(left)) * depth;
        unsigned char* out = sprite.canvas.bytes() +
                             (static_cast<std::size_t>(y + y0) * sprite.width + static_cast<std::size_t>(left + x0)) *
                                 out_depth;
        for (std::int64_t x = left; x < right; ++x, in += depth, out += out_depth) {
            Status status = draw_pixel(d, in, out, diagnosis);
            if (status != Status::ok) return status;
        }
    }
    return Status::ok;
}

// A tilemap cel: each tile of its layer's tileset, turned and flipped as
// its bits say, clipped to the canvas.
Status draw_tiles(const Drawing& d, Reader r, std::uint64_t offset, std::uint32_t columns, std::uint32_t rows,
                  std::int64_t x0, std::int64_t y0, Diagnosis* diagnosis) {
    // r is a copy that stands just past the cel's size in tiles. What is left after the fields
    // below is the compressed list of tile values.
    AsepriteSprite& sprite = *d.sprite;
    const std::uint32_t bits = r.u16();
    const std::uint32_t id_mask = r.u32();
    const std::uint32_t x_flip = r.u32();
    const std::uint32_t y_flip = r.u32();
    const std::uint32_t turn = r.u32();
    r.skip(10);
    if (!r.ok) return broken(diagnosis, offset, "a tilemap cel shorter than its fields");
    if (bits != 8 && bits != 16 && bits != 32) return broken(diagnosis, offset, "tiles of neither 8, 16 nor 32 bits");
    const AsepriteTileset* found = nullptr;
    for (const AsepriteTileset& set : sprite.tilesets) {
        // The search goes on to the end, so of two tilesets with the same id the later one is
        // used.
        if (set.id == d.layer->tileset) found = &set;
    }
    if (d.layer->type != AsepriteLayerType::tilemap || found == nullptr) {
        return broken(diagnosis, offset, "a tilemap cel on a layer of no tileset");
    }
    if (!found->in_file) {
        diagnose(diagnosis, Fact::aseprite_tileset_elsewhere);
        diagnosis_set_name(diagnosis, 0, d.layer->name, std::strlen(d.layer->name));
        return Status::cannot_read;
    }
    const AsepriteTileset& set = *found;
    // Here the limit bounds the buffer for the tile values, which are inflated whole even where
    // the canvas shows few of them.
    const std::uint64_t tiles = std::uint64_t{columns} * rows;
    if (tiles > sprite.limits.pixels) {
        diagnose(diagnosis, Fact::aseprite_cel_too_large, d.frame, columns, rows,
                 static_cast<std::int64_t>(sprite.limits.pixels));
        return Status::too_large;
    }
    const std::size_t tile_bytes = bits / 8;
    // The values go into sprite.cel, while r may still point into the chunk buffer they are read
    // from.
    Status status = inflate_exact(r.bytes + r.at, r.size - r.at, static_cast<std::size_t>(tiles) * tile_bytes,
                                  &sprite.cel, offset, diagnosis);
    if (status != Status::ok) return status;
    const std::size_t depth = bytes_per_pixel(sprite.mode);
    const std::size_t out_depth = sprite.pixels == AsepritePixels::indices ? 1 : 4;
    const std::uint32_t w = set.tile_width;
    const std::uint32_t h = set.tile_height;
    for (std::uint32_t row = 0; row < rows; ++row) {
        for (std::uint32_t column = 0; column < columns; ++column) {
            const unsigned char* t = sprite.cel.bytes() + (std::size_t{row} * columns + column) * tile_bytes;
            const std::uint32_t value = bits == 8 ? t[0] : bits == 16 ? read_u16le(t) : read_u32le(t);
            // The cel brings its own masks for the number and the flips. With a mask of
            // 0x1FFFFFFF, the value 0x20000005 is tile 5, and its bit 29 is left for one of the
            // other masks.
            const std::uint32_t id = value & id_mask;
            if (id == 0 && set.zero_is_empty) continue;
            // Tested before the address of the image is worked out, since id chooses the place in
            // sprite.tiles.
            if (id >= set.count) return broken(diagnosis, offset, "a tile of no tile of its tileset");
            const bool turned = (value & turn) != 0;
            // A turned tile swaps rows and columns, which would reach outside the tile if its
            // sides differed.
            if (turned && w != h) return broken(diagnosis, offset, "a tile turned a quarter that is not square");
            const unsigned char* image = sprite.tiles.bytes() + set.first_byte + std::size_t{id} * w * h * depth;
            const std::int64_t tile_x = x0 + std::int64_t{column} * w;
            const std::int64_t tile_y = y0 + std::int64_t{row} * h;
            for (std::uint32_t y = 0; y < h; ++y) {
                const std::int64_t cy = tile_y + y;
                // Clipped a pixel at a time, in signed 64 bits, since a tile may begin left of the
                // canvas or above it.
                if (cy < 0 || cy >= std::int64_t{sprite.height}) continue;
                for (std::uint32_t x = 0; x < w; ++x) {
                    const std::int64_t cx = tile_x + x;
                    if (cx < 0 || cx >= std::int64_t{sprite.width}) continue;
                    // Undone in the reverse order of the doing: the turn
                    // first, then the flips.
                    std::uint32_t sx = (value & x_flip) != 0 ? w - 1 - x : x;
                    std::uint32_t sy = (value & y_flip) != 0 ? h - 1 - y : y;
                    // With w = 4 and no flips, canvas pixel (0, 0) takes stored pixel (0, 3), and
                    // (3, 0) takes (0, 0): a quarter turn clockwise.
                    if (turned) {
                        const std::uint32_t turned_x = sy;
                        sy = w - 1 - sx;
                        sx = turned_x;
                    }
                    unsigned char* out = sprite.canvas.bytes() +
                                         (static_cast<std::size_t>(cy) * sprite.width + static_cast<std::size_t>(cx)) *
                                             out_depth;
                    status = draw_pixel(d, image + (std::size_t{sy} * w + sx) * depth, out, diagnosis);
                    if (status != Status::ok) return status;
                }
            }
        }
    }
    return Status::ok;
}

// For a linked cel the chunk belongs to an earlier frame, so position, opacity and size come from
// there, while the layer comes from the entry.
Status draw_cel(AsepriteSprite* sprite, std::uint32_t frame, const CelEntry& entry, Diagnosis* diagnosis) {
    const AsepriteLayer& layer = sprite->layers[entry.layer];
    Status status = Status::ok;
    const unsigned char* p = bytes_at(sprite, entry.chunk_offset, entry.chunk_size, &status, diagnosis);
    if (p == nullptr) return status;
    Reader r{p, entry.chunk_size, 0, true};
    r.skip(2);
    const std::int32_t x0 = r.s16();
    const std::int32_t y0 = r.s16();
    const std::uint32_t opacity = r.u8();
    const std::uint32_t type = r.u16();
    // The z among these bytes was already read by aseprite_next_frame, which needs it for the
    // sorting.
    r.skip(7);
    const std::uint32_t width = r.u16();
    const std::uint32_t height = r.u16();
    if (!r.ok) return broken(diagnosis, entry.chunk_offset, "a cel chunk shorter than its fields");
    const Drawing drawing{sprite, &layer, frame, mul255(opacity, layer.total_opacity)};
    if (type == static_cast<std::uint32_t>(CelType::tilemap)) {
        // In a tilemap, width and height count tiles, so this branch comes before the checks that
        // take them for pixels.
        return draw_tiles(drawing, r, entry.chunk_offset, width, height, x0, y0, diagnosis);
    }
    if (type != static_cast<std::uint32_t>(CelType::raw) && type != static_cast<std::uint32_t>(CelType::compressed)) {
        return broken(diagnosis, entry.chunk_offset, "a cel of an unknown type");
    }
    const std::uint64_t cel_pixels = std::uint64_t{width} * height;
    // Checked before a buffer is asked for. The whole image counts, as a cel may be larger than
    // the canvas and is clipped only when drawn.
    if (cel_pixels > sprite->limits.pixels) {
        diagnose(diagnosis, Fact::aseprite_cel_too_large, frame, width, height,
                 static_cast<std::int64_t>(sprite->limits.pixels));
        return Status::too_large;
    }
    const std::size_t cel_bytes = static_cast<std::size_t>(cel_pixels * bytes_per_pixel(sprite->mode));
    const unsigned char* pixels = nullptr;
    if (type == static_cast<std::uint32_t>(CelType::raw)) {
        if (!r.has(cel_bytes)) return broken(diagnosis, entry.chunk_offset, "a raw cel shorter than its pixels");
        // A raw cel is drawn straight from the borrowed chunk. That works because draw_image asks
        // for no other bytes of the file.
        pixels = p + r.at;
    } else {
        // Inflated into a buffer apart from the one p may point into, so that input and output do
        // not overlap.
        status = inflate_exact(p + r.at, entry.chunk_size - r.at, cel_bytes, &sprite->cel, entry.chunk_offset,
                               diagnosis);
        if (status != Status::ok) return status;
        pixels = sprite->cel.bytes();
    }
    return draw_image(drawing, pixels, width, height, x0, y0, diagnosis);
}

}  // namespace

// The magic number lies in bytes 4 and 5, so fewer than 6 bytes cannot decide.
bool aseprite_recognise(const unsigned char* first, std::size_t count) {
    return count >= 6 && read_u16le(first + 4) == FILE_MAGIC;
}

// Leaves the sprite ready to draw frame 0, with its buffers obtained and nothing drawn. The source
// is kept and read again for the frames, so it must stay readable until the last one.
Status aseprite_open(const PictureSource& source, const Limits& limits, AsepritePixels pixels,
                     AsepriteSprite* sprite, Diagnosis* diagnosis) {
    *sprite = AsepriteSprite{};
    sprite->source = source;
    sprite->limits = limits;
    sprite->pixels = pixels;
    Status status = Status::ok;
    if (source.size < HEADER_BYTES) return broken(diagnosis, source.size, "the file is shorter than its header");
    const unsigned char* h = bytes_at(sprite, 0, HEADER_BYTES, &status, diagnosis);
    if (h == nullptr) return status;
    if (read_u16le(h + 4) != FILE_MAGIC) return broken(diagnosis, 4, "no Aseprite magic number");
    sprite->frame_count = read_u16le(h + 6);
    sprite->width = read_u16le(h + 8);
    sprite->height = read_u16le(h + 10);
    const std::uint32_t depth = read_u16le(h + 12);
    sprite->header_flags = read_u32le(h + 14);
    sprite->speed = read_u16le(h + 18);
    sprite->transparent_index = h[28];
    // What the canvas holds where nothing is drawn. A caller may change it after opening, since
    // stored pixels are compared with transparent_index and not with this.
    sprite->empty_index = h[28];
    if (depth == 8) {
        sprite->mode = AsepriteMode::indexed;
    } else if (depth == 16) {
        sprite->mode = AsepriteMode::grayscale;
    } else if (depth == 32) {
        sprite->mode = AsepriteMode::rgba;
    } else {
        return broken(diagnosis, 12, "a colour depth other than 8, 16 or 32 bits");
    }
    if (sprite->frame_count == 0) return broken(diagnosis, 6, "a sprite of no frames");
    if (sprite->width == 0 || sprite->height == 0) return broken(diagnosis, 8, "a sprite of no pixels");
    if (pixels == AsepritePixels::indices && sprite->mode != AsepriteMode::indexed) {
        diagnose(diagnosis, Fact::aseprite_no_indices);
        diagnosis_set_text(diagnosis, sprite->mode == AsepriteMode::rgba ? "RGBA" : "grayscale");
        return Status::bad_depth;
    }
    if (std::int64_t{sprite->width} > limits.side || std::int64_t{sprite->height} > limits.side) {
        diagnose(diagnosis, Fact::side_over_limit, sprite->width, sprite->height, limits.side);
        return Status::too_large;
    }
    // Three 16-bit numbers multiply to less than 2 to the power of 48, so neither product can
    // overflow.
    const std::uint64_t frame_pixels = std::uint64_t{sprite->width} * sprite->height;
    const std::uint64_t all_pixels = frame_pixels * sprite->frame_count;
    // The limit is for all the frames together, though only one is held at a time: 100 frames of
    // 1000 x 1000 count as 100 million pixels.
    if (all_pixels > limits.pixels) {
        diagnose(diagnosis, Fact::aseprite_frames_over_budget, sprite->frame_count, sprite->width, sprite->height,
                 static_cast<std::int64_t>(all_pixels));
        diagnosis_set_value(diagnosis, 4, static_cast<std::int64_t>(limits.pixels));
        return Status::too_large;
    }
    // All 256 entries are filled, so that a stored byte with no palette entry draws as opaque
    // black.
    for (std::uint32_t i = 0; i < 256; ++i) sprite->palette[i] = 0xFF000000u;

    // Every frame's header, each inside the file.
    std::uint64_t offset = HEADER_BYTES;
    for (std::uint32_t frame = 0; frame < sprite->frame_count; ++frame) {
        // offset stays within the file, since each frame's size is checked before it is added, so
        // the subtraction cannot wrap.
        if (source.size - offset < FRAME_HEADER_BYTES) return broken(diagnosis, offset, "a frame past the end of the file");
        const unsigned char* f = bytes_at(sprite, offset, FRAME_HEADER_BYTES, &status, diagnosis);
        if (f == nullptr) return status;
        const std::uint32_t bytes = read_u32le(f);
        if (read_u16le(f + 4) != FRAME_MAGIC) return broken(diagnosis, offset + 4, "a frame without its magic number");
        // A frame's size includes its 16-byte header. This check is what lets the walk over its
        // chunks take the frame's end as lying in the file.
        if (bytes < FRAME_HEADER_BYTES || bytes > source.size - offset) {
            return broken(diagnosis, offset, "a frame's size does not fit the file");
        }
        status = sprite->frame_offsets.push(offset);
        if (status != Status::ok) {
            diagnose(diagnosis, Fact::no_memory, 0);
            return status;
        }
        offset += bytes;
    }

    // The layers and tags, wherever they lie.
    for (std::uint32_t frame = 0; frame < sprite->frame_count; ++frame) {
        // This walk uses the frame offsets checked above and is over before a cel is drawn, so a
        // layer or tileset is known wherever its chunk stands.
        FrameHeader header;
        status = read_frame_header(sprite, frame, &header, diagnosis);
        if (status != Status::ok) return status;
        Chunk chunk;
        while (next_chunk(sprite, &header.chunks, &chunk, &status, diagnosis)) {
            if (chunk.type != ChunkType::layer && chunk.type != ChunkType::tags && chunk.type != ChunkType::tileset) {
                continue;
            }
            Reader r{};
            status = chunk_reader(sprite, chunk, &r, diagnosis);
            if (status != Status::ok) return status;
            status = chunk.type == ChunkType::layer  ? read_layer(r, sprite, chunk.offset, diagnosis)
                     : chunk.type == ChunkType::tags ? read_tags(r, sprite, chunk.offset, diagnosis)
                                                     : read_tileset(r, sprite, chunk.offset, diagnosis);
            if (status != Status::ok) return status;
        }
        // The loop also ends when a chunk is broken or cannot be read.
        if (status != Status::ok) return status;
    }

    // Placed after the walk, when the last tileset has been found.
    status = read_tiles(sprite, diagnosis);
    if (status != Status::ok) return status;

    const std::size_t canvas_bytes = static_cast<std::size_t>(frame_pixels * (pixels == AsepritePixels::indices ? 1 : 4));
    status = buffer_obtain(canvas_bytes, &sprite->canvas);
    // Only drawing by index needs the marks. canvas_bytes is then one byte a pixel, so it serves
    // both buffers.
    if (status == Status::ok && pixels == AsepritePixels::indices) status = buffer_obtain(canvas_bytes, &sprite->covered);
    if (status != Status::ok) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(canvas_bytes));
    return status;
}

Status aseprite_next_frame(AsepriteSprite* sprite, AsepriteFrame* frame, Diagnosis* diagnosis) {
    const std::uint32_t index = sprite->next_frame;
    // Asking for more frames than there are is an error, so the caller must count them.
    if (index >= sprite->frame_count) return broken(diagnosis, sprite->source.size, "no frame past the last");
    // Palettes come before the drawing, as the cels of this frame already use its colours.
    Status status = apply_palettes(sprite, index, diagnosis);
    if (status != Status::ok) return status;

    // The frame's cels, each with the chunk of its image.
    GrowingArray<CelEntry> cels;
    FrameHeader header;
    status = read_frame_header(sprite, index, &header, diagnosis);
    if (status != Status::ok) return status;
    Chunk chunk;
    while (next_chunk(sprite, &header.chunks, &chunk, &status, diagnosis)) {
        if (chunk.type != ChunkType::cel) continue;
        // Covers the type, the z and the linked frame's number read below; draw_cel checks the
        // rest.
        if (chunk.size < CEL_HEADER_BYTES + 2) {
            return broken(diagnosis, chunk.offset, "a cel chunk shorter than its fields");
        }
        Status read = Status::ok;
        const unsigned char* p = bytes_at(sprite, chunk.offset, CEL_HEADER_BYTES + 2, &read, diagnosis);
        if (p == nullptr) return read;
        CelEntry entry;
        entry.layer = read_u16le(p);
        entry.z = static_cast<std::int16_t>(static_cast<std::uint16_t>(read_u16le(p + 9)));
        entry.chunk_offset = chunk.offset;
        entry.chunk_size = chunk.size;
        // Checked before the layer is looked up, here and later in draw_cel.
        if (entry.layer >= sprite->layers.size()) return broken(diagnosis, chunk.offset, "a cel of no layer");
        const AsepriteLayer& layer = sprite->layers[entry.layer];
        // Dropped before links are followed, so that a bad link on a hidden layer does not stop
        // the frame.
        if (!layer.shown || layer.type == AsepriteLayerType::group) continue;
        if (read_u16le(p + 7) == static_cast<std::uint32_t>(CelType::linked)) {
            // Linked cels point back to an earlier frame, so the chain ends.
            std::uint32_t target = read_u16le(p + CEL_HEADER_BYTES);
            std::uint32_t from = index;
            bool has = false;
            for (;;) {
                // The target must fall at each step: frame 5 may link to 3 and 3 to 1, where the
                // image lies, but a link from 3 back to 5 or to itself is refused.
                if (target >= from) return broken(diagnosis, chunk.offset, "a linked cel links to no earlier frame");
                Chunk linked;
                status = find_cel(sprite, target, entry.layer, &linked, &has, diagnosis);
                if (status != Status::ok) return status;
                if (!has) return broken(diagnosis, chunk.offset, "a linked cel's frame has no cel on its layer");
                if (linked.size < CEL_HEADER_BYTES + 2) {
                    return broken(diagnosis, linked.offset, "a cel chunk shorter than its fields");
                }
                // find_cel has asked for other bytes by now, so p may be overwritten; the linked
                // chunk is read through its own pointer.
                const unsigned char* q = bytes_at(sprite, linked.offset, CEL_HEADER_BYTES + 2, &read, diagnosis);
                if (q == nullptr) return read;
                entry.chunk_offset = linked.offset;
                entry.chunk_size = linked.size;
                if (read_u16le(q + 7) != static_cast<std::uint32_t>(CelType::linked)) break;
                from = target;
                target = read_u16le(q + CEL_HEADER_BYTES);
            }
        }
        // The layer and z are those of this frame's cel, even where the chunk is a linked one.
        status = cels.push(entry);
        if (status != Status::ok) {
            diagnose(diagnosis, Fact::no_memory, 0);
            return status;
        }
    }
    if (status != Status::ok) return status;
    // Cels are drawn from the bottom up, and the file's order need not be that, so all are
    // gathered before the first is drawn.
    std::sort(cels.begin(), cels.end(), drawn_before);

    const bool by_index = sprite->pixels == AsepritePixels::indices;
    if (by_index) {
        // The canvas still holds the frame before, and the marks belong to it too, so both are
        // reset.
        std::memset(sprite->canvas.bytes(), sprite->empty_index, sprite->canvas.size());
        std::memset(sprite->covered.bytes(), 0, sprite->covered.size());
    } else {
        std::memset(sprite->canvas.bytes(), 0, sprite->canvas.size());
    }
    for (const CelEntry& entry : cels) {
        status = draw_cel(sprite, index, entry, diagnosis);
        if (status != Status::ok) return status;
    }
    frame->transparent_pixels = 0;
    frame->first_transparent = 0;
    if (by_index) {
        const unsigned char* covered = sprite->covered.bytes();
        const std::size_t size = sprite->covered.size();
        // A zero marks a pixel that no cel drew. Marks of 1 1 0 1 0 give a first transparent pixel
        // of 2 and a count of 2; a fully drawn frame leaves both at 0.
        const void* first = size != 0 ? std::memchr(covered, 0, size) : nullptr;
        if (first != nullptr) {
            frame->first_transparent = static_cast<std::size_t>(static_cast<const unsigned char*>(first) - covered);
            std::uint64_t count = 0;
            for (std::size_t i = frame->first_transparent; i < size; ++i) count += covered[i] == 0 ? 1 : 0;
            frame->transparent_pixels = count;
        }
    }
    frame->index = index;
    // A frame that gives no duration of its own takes the speed from the file's header.
    frame->duration_ms = header.duration != 0 ? header.duration : sprite->speed;
    // Points into the sprite's own canvas, which the next call overwrites, so the caller must use
    // or copy the rows before then.
    frame->pixels = sprite->canvas.bytes();
    frame->stride = std::size_t{sprite->width} * (by_index ? 1 : 4);
    // Moved on last, so a frame that failed is not counted as delivered.
    ++sprite->next_frame;
    return Status::ok;
}
