#include "view/png_export.h"

#include <spng.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kTransparent = 4;
constexpr std::uint32_t kMaxSide = 0x7FFFFFFF;

// Red, green, blue of white, light grey, dark grey, black, and of the
// transparent entry, which only viewers that ignore tRNS show.
constexpr unsigned char kPalette[5][3] = {
    {0xFF, 0xFF, 0xFF}, {0xAA, 0xAA, 0xAA}, {0x55, 0x55, 0x55}, {0x00, 0x00, 0x00}, {0xFF, 0x00, 0xFF}};

// libspng's allocations go through these, so that its output buffer is
// certain to come from the std::free that releases it here (a static
// libspng may carry another C runtime's allocator).
void* SPNG_CDECL spng_malloc(std::size_t size) { return std::malloc(size); }
void* SPNG_CDECL spng_realloc(void* p, std::size_t size) { return std::realloc(p, size); }
void* SPNG_CDECL spng_calloc(std::size_t count, std::size_t size) { return std::calloc(count, size); }
void SPNG_CDECL spng_free(void* p) { std::free(p); }

struct Encoder {
    spng_ctx* ctx = nullptr;
    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() { spng_ctx_free(ctx); }
};

Status status_of(int code) { return code == SPNG_EMEM ? STATUS_NO_MEMORY : STATUS_CANNOT_WRITE; }

}  // namespace

Status build_png(const unsigned char* levels, std::uint32_t width, std::uint32_t height, Buffer* out) {
    out->reset();
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return STATUS_TOO_LARGE;
    const std::size_t pixels = std::size_t{width} * height;
    bool transparent = false;
    for (std::size_t i = 0; i < pixels && !transparent; ++i) transparent = levels[i] >= kTransparent;
    const unsigned depth = transparent ? 4 : 2;
    const std::size_t stride = (std::size_t{width} * depth + 7) / 8;

    spng_alloc alloc{spng_malloc, spng_realloc, spng_calloc, spng_free};
    Encoder encoder;
    encoder.ctx = spng_ctx_new2(&alloc, SPNG_CTX_ENCODER);
    if (encoder.ctx == nullptr) return STATUS_NO_MEMORY;
    spng_ctx* ctx = encoder.ctx;
    int code = spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = width;
    ihdr.height = height;
    ihdr.bit_depth = static_cast<std::uint8_t>(depth);
    ihdr.color_type = SPNG_COLOR_TYPE_INDEXED;
    if (code == 0) code = spng_set_ihdr(ctx, &ihdr);
    spng_plte plte{};
    plte.n_entries = transparent ? 5 : 4;
    for (std::uint32_t i = 0; i < plte.n_entries; ++i) {
        plte.entries[i].red = kPalette[i][0];
        plte.entries[i].green = kPalette[i][1];
        plte.entries[i].blue = kPalette[i][2];
    }
    if (code == 0) code = spng_set_plte(ctx, &plte);
    if (code == 0 && transparent) {
        spng_trns trns{};
        trns.n_type3_entries = 5;
        std::memset(trns.type3_alpha, 255, 4);
        trns.type3_alpha[4] = 0;
        code = spng_set_trns(ctx, &trns);
    }
    // Row by row, so that only one packed row is held besides the levels.
    if (code == 0) code = spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    if (code != 0) return status_of(code);
    Buffer row{};
    Status status = buffer_obtain(stride, &row);
    if (status != STATUS_OK) return status;
    const unsigned per_byte = 8 / depth;
    for (std::uint32_t y = 0; y < height && code == 0; ++y) {
        const unsigned char* in = levels + std::size_t{y} * width;
        std::memset(row.bytes(), 0, stride);
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned level = in[x] < kTransparent ? in[x] : kTransparent;
            const unsigned shift = 8 - depth * static_cast<unsigned>(x % per_byte + 1);
            row.bytes()[x / per_byte] = static_cast<unsigned char>(row.bytes()[x / per_byte] | (level << shift));
        }
        code = spng_encode_row(ctx, row.bytes(), stride);
    }
    row.reset();
    // The last row ends the image.
    if (code != SPNG_EOI) return status_of(code == 0 ? SPNG_EINTERNAL : code);
    std::size_t size = 0;
    void* bytes = spng_get_png_buffer(ctx, &size, &code);
    if (bytes == nullptr) return status_of(code == 0 ? SPNG_EMEM : code);
    // libspng's buffer comes from its own allocator; the caller gets one of ours.
    status = buffer_copy({static_cast<const unsigned char*>(bytes), size}, out);
    std::free(bytes);
    return status;
}
