/* The floor of an Aseprite file: zlib's inflate of every compressed cel,
 * and nothing else (no layers, no palette, no compositing, no output). It
 * reads the file whole and walks its frames and chunks in the simplest way,
 * checking only what keeps it inside its buffers.
 *
 *   floor_aseprite IN.aseprite
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <zlib.h>

static uint32_t get16(const unsigned char* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }

static uint32_t get32(const unsigned char* p) { return get16(p) | get16(p + 2) << 16; }

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    FILE* in = fopen(argv[1], "rb");
    if (in == NULL) return 1;
    fseek(in, 0, SEEK_END);
    long length = ftell(in);
    fseek(in, 0, SEEK_SET);
    if (length < 128) return 1;
    size_t size = (size_t)length;
    unsigned char* file = malloc(size);
    if (file == NULL || fread(file, 1, size, in) != size) return 1;
    fclose(in);
    uint32_t frames = get16(file + 6);
    uint32_t depth = get16(file + 12);
    size_t pixel_bytes = depth / 8;
    size_t capacity = (size_t)get16(file + 8) * get16(file + 10) * pixel_bytes;
    unsigned char* cel = malloc(capacity + 1);
    if (cel == NULL) return 1;
    size_t at = 128;
    uint32_t cels = 0;
    for (uint32_t f = 0; f < frames; ++f) {
        if (at + 16 > size) return 1;
        size_t frame_end = at + get32(file + at);
        uint32_t chunks = get32(file + at + 12);
        if (chunks == 0) chunks = get16(file + at + 6);
        if (frame_end > size) return 1;
        at += 16;
        for (uint32_t c = 0; c < chunks; ++c) {
            if (at + 6 > frame_end) return 1;
            size_t chunk_end = at + get32(file + at);
            if (chunk_end > frame_end || chunk_end < at + 6) return 1;
            /* A compressed image cel: 16 bytes of cel header, then its width
             * and height, then the zlib stream. */
            if (get16(file + at + 4) == 0x2005 && at + 26 <= chunk_end && get16(file + at + 13) == 2) {
                uLongf expected = (uLongf)get16(file + at + 22) * get16(file + at + 24) * pixel_bytes;
                uLongf out = expected;
                if (expected > capacity ||
                    uncompress(cel, &out, file + at + 26, (uLong)(chunk_end - at - 26)) != Z_OK ||
                    out != expected) {
                    return 1;
                }
                ++cels;
            }
            at = chunk_end;
        }
        at = frame_end;
    }
    free(cel);
    free(file);
    return cels > 0 ? 0 : 1;
}
