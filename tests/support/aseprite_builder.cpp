/*
 * Builds Aseprite files in memory from the inside out: chunk functions fill a data block, chunk()
 * puts size and type before it, and build(Sprite) joins the finished chunks into frames behind a
 * file header. build(IndexedAnimation) makes its chunks itself and goes through the same path.
 * Values are written as given, without checks that they agree, so a test can also describe a file
 * that contradicts itself.
 */
#include "support/aseprite_builder.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace aseprite_builder {

// Low byte first; bits above the sixteenth are dropped, so 0x12345 is stored as 45 23.
void put16(Bytes* b, std::uint32_t v) {
    b->push_back(static_cast<unsigned char>(v));
    b->push_back(static_cast<unsigned char>(v >> 8));
}
void put32(Bytes* b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void put_string(Bytes* b, const std::string& s) {
    put16(b, static_cast<std::uint32_t>(s.size()));
    b->insert(b->end(), s.begin(), s.end());
}
void zeros(Bytes* b, std::size_t n) { b->insert(b->end(), n, 0); }

Bytes deflated(const Bytes& raw) {
    // compressBound gives the worst-case length; compress then sets size to the real one, and the
    // buffer is cut to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    out.resize(size);
    return out;
}



Bytes chunk(std::uint32_t type, const Bytes& data) {
    Bytes b;
    // The size counts the chunk's own head, 4 bytes of size and 2 of type: 10 bytes of data give
    // 16.
    put32(&b, static_cast<std::uint32_t>(data.size() + 6));
    put16(&b, type);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes layer_chunk(const Layer& l, bool uuid) {
    Bytes d;
    put16(&d, l.flags);
    put16(&d, l.type);
    put16(&d, l.level);
    put16(&d, 0);
    put16(&d, 0);
    put16(&d, l.blend);
    d.push_back(static_cast<unsigned char>(l.opacity));
    zeros(&d, 3);
    put_string(&d, l.name);
    if (l.type == 2) put32(&d, 0);
    // Nothing here marks the file as having these 16 bytes; Sprite::flags is written as the caller
    // set it.
    if (uuid) d.insert(d.end(), 16, 0xAB);
    return chunk(0x2004, d);
}

Bytes cel_chunk(const Cel& c) {
    Bytes d;
    put16(&d, c.layer);
    // Negative positions are kept as 16-bit two's complement: -1 becomes 0xFFFF.
    put16(&d, static_cast<std::uint32_t>(c.x) & 0xFFFF);
    put16(&d, static_cast<std::uint32_t>(c.y) & 0xFFFF);
    d.push_back(static_cast<unsigned char>(c.opacity));
    put16(&d, c.type);
    put16(&d, static_cast<std::uint32_t>(c.z) & 0xFFFF);
    zeros(&d, 5);
    // A linked cel stores only a frame number, so its width, height and pixels are ignored.
    if (c.type == 1) {
        put16(&d, c.link);
    } else {
        put16(&d, c.width);
        put16(&d, c.height);
        // Type 0 stores the pixels raw and ignores stream. Otherwise a stream that is not empty
        // replaces the compressed pixels, which lets a test supply damaged data.
        const Bytes data = c.type == 0 ? c.pixels : (c.stream.empty() ? deflated(c.pixels) : c.stream);
        d.insert(d.end(), data.begin(), data.end());
    }
    return chunk(0x2005, d);
}

// A palette chunk of entries first.. with the colours 0xAARRGGBB.
Bytes palette_chunk(std::uint32_t size, std::uint32_t first, const std::vector<std::uint32_t>& colours) {
    Bytes d;
    put32(&d, size);
    put32(&d, first);
    // The last index is inclusive: 4 colours from entry 0 give 3.
    put32(&d, first + static_cast<std::uint32_t>(colours.size()) - 1);
    zeros(&d, 8);
    for (std::uint32_t c : colours) {
        put16(&d, 0);
        // Stored as red, green, blue, alpha: 0x80102030 becomes 10 20 30 80.
        d.push_back(static_cast<unsigned char>(c >> 16));
        d.push_back(static_cast<unsigned char>(c >> 8));
        d.push_back(static_cast<unsigned char>(c));
        d.push_back(static_cast<unsigned char>(c >> 24));
    }
    return chunk(0x2019, d);
}


Bytes build(const Sprite& s) {
    Bytes body;
    for (std::size_t f = 0; f < s.frames.size(); ++f) {
        Bytes frame;
        // The frame size includes its 16-byte header, so it starts there and not at 0.
        std::size_t size = 16;
        for (const Bytes& c : s.frames[f]) size += c.size();
        put32(&frame, static_cast<std::uint32_t>(size));
        put16(&frame, 0xF1FA);
        put16(&frame, static_cast<std::uint32_t>(s.frames[f].size()));
        // Frames beyond the end of durations get 0.
        put16(&frame, f < s.durations.size() ? s.durations[f] : 0);
        zeros(&frame, 2);
        put32(&frame, 0);
        for (const Bytes& c : s.frames[f]) frame.insert(frame.end(), c.begin(), c.end());
        body.insert(body.end(), frame.begin(), frame.end());
    }
    Bytes file;
    put32(&file, static_cast<std::uint32_t>(128 + body.size()));
    put16(&file, 0xA5E0);
    put16(&file, static_cast<std::uint32_t>(s.frames.size()));
    put16(&file, s.width);
    put16(&file, s.height);
    put16(&file, s.depth);
    put32(&file, s.flags);
    put16(&file, s.speed);
    zeros(&file, 8);
    file.push_back(static_cast<unsigned char>(s.transparent));
    zeros(&file, 3);
    put16(&file, 256);
    // The fields so far take 34 bytes; the padding brings the header to the 128 that the file size
    // above counts on.
    zeros(&file, 128 - file.size());
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes tags_chunk(const std::vector<Tag>& tags) {
    Bytes d;
    put16(&d, static_cast<std::uint32_t>(tags.size()));
    zeros(&d, 8);
    for (const Tag& t : tags) {
        put16(&d, t.first);
        put16(&d, t.last);
        d.push_back(static_cast<unsigned char>(t.direction));
        put16(&d, t.repeat);
        zeros(&d, 10);
        put_string(&d, t.name);
    }
    return chunk(0x2018, d);
}

Bytes build(const IndexedAnimation& a) {
    Sprite s;
    s.width = a.width;
    s.height = a.height;
    s.depth = 8;
    s.transparent = a.transparent;
    s.durations = a.durations;
    for (std::size_t f = 0; f < a.frames.size(); ++f) {
        std::vector<Bytes> chunks;
        // Layer, palette and tags go into the first frame only. The layer comes before the cels,
        // which refer to it by index 0, the default of Cel::layer.
        if (f == 0) {
            chunks.push_back(layer_chunk(Layer{"art", 1, 0, 0, 0, 255}));
            chunks.push_back(palette_chunk(static_cast<std::uint32_t>(a.palette.size()), 0, a.palette));
            if (!a.tags.empty()) chunks.push_back(tags_chunk(a.tags));
        }
        Cel cel;
        cel.width = a.width;
        cel.height = a.height;
        cel.pixels = a.frames[f];
        chunks.push_back(cel_chunk(cel));
        s.frames.push_back(chunks);
    }
    return build(s);
}

}  // namespace aseprite_builder
