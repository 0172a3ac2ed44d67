/* The bench's PNG helpers, on libspng alone:
 *   png_tools indexed OUT W H   an 8-bit indexed PNG of four greys (and
 *                               more indices than grey, as in the BMP inputs)
 *   png_tools indexed2 OUT W H  a 2-bit indexed PNG of the four greys, whose
 *                               rows hold the 2-bit plane's own bits
 *   png_tools rgba OUT W H      an RGBA PNG of four tinted colours, some
 *                               pixels transparent
 *   png_tools decode IN         decodes IN as grix does (indices, or RGBA8),
 *                               writes nothing: the floor of a PNG run
 */
#include <spng.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned char* read_all(const char* path, size_t* size) {
    FILE* f = fopen(path, "rb");
    if (!f) return NULL;
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fseek(f, 0, SEEK_SET);
    unsigned char* bytes = malloc((size_t)n);
    if (bytes && fread(bytes, 1, (size_t)n, f) != (size_t)n) {
        free(bytes);
        bytes = NULL;
    }
    fclose(f);
    *size = (size_t)n;
    return bytes;
}

static int make(const char* out, unsigned w, unsigned h, int rgba, unsigned bits) {
    size_t channels = rgba ? 4 : 1;
    size_t size = (size_t)w * h * channels;
    unsigned char* pixels = malloc(size);
    if (!pixels) return 1;
    /* Runs of a few pixels, so that deflate has something to do. */
    unsigned seed = 12345;
    static const unsigned char colours[4][4] = {
        {0x9B, 0xBC, 0x0F, 255}, {0x8B, 0xAC, 0x0F, 255}, {0x30, 0x62, 0x30, 255}, {0x0F, 0x38, 0x0F, 0}};
    for (size_t i = 0; i < (size_t)w * h;) {
        seed = seed * 1103515245u + 12345u;
        unsigned value = (seed >> 16) % (bits == 2 ? 4 : 6), run = 1 + ((seed >> 8) % 7);
        for (unsigned k = 0; k < run && i < (size_t)w * h; ++k, ++i) {
            if (rgba) {
                memcpy(pixels + 4 * i, colours[value % 4], 4);
            } else {
                pixels[i] = (unsigned char)value;
            }
        }
    }
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    FILE* f = fopen(out, "wb");
    if (!ctx || !f) return 1;
    spng_set_png_file(ctx, f);
    struct spng_ihdr ihdr = {0};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = (unsigned char)bits;
    ihdr.color_type = rgba ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_INDEXED;
    spng_set_ihdr(ctx, &ihdr);
    if (!rgba) {
        struct spng_plte plte = {0};
        plte.n_entries = bits == 2 ? 4 : 6;
        for (unsigned i = 0; i < plte.n_entries; ++i) {
            unsigned char grey = (unsigned char)(255 - 85 * (i % 4));
            plte.entries[i].red = plte.entries[i].green = plte.entries[i].blue = grey;
        }
        spng_set_plte(ctx, &plte);
    }
    if (bits == 2) {
        /* Pack the values four to a byte, the left pixel in the high bits. */
        size_t stride = ((size_t)w + 3) / 4;
        unsigned char* packed = calloc(stride * h, 1);
        if (!packed) return 1;
        for (size_t y = 0; y < h; ++y) {
            for (size_t x = 0; x < w; ++x) {
                packed[y * stride + x / 4] |= (unsigned char)(pixels[y * w + x] << (6 - 2 * (x % 4)));
            }
        }
        free(pixels);
        pixels = packed;
        size = stride * h;
    }
    int error = spng_encode_image(ctx, pixels, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    spng_ctx_free(ctx);
    fclose(f);
    free(pixels);
    if (error) fprintf(stderr, "png_tools: %s\n", spng_strerror(error));
    return error != 0;
}

static int decode(const char* in) {
    size_t size = 0;
    unsigned char* file = read_all(in, &size);
    if (!file) return 1;
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, file, size);
    struct spng_ihdr ihdr;
    if (spng_get_ihdr(ctx, &ihdr)) return 1;
    int format = ihdr.color_type == SPNG_COLOR_TYPE_INDEXED ? SPNG_FMT_PNG : SPNG_FMT_RGBA8;
    size_t length = 0;
    spng_decoded_image_size(ctx, format, &length);
    unsigned char* pixels = malloc(length);
    int error = pixels ? spng_decode_image(ctx, pixels, length, format, SPNG_DECODE_TRNS) : 1;
    spng_ctx_free(ctx);
    free(pixels);
    free(file);
    return error != 0;
}

int main(int argc, char** argv) {
    if (argc == 5 && strcmp(argv[1], "indexed") == 0) return make(argv[2], (unsigned)atoi(argv[3]), (unsigned)atoi(argv[4]), 0, 8);
    if (argc == 5 && strcmp(argv[1], "indexed2") == 0) return make(argv[2], (unsigned)atoi(argv[3]), (unsigned)atoi(argv[4]), 0, 2);
    if (argc == 5 && strcmp(argv[1], "rgba") == 0) return make(argv[2], (unsigned)atoi(argv[3]), (unsigned)atoi(argv[4]), 1, 8);
    if (argc == 3 && strcmp(argv[1], "decode") == 0) return decode(argv[2]);
    fprintf(stderr, "usage: png_tools indexed|indexed2|rgba OUT W H | decode IN\n");
    return 2;
}
