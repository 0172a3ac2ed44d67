// grix-view's decoders on arbitrary bytes. The first byte picks the kind the
// name would give, the second the -w width; a picture that decodes is drawn
// and turned into a BMP and a PNG too. Every failure must say its facts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "view/bmp_export.h"
#include "view/decode_picture.h"
#include "view/png_export.h"
#include "view/terminal_drawing.h"

namespace {

bool discard(void*, const char*, std::size_t) { return true; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const InputKind kind = static_cast<InputKind>(data[0] % 5);
    const std::int64_t width = 8 * static_cast<std::int64_t>(data[1] % 16) - (data[1] >= 240 ? 3 : 0);
    Picture picture{};
    Diagnosis diagnosis;
    if (decode_picture(data + 2, size - 2, kind, width, &picture, &diagnosis) != STATUS_OK) {
        if (diagnosis.fact == Fact::none) std::abort();  // a failure without its facts
        return 0;
    }
    draw_picture(picture, 0, discard, nullptr);
    Buffer file;
    if (build_bmp(picture, &file, &diagnosis) != STATUS_OK && diagnosis.fact == Fact::none) std::abort();
    diagnosis = Diagnosis{};
    if (build_png(picture.pixels.bytes(), static_cast<std::uint32_t>(picture.width),
                  static_cast<std::uint32_t>(picture.height), &file, &diagnosis) != STATUS_OK &&
        diagnosis.fact == Fact::none) {
        std::abort();
    }
    return 0;
}
