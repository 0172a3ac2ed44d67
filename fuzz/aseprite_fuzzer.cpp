// libFuzzer entry: arbitrary bytes as an Aseprite file, read frame by frame
// by indices and by colours. Every refusal must come with its fact.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "input/aseprite_reader.h"

namespace {

// A few bytes of zlib may rightly inflate to millions of pixels; reading
// that is slow, not wrong, so the fuzzer holds the pixels to 256 K (the
// unit tests cover the limits themselves).
Limits fuzz_limits() {
    Limits limits;
    limits.pixels = std::uint64_t{1} << 18;
    return limits;
}

const char* read_every_frame(const std::uint8_t* data, std::size_t size, AsepritePixels pixels) {
    AsepriteSprite sprite;
    Diagnosis diagnosis;
    Status status = aseprite_open(memory_source({data, size}), fuzz_limits(), pixels, &sprite, &diagnosis);
    if (status != Status::ok) return diagnosis.fact == Fact::none ? "a refused file without its fact" : nullptr;
    for (std::uint32_t i = 0; i < sprite.frame_count; ++i) {
        AsepriteFrame frame;
        status = aseprite_next_frame(&sprite, &frame, &diagnosis);
        if (status != Status::ok) return diagnosis.fact == Fact::none ? "a refused frame without its fact" : nullptr;
        if (frame.index != i || frame.pixels == nullptr) return "a frame out of its place";
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (AsepritePixels pixels : {AsepritePixels::indices, AsepritePixels::rgba}) {
        if (const char* broken = read_every_frame(data, size, pixels)) {
            std::fprintf(stderr, "broken promise: %s\n", broken);
            std::abort();
        }
    }
    return 0;
}
