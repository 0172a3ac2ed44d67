// The GIF reader on arbitrary bytes, by index and by colour: every failure
// must say its facts, and every frame handed over must come in order with
// the screen's pixels, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "input/gif_reader.h"

namespace {

struct Seen {
    std::uint32_t frames;
    std::uint64_t checksum;  // reads every pixel, so that the sanitizers see each
};

Status take_frame(void* context, const GifAnimation& animation, const GifFrame& frame) {
    Seen* seen = static_cast<Seen*>(context);
    if (frame.number != seen->frames || frame.number >= animation.frame_count) std::abort();
    const std::size_t bytes = std::size_t{animation.width} * animation.height * (frame.palette != nullptr ? 1 : 4);
    for (std::size_t i = 0; i < bytes; ++i) seen->checksum += frame.pixels[i];
    ++seen->frames;
    return Status::ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PictureSource source = memory_source(std::span<const unsigned char>(data, size));
    // A small budget, so that a few bytes cannot ask for a screen of a gigabyte.
    constexpr std::uint64_t kPixels = std::uint64_t{1} << 22;
    for (const RowPixels kind : {RowPixels::indices, RowPixels::rgba}) {
        Seen seen{0, 0};
        Diagnosis diagnosis;
        const GifFrameSink sink{&seen, take_frame};
        if (gif_read_frames(source, kPixels, kind, sink, &diagnosis) != Status::ok) {
            if (diagnosis.fact == Fact::none) std::abort();  // a failure without its facts
        } else if (seen.frames == 0) {
            std::abort();  // a GIF read without a frame
        }
    }
    return 0;
}
