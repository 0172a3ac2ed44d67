/*
 * Encodes a picture of grey levels as an indexed PNG in memory through libspng. A scan of the
 * levels picks two or four bits a pixel; header, palette and optional tRNS are set before encoding
 * starts, then the rows are packed and handed over one at a time. The finished bytes are copied
 * into the caller's Buffer, and failures of libspng or of memory become a status and facts in two
 * small helpers.
 */
#include "view/png_export.h"

#include <spng.h>

#include <cstdlib>
#include <cstring>

#include "view/export_palette.h"

namespace {

constexpr std::uint32_t kMaxSide = 0x7FFFFFFF;

// libspng's allocations go through these, so that its output buffer is
// certain to come from the std::free that releases it here (a static
// libspng may carry another C runtime's allocator).
void* SPNG_CDECL spng_malloc(std::size_t size) { return std::malloc(size); }
void* SPNG_CDECL spng_realloc(void* p, std::size_t size) { return std::realloc(p, size); }
void* SPNG_CDECL spng_calloc(std::size_t count, std::size_t size) { return std::calloc(count, size); }
void SPNG_CDECL spng_free(void* p) { std::free(p); }

// Owns the context, so that each early return frees it; a copy would free it twice.
struct Encoder {
    spng_ctx* ctx = nullptr;
    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() { spng_ctx_free(ctx); }
};

// libspng's failure, in its own words.
Status failed(int code, Diagnosis* diagnosis) {
    diagnose(diagnosis, Fact::png_encode_failed, code);
    diagnosis_set_text(diagnosis, spng_strerror(code));
    return code == SPNG_EMEM ? STATUS_NO_MEMORY : STATUS_CANNOT_WRITE;
}

Status no_memory(std::size_t bytes, Diagnosis* diagnosis) {
    diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(bytes));
    return STATUS_NO_MEMORY;
}

}  // namespace

Status build_png(const unsigned char* levels, std::uint32_t width, std::uint32_t height, Buffer* out,
                 Diagnosis* diagnosis) {
    // Emptied before the checks, so that a refusal does not leave the caller's earlier bytes in
    // place.
    out->reset();
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        diagnose(diagnosis, Fact::png_side_out_of_range, width, height, kMaxSide);
        return STATUS_TOO_LARGE;
    }
    const std::size_t pixels = std::size_t{width} * height;
    bool transparent = false;
    for (std::size_t i = 0; i < pixels && !transparent; ++i) transparent = levels[i] >= LEVEL_TRANSPARENT;
    // Levels 0 to 3 fit in two bits; level 4 needs a third, and PNG has no indexed depth between 2
    // and 4.
    const unsigned depth = transparent ? 4 : 2;
    // Rounded up to whole bytes: 13 pixels take 26 bits, so 4 bytes, at depth 2, and 52 bits, so 7
    // bytes, at depth 4.
    const std::size_t stride = (std::size_t{width} * depth + 7) / 8;

    spng_alloc alloc{spng_malloc, spng_realloc, spng_calloc, spng_free};
    Encoder encoder;
    encoder.ctx = spng_ctx_new2(&alloc, SPNG_CTX_ENCODER);
    if (encoder.ctx == nullptr) return failed(SPNG_EMEM, diagnosis);
    spng_ctx* ctx = encoder.ctx;
    int code = spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = width;
    ihdr.height = height;
    ihdr.bit_depth = static_cast<std::uint8_t>(depth);
    ihdr.color_type = SPNG_COLOR_TYPE_INDEXED;
    // From here each step runs only while code is 0, so that the first failure is the one
    // reported.
    if (code == 0) code = spng_set_ihdr(ctx, &ihdr);
    spng_plte plte{};
    plte.n_entries = transparent ? EXPORT_PALETTE_ENTRIES : GREY_LEVEL_COUNT;
    for (std::uint32_t i = 0; i < plte.n_entries; ++i) {
        const Rgb colour = export_palette_colour(i);
        plte.entries[i].red = colour.r;
        plte.entries[i].green = colour.g;
        plte.entries[i].blue = colour.b;
    }
    if (code == 0) code = spng_set_plte(ctx, &plte);
    if (code == 0 && transparent) {
        spng_trns trns{};
        trns.n_type3_entries = EXPORT_PALETTE_ENTRIES;
        std::memset(trns.type3_alpha, 255, GREY_LEVEL_COUNT);
        trns.type3_alpha[LEVEL_TRANSPARENT] = 0;
        code = spng_set_trns(ctx, &trns);
    }
    // Row by row, so that only one packed row is held besides the levels.
    if (code == 0) code = spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    if (code != 0) return failed(code, diagnosis);
    Buffer row{};
    Status status = buffer_obtain(stride, &row);
    if (status != STATUS_OK) return no_memory(stride, diagnosis);
    const unsigned per_byte = 8 / depth;
    for (std::uint32_t y = 0; y < height && code == 0; ++y) {
        const unsigned char* in = levels + std::size_t{y} * width;
        // The pixels are ORed in below, so bits left from the row before would mix with them;
        // clearing also keeps the padding bits at zero.
        std::memset(row.bytes(), 0, stride);
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned level = in[x] < LEVEL_TRANSPARENT ? in[x] : LEVEL_TRANSPARENT;
            // The leftmost pixel takes the highest bits, as PNG packs them: at depth 2, x = 0, 1,
            // 2, 3 shift by 6, 4, 2, 0; at depth 4, x = 0, 1 shift by 4, 0.
            const unsigned shift = 8 - depth * static_cast<unsigned>(x % per_byte + 1);
            row.bytes()[x / per_byte] = static_cast<unsigned char>(row.bytes()[x / per_byte] | (level << shift));
        }
        code = spng_encode_row(ctx, row.bytes(), stride);
    }
    row.reset();
    // The last row ends the image.
    if (code != SPNG_EOI) return failed(code == 0 ? SPNG_EINTERNAL : code, diagnosis);
    std::size_t size = 0;
    void* bytes = spng_get_png_buffer(ctx, &size, &code);
    if (bytes == nullptr) return failed(code == 0 ? SPNG_EMEM : code, diagnosis);
    // libspng's buffer comes from its own allocator; the caller gets one of ours.
    status = buffer_copy({static_cast<const unsigned char*>(bytes), size}, out);
    // The buffer became ours with spng_get_png_buffer, and it is freed before the status is looked
    // at, so a failed copy does not leak it.
    std::free(bytes);
    return status == STATUS_OK ? status : no_memory(size, diagnosis);
}
