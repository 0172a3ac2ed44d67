// libFuzzer entry: arbitrary bytes as an input file, through every mode,
// palette order, output form, and with and without -c.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "exercise_input.h"

namespace {

std::int64_t read32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 |
                                     static_cast<std::uint32_t>(p[3]) << 24);
}

// A few bytes of run-length data may rightly describe a picture of 2 GB;
// converting that ten times is slow, not wrong, so the fuzzer skips
// compressed pictures of more than 64 K pixels (tests cover the limits).
bool huge_compressed(const std::uint8_t* data, std::size_t size) {
    if (size < 34 || read32(data + 14) < 40) return false;
    const std::int64_t compression = read32(data + 30);
    if (compression != 1 && compression != 2) return false;
    std::int64_t width = read32(data + 18);
    std::int64_t height = read32(data + 22);
    if (width < 0) width = -width;
    if (height < 0) height = -height;
    return width * height > (std::int64_t{1} << 16);
}

std::uint64_t read_be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// Likewise a small PNG may rightly inflate to some million pixels, four
// bytes each with -c: the fuzzer skips PNGs of more than 256 K pixels.
bool huge_png(const std::uint8_t* data, std::size_t size) {
    if (size < 24 || data[0] != 0x89 || data[1] != 'P') return false;
    return read_be32(data + 16) * read_be32(data + 20) > (std::uint64_t{1} << 18);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (huge_compressed(data, size) || huge_png(data, size)) return -1;  // kept out of the corpus
    if (const char* broken = exercise_input(data, size)) {
        std::fprintf(stderr, "broken promise: %s\n", broken);
        std::abort();
    }
    return 0;
}
