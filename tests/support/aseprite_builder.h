// Aseprite files written byte by byte from the format's published
// description, for the tests of the reader and of the conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace aseprite_builder {

using Bytes = std::vector<unsigned char>;

struct Layer {
    std::string name;
    std::uint32_t flags = 1;  // visible
    std::uint32_t type = 0;
    std::uint32_t level = 0;
    std::uint32_t blend = 0;
    std::uint32_t opacity = 255;
};

struct Cel {
    std::uint32_t layer = 0;
    std::int32_t x = 0, y = 0;
    std::uint32_t opacity = 255;
    std::int32_t z = 0;
    std::uint32_t type = 2;  // compressed
    std::uint32_t width = 0, height = 0;
    Bytes pixels;            // as stored before compression
    std::uint32_t link = 0;  // the frame of a linked cel
    Bytes stream;            // the compressed data, when not deflated(pixels)
};

struct Sprite {
    std::uint32_t width = 2, height = 2, depth = 32;
    std::uint32_t flags = 1;
    std::uint32_t speed = 100;
    std::uint32_t transparent = 0;
    std::vector<std::vector<Bytes>> frames;  // each frame's chunks
    std::vector<std::uint32_t> durations;
};

struct Tag {
    std::uint32_t first = 0, last = 0;
    std::uint32_t direction = 0;  // 0 forward, 1 reverse, 2 ping-pong, 3 ping-pong reverse
    std::uint32_t repeat = 0;
    std::string name;
};

// An indexed sprite of one layer (not the background) whose every frame is
// one cel over the whole canvas: frames[f] holds width x height indices,
// the palette 0xAARRGGBB entries.
struct IndexedAnimation {
    std::uint32_t width = 0, height = 0;
    std::uint32_t transparent = 0;
    std::vector<std::uint32_t> palette;
    std::vector<Bytes> frames;
    std::vector<std::uint32_t> durations;
    std::vector<Tag> tags;
};

void put16(Bytes* b, std::uint32_t v);
void put32(Bytes* b, std::uint32_t v);
void put_string(Bytes* b, const std::string& s);
void zeros(Bytes* b, std::size_t n);
Bytes deflated(const Bytes& raw);
Bytes chunk(std::uint32_t type, const Bytes& data);
Bytes layer_chunk(const Layer& l, bool uuid = false);
Bytes cel_chunk(const Cel& c);
Bytes palette_chunk(std::uint32_t size, std::uint32_t first, const std::vector<std::uint32_t>& colours);
Bytes build(const Sprite& s);
Bytes tags_chunk(const std::vector<Tag>& tags);
Bytes build(const IndexedAnimation& a);

}  // namespace aseprite_builder
