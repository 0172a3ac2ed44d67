#include "input/png_decoder.h"

#include <spng.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChunkHeaderSize = 8;  // length and type
constexpr std::uint64_t kChunkOverhead = 12;  // length, type and CRC
// Only PLTE, tRNS and IHDR reach libspng besides the image data, and none of
// them is compressed, so these limits never refuse a valid file; they are a
// second fence should more chunks ever be let through.
constexpr std::size_t kChunkSizeLimit = std::size_t{1} << 16;
constexpr std::size_t kChunkCacheLimit = std::size_t{1} << 20;
// Deflate never expands its input more than 1032 times (258 bytes for a
// match of at least two bits): a file shorter than its pixels over this is
// cut short or lying, and is refused before their memory is asked for.
constexpr std::uint64_t kDeflateMaxExpansion = 1032;

std::uint32_t read_be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// libspng reads the file through this, which hands out the signature and
// the critical chunks and tRNS as they are, and steps over every other
// ancillary chunk without looking inside.
struct ChunkFilter {
    const PictureSource* source;
    std::uint64_t at;
    std::uint64_t kept_left;  // bytes of the signature or of a kept chunk still to hand out
    bool failed;              // the file could not be read (it shrank, or the system failed)
};

bool is_kept_chunk(const unsigned char* type) {
    // Bit 5 of the first letter marks an ancillary chunk.
    if ((type[0] & 0x20) == 0) return true;
    return std::memcmp(type, "tRNS", 4) == 0;
}

void find_next_kept_chunk(ChunkFilter* filter) {
    const std::uint64_t size = filter->source->size;
    while (size - filter->at >= kChunkHeaderSize) {
        unsigned char header[kChunkHeaderSize];
        Status status = STATUS_OK;
        const unsigned char* chunk = source_bytes(*filter->source, filter->at, kChunkHeaderSize, header, &status, nullptr);
        if (chunk == nullptr) {
            filter->failed = true;
            filter->kept_left = 0;
            return;
        }
        const std::uint64_t whole = std::uint64_t{read_be32(chunk)} + kChunkOverhead;
        const std::uint64_t left = size - filter->at;
        if (is_kept_chunk(chunk + 4)) {
            filter->kept_left = whole < left ? whole : left;
            return;
        }
        if (whole >= left) {
            // A skipped chunk that runs past the end: the file is cut short,
            // which libspng finds on its next read.
            filter->at = size;
            filter->kept_left = 0;
            return;
        }
        filter->at += whole;
    }
    // Too few bytes for a chunk header: libspng sees them and the early end.
    filter->kept_left = size - filter->at;
}

int read_filtered(spng_ctx*, void* user, void* dest, std::size_t length) {
    ChunkFilter* filter = static_cast<ChunkFilter*>(user);
    unsigned char* out = static_cast<unsigned char*>(dest);
    while (length > 0) {
        if (filter->kept_left == 0) {
            find_next_kept_chunk(filter);
            if (filter->failed) return SPNG_IO_ERROR;
            if (filter->kept_left == 0) return SPNG_IO_EOF;
        }
        const std::size_t count =
            filter->kept_left < length ? static_cast<std::size_t>(filter->kept_left) : length;
        Status status = STATUS_OK;
        // From a file the bytes land in dest itself; from memory they are copied.
        const unsigned char* bytes = source_bytes(*filter->source, filter->at, count, out, &status, nullptr);
        if (bytes == nullptr) {
            filter->failed = true;
            return SPNG_IO_ERROR;
        }
        if (bytes != out) std::memcpy(out, bytes, count);
        out += count;
        length -= count;
        filter->at += count;
        filter->kept_left -= count;
    }
    return 0;
}

// libspng's allocations, and zlib's within it, go through these, so that a
// refused one is told with the bytes it asked for. libspng hands its
// allocator no context of the decoding: the last refusal of the thread is
// kept, and each decoding starts by forgetting it.
thread_local std::uint64_t refused_bytes = 0;

void* refusing_malloc(std::size_t size) {
    void* bytes = std::malloc(size);
    if (bytes == nullptr) refused_bytes = size;
    return bytes;
}

void* refusing_realloc(void* old, std::size_t size) {
    void* bytes = std::realloc(old, size);
    if (bytes == nullptr) refused_bytes = size;
    return bytes;
}

void* refusing_calloc(std::size_t count, std::size_t size) {
    void* bytes = std::calloc(count, size);
    if (bytes == nullptr) {
        refused_bytes = size != 0 && count > SIZE_MAX / size ? UINT64_MAX : std::uint64_t{count} * size;
    }
    return bytes;
}

void plain_free(void* bytes) { std::free(bytes); }

spng_alloc kAllocator = {refusing_malloc, refusing_realloc, refusing_calloc, plain_free};

struct SpngContext {
    spng_ctx* ctx = nullptr;
    SpngContext() = default;
    SpngContext(const SpngContext&) = delete;
    SpngContext& operator=(const SpngContext&) = delete;
    ~SpngContext() { spng_ctx_free(ctx); }
};

Status fail(PngError* error, int code, Status status, const char* reason) {
    error->spng_code = code;
    error->reason = reason;
    return status;
}

// A buffer of grix's own that could not be had.
Status fail_memory(PngError* error, std::uint64_t bytes) {
    error->bytes = bytes;
    return fail(error, SPNG_EMEM, STATUS_NO_MEMORY, "out of memory");
}

Status fail_spng(PngError* error, int code) {
    switch (code) {
        case SPNG_EMEM:
            error->bytes = refused_bytes;
            return fail(error, code, STATUS_NO_MEMORY, spng_strerror(code));
        case SPNG_EUSER_WIDTH:
        case SPNG_EUSER_HEIGHT:
            return fail(error, code, STATUS_TOO_LARGE, "width or height beyond 2^31 - 1");
        case SPNG_EOVERFLOW:
            // A row of more than 4 GiB: too large, as such a BMP row is.
            return fail(error, code, STATUS_TOO_LARGE, "rows too long to count");
        case SPNG_IO_EOF:
        case SPNG_EOF:
            return fail(error, code, STATUS_CANNOT_READ, "the file ends early");
        case SPNG_IO_ERROR:
            return fail(error, code, STATUS_CANNOT_READ, "the file cannot be read");
        default:
            return fail(error, code, STATUS_CANNOT_READ, spng_strerror(code));
    }
}

Status open_png(const PictureSource& source, ChunkFilter* filter, SpngContext* context, PngError* error) {
    *filter = ChunkFilter{&source, 0, source.size < kSignatureSize ? source.size : kSignatureSize, false};
    refused_bytes = 0;
    context->ctx = spng_ctx_new2(&kAllocator, 0);
    if (context->ctx == nullptr) return fail_memory(error, refused_bytes);
    spng_ctx* ctx = context->ctx;
    int code = spng_set_image_limits(ctx, PNG_MAX_SIDE, PNG_MAX_SIDE);
    if (code == 0) code = spng_set_chunk_limits(ctx, kChunkSizeLimit, kChunkCacheLimit);
    // A damaged tRNS would change the picture, so it is an error like a
    // damaged critical chunk, never quietly dropped.
    if (code == 0) code = spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (code == 0) code = spng_set_png_stream(ctx, read_filtered, filter);
    if (code != 0) return fail_spng(error, code);
    return STATUS_OK;
}

// libspng checks the IHDR's CRC only when it reads the next chunk; the
// header is checked whole here, so that the dimensions of a damaged one are
// never judged (it is cannot_read first, like a BMP header that is cut).
bool ihdr_crc_holds(const PictureSource& source) {
    constexpr std::size_t kType = kSignatureSize + 4;
    constexpr std::size_t kCrc = kType + 4 + 13;
    unsigned char scratch[kCrc + 4];
    Status status = STATUS_OK;
    const unsigned char* bytes = source_bytes(source, 0, sizeof scratch, scratch, &status, nullptr);
    if (bytes == nullptr) return false;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes + kType, 4 + 13);
    return crc == read_be32(bytes + kCrc);
}

Status read_header(spng_ctx* ctx, const PictureSource& source, PngHeader* header, PngError* error) {
    spng_ihdr ihdr{};
    const int code = spng_get_ihdr(ctx, &ihdr);
    if (code != 0) return fail_spng(error, code);
    if (!ihdr_crc_holds(source)) return fail_spng(error, SPNG_ECHUNK_CRC);
    header->width = ihdr.width;
    header->height = ihdr.height;
    header->colour_type = static_cast<PngColourType>(ihdr.color_type);
    header->bit_depth = ihdr.bit_depth;
    header->interlaced = ihdr.interlace_method != 0;
    return STATUS_OK;
}

unsigned samples_per_pixel(PngColourType type) {
    switch (type) {
        case PngColourType::rgb:
            return 3;
        case PngColourType::grey_alpha:
            return 2;
        case PngColourType::rgba:
            return 4;
        case PngColourType::grey:
        case PngColourType::indexed:
            break;
    }
    return 1;
}

// Rows of packed indices, as libspng leaves them at the start of the
// buffer, spread to one byte each in the same buffer. From the last byte
// backwards, a byte's pixels land at or after the byte itself, so nothing
// is overwritten before it is read.
void unpack_indices(unsigned char* pixels, std::uint32_t width, std::uint32_t height, unsigned depth) {
    const std::size_t stride = (std::size_t{width} * depth + 7) / 8;
    const unsigned per_byte = 8 / depth;
    const unsigned mask = (1u << depth) - 1;
    for (std::size_t y = height; y-- > 0;) {
        const unsigned char* row = pixels + y * stride;
        unsigned char* out = pixels + y * width;
        for (std::size_t b = stride; b-- > 0;) {
            const unsigned value = row[b];
            const std::size_t first = b * per_byte;
            const std::size_t count = width - first < per_byte ? width - first : per_byte;
            for (std::size_t k = count; k-- > 0;) {
                const unsigned shift = 8 - depth * static_cast<unsigned>(k + 1);
                out[first + k] = static_cast<unsigned char>((value >> shift) & mask);
            }
        }
    }
}

Status read_palette(spng_ctx* ctx, PngPicture* picture, PngError* error) {
    spng_plte plte{};
    int code = spng_get_plte(ctx, &plte);
    if (code != 0) return fail_spng(error, code);
    picture->palette_count = static_cast<std::uint16_t>(plte.n_entries);
    for (std::uint32_t i = 0; i < 256; ++i) {
        picture->palette_alpha[i] = 255;
        if (i < plte.n_entries) {
            picture->palette[i] = PngRgb{plte.entries[i].red, plte.entries[i].green, plte.entries[i].blue};
        }
    }
    spng_trns trns{};
    code = spng_get_trns(ctx, &trns);
    if (code == SPNG_ECHUNKAVAIL) return STATUS_OK;
    if (code != 0) return fail_spng(error, code);
    for (std::uint32_t i = 0; i < trns.n_type3_entries && i < 256; ++i) {
        picture->palette_alpha[i] = trns.type3_alpha[i];
    }
    return STATUS_OK;
}

}  // namespace

std::uint64_t png_decoded_bytes(std::uint64_t width, std::uint64_t height, bool indexed) {
    return width * height * (indexed ? 1u : 4u);
}

Status png_read_header(const PictureSource& source, PngHeader* header, PngError* error) {
    *error = PngError{};
    *header = PngHeader{};
    ChunkFilter filter{};
    SpngContext context;
    const Status status = open_png(source, &filter, &context, error);
    if (status != STATUS_OK) return status;
    return read_header(context.ctx, source, header, error);
}

unsigned png_row_index_bits(const PngHeader& header) {
    return header.interlaced || header.colour_type != PngColourType::indexed ? 8u : header.bit_depth;
}

namespace {

// Opens the file, reads its header and palette, and runs the checks that come
// before any pixel is decoded.
Status start_decoding(const PictureSource& source, ChunkFilter* filter, SpngContext* context, PngPicture* picture,
                      PngError* error) {
    Status status = open_png(source, filter, context, error);
    if (status != STATUS_OK) return status;
    status = read_header(context->ctx, source, &picture->header, error);
    if (status != STATUS_OK) return status;
    const PngHeader& header = picture->header;
    const bool indexed = header.colour_type == PngColourType::indexed;
    picture->kind = indexed ? PngPixels::indices : PngPixels::rgba;
    const std::uint64_t pixel_count = std::uint64_t{header.width} * header.height;
    if (png_decoded_bytes(header) > LIMITS.png_decoded_bytes) {
        return fail(error, 0, STATUS_TOO_LARGE, "more pixels than grix takes");
    }
    const std::uint64_t least_data =
        (pixel_count * samples_per_pixel(header.colour_type) * header.bit_depth + 7) / 8;
    if (least_data / kDeflateMaxExpansion > source.size) {
        return fail(error, 0, STATUS_CANNOT_READ, "the file is too short for the pixels its header declares");
    }
    return STATUS_OK;
}

Status decode_whole(spng_ctx* ctx, PngPicture* picture, PngError* error) {
    const PngHeader& header = picture->header;
    const bool indexed = picture->kind == PngPixels::indices;
    const int format = indexed ? SPNG_FMT_PNG : SPNG_FMT_RGBA8;
    std::size_t length = 0;
    int code = spng_decoded_image_size(ctx, format, &length);
    if (code != 0) return fail_spng(error, code);
    const std::uint64_t bytes = png_decoded_bytes(header);
    Status status = buffer_obtain(static_cast<std::size_t>(bytes), &picture->pixels);
    if (status != STATUS_OK) return fail_memory(error, bytes);
    if (length > picture->pixels.size()) return fail(error, SPNG_EINTERNAL, STATUS_CANNOT_READ, "unexpected image size");
    code = spng_decode_image(ctx, picture->pixels.bytes(), length, format, indexed ? 0 : SPNG_DECODE_TRNS);
    if (code != 0) return fail_spng(error, code);
    // libspng stops where the pixels end; the last IDAT's CRC and IEND are
    // still to be checked, so that a damaged or cut file never passes.
    code = spng_decode_chunks(ctx);
    if (code != 0) return fail_spng(error, code);
    if (indexed && header.bit_depth < 8) {
        unpack_indices(picture->pixels.bytes(), header.width, header.height, header.bit_depth);
    }
    return STATUS_OK;
}

}  // namespace

Status png_decode_rows(const PictureSource& source, const PngRowSink& sink, PngError* error) {
    *error = PngError{};
    ChunkFilter filter{};
    SpngContext context;
    PngPicture picture;
    Status status = start_decoding(source, &filter, &context, &picture, error);
    if (status == STATUS_OK && picture.kind == PngPixels::indices) {
        status = read_palette(context.ctx, &picture, error);
        if (status == STATUS_OK) status = sink.palette(sink.context, picture);
    }
    if (status != STATUS_OK) return status;
    const PngHeader& header = picture.header;
    const std::size_t width = header.width;
    const std::size_t height = header.height;
    if (header.interlaced) {
        status = decode_whole(context.ctx, &picture, error);
        if (status != STATUS_OK) return status;
        const std::size_t row_bytes = picture.kind == PngPixels::indices ? width : width * 4;
        for (std::size_t y = 0; y < height && width > 0; ++y) {
            status = sink.row(sink.context, static_cast<std::uint32_t>(y), picture.pixels.bytes() + y * row_bytes);
            if (status != STATUS_OK) return status;
        }
        return STATUS_OK;
    }
    const bool indexed = picture.kind == PngPixels::indices;
    const int format = indexed ? SPNG_FMT_PNG : SPNG_FMT_RGBA8;
    std::size_t length = 0;
    int code = spng_decoded_image_size(context.ctx, format, &length);
    if (code != 0) return fail_spng(error, code);
    code = spng_decode_image(context.ctx, nullptr, 0, format, SPNG_DECODE_PROGRESSIVE | (indexed ? 0 : SPNG_DECODE_TRNS));
    if (code != 0) return fail_spng(error, code);
    const std::size_t row_bytes = height == 0 ? 0 : length / height;
    Buffer row;
    status = buffer_obtain(row_bytes, &row);
    if (status != STATUS_OK) return fail_memory(error, row_bytes);
    for (std::size_t y = 0; y < height; ++y) {
        code = spng_decode_row(context.ctx, row.bytes(), row_bytes);
        // The last row ends the image: libspng says so instead of 0.
        if (code != 0 && !(code == SPNG_EOI && y + 1 == height)) return fail_spng(error, code);
        if (width > 0) {
            status = sink.row(sink.context, static_cast<std::uint32_t>(y), row.bytes());
            if (status != STATUS_OK) return status;
        }
    }
    code = spng_decode_chunks(context.ctx);
    if (code != 0) return fail_spng(error, code);
    return STATUS_OK;
}
