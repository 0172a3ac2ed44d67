/* Writes the bench's input pictures: palette BMPs of pseudo-random indices.
 *
 *   make_inputs bmp OUT WIDTH HEIGHT DEPTH   one picture, DEPTH 4 or 8
 *   make_inputs icons DIR COUNT              COUNT 32x32 8-bit icons in DIR
 *   make_inputs blob OUT SIZE                SIZE pseudo-random bytes
 *
 * Indices are mostly 0..3 with some of 4 and more, so every branch of the
 * encoders is taken. Palette entry v is grey 85 * v for v < 4 and black
 * above, so that a colour-reading converter reduced to 2 bits sees the same
 * levels as a converter that reads the indices.
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint32_t rng_state = 0x9E3779B9u;

static uint32_t next_random(void) {
    uint32_t x = rng_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_state = x;
    return x;
}

static unsigned random_index(unsigned limit) {
    uint32_t r = next_random();
    /* Three in four pixels are grey levels; the rest any index. */
    if ((r & 3u) != 0) return (r >> 8) & 3u;
    return (r >> 8) % limit;
}

static void put16(unsigned char* p, uint32_t v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
}

static void put32(unsigned char* p, uint32_t v) {
    put16(p, v & 0xFFFFu);
    put16(p + 2, v >> 16);
}

static int write_bmp(const char* path, int width, int height, int depth) {
    uint32_t entries = 1u << depth;
    size_t stride = (((size_t)width * (size_t)depth + 31) / 32) * 4;
    size_t offset = 54 + entries * 4;
    size_t size = offset + stride * (size_t)height;
    unsigned char* file = calloc(size, 1);
    if (file == NULL) return 0;
    file[0] = 'B';
    file[1] = 'M';
    put32(file + 2, (uint32_t)size);
    put32(file + 10, (uint32_t)offset);
    put32(file + 14, 40);
    put32(file + 18, (uint32_t)width);
    put32(file + 22, (uint32_t)height);
    put16(file + 26, 1);
    put16(file + 28, (uint32_t)depth);
    put32(file + 34, (uint32_t)(stride * (size_t)height));
    put32(file + 46, entries);
    for (uint32_t i = 0; i < entries; ++i) {
        unsigned char grey = i < 4 ? (unsigned char)(85 * i) : 0;
        memset(file + 54 + i * 4, grey, 3);
    }
    for (int y = 0; y < height; ++y) {
        unsigned char* row = file + offset + (size_t)y * stride;
        for (int x = 0; x < width; ++x) {
            unsigned v = random_index(entries);
            if (depth == 8) {
                row[x] = (unsigned char)v;
            } else {
                row[x / 2] = (unsigned char)(row[x / 2] | (x % 2 == 0 ? v << 4 : v));
            }
        }
    }
    FILE* out = fopen(path, "wb");
    int ok = out != NULL && fwrite(file, 1, size, out) == size;
    if (out != NULL && fclose(out) != 0) ok = 0;
    free(file);
    return ok;
}

static int write_blob(const char* path, size_t size) {
    unsigned char* bytes = malloc(size == 0 ? 1 : size);
    if (bytes == NULL) return 0;
    for (size_t i = 0; i < size; ++i) bytes[i] = (unsigned char)(next_random() >> 11);
    FILE* out = fopen(path, "wb");
    int ok = out != NULL && fwrite(bytes, 1, size, out) == size;
    if (out != NULL && fclose(out) != 0) ok = 0;
    free(bytes);
    return ok;
}

int main(int argc, char** argv) {
    if (argc == 6 && strcmp(argv[1], "bmp") == 0) {
        int depth = atoi(argv[5]);
        if (depth != 4 && depth != 8) return 2;
        return write_bmp(argv[2], atoi(argv[3]), atoi(argv[4]), depth) ? 0 : 1;
    }
    if (argc == 4 && strcmp(argv[1], "icons") == 0) {
        int count = atoi(argv[3]);
        char path[4096];
        for (int i = 0; i < count; ++i) {
            snprintf(path, sizeof path, "%s/icon%05d.bmp", argv[2], i);
            if (!write_bmp(path, 32, 32, 8)) return 1;
        }
        return 0;
    }
    if (argc == 4 && strcmp(argv[1], "blob") == 0) {
        return write_blob(argv[2], (size_t)strtoull(argv[3], NULL, 10)) ? 0 : 1;
    }
    fprintf(stderr, "usage: make_inputs bmp OUT W H DEPTH | icons DIR COUNT | blob OUT SIZE\n");
    return 2;
}
