/* Writes the bench's animations: the same indexed frames as an animated GIF
 * (giflib's encoder) and as an Aseprite file (written here, its cels
 * compressed with zlib).
 *
 *   make_animations gif OUT FRAMES W H
 *   make_animations aseprite OUT FRAMES W H
 *
 * Every frame is drawn from the same formula: diagonal bands of the four
 * grey levels moving a few pixels a frame, a disc moving across them in the
 * other levels, and one pixel in eight of pseudo-random noise of any of the
 * palette's 64 entries, new in every frame. The noise keeps LZW and deflate
 * busy; the bands and the disc make the frames differ as a real animation's
 * do. The palette is all greys (entries 0-3 the levels white to black, the
 * rest greys between), so that -c maps every colour without refusing, and
 * holds fewer than 256 entries, so that a GIF without a transparent index
 * still converts by index.
 */
#include <gif_lib.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

enum { PALETTE_ENTRIES = 64, DELAY_CS = 10 };

static uint32_t rng_state = 0x2545F491u;

static uint32_t next_random(void) {
    uint32_t x = rng_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_state = x;
    return x;
}

static unsigned char grey_of(unsigned index) {
    static const unsigned char levels[4] = {255, 170, 85, 0};
    if (index < 4) return levels[index];
    return (unsigned char)(4 * index - 3);
}

/* Frame f of the animation, width x height indices. */
static void draw_frame(unsigned char* pixels, int width, int height, int f) {
    int cx = (f * 5) % width;
    int cy = height / 2 + (f % 16) * 2 - 16;
    int radius = height / 5;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned v = (unsigned)((x + y + 3 * f) / 8) & 3u;
            int dx = x - cx;
            int dy = y - cy;
            if (dx * dx + dy * dy < radius * radius) v = 3u - v;
            uint32_t r = next_random();
            if ((r & 7u) == 0) v = (r >> 8) % PALETTE_ENTRIES;
            pixels[(size_t)y * (size_t)width + (size_t)x] = (unsigned char)v;
        }
    }
}

static int write_gif(const char* path, int frames, int width, int height) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path, false, &error);
    if (gif == NULL) return 0;
    GifColorType colours[PALETTE_ENTRIES];
    for (unsigned i = 0; i < PALETTE_ENTRIES; ++i) {
        colours[i].Red = colours[i].Green = colours[i].Blue = grey_of(i);
    }
    ColorMapObject* map = GifMakeMapObject(PALETTE_ENTRIES, colours);
    unsigned char* pixels = malloc((size_t)width * (size_t)height);
    int ok = map != NULL && pixels != NULL;
    EGifSetGifVersion(gif, true);
    ok = ok && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    /* Loop for ever, as an animation on the web does. */
    static const unsigned char loop[3] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    GraphicsControlBlock control = {DISPOSE_DO_NOT, false, DELAY_CS, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    for (int f = 0; ok && f < frames; ++f) {
        draw_frame(pixels, width, height, f);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, width, height, false, NULL) == GIF_OK;
        for (int y = 0; ok && y < height; ++y) {
            ok = EGifPutLine(gif, pixels + (size_t)y * (size_t)width, width) == GIF_OK;
        }
    }
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = 0;
    GifFreeMapObject(map);
    free(pixels);
    return ok;
}

/* A growing byte buffer for the Aseprite file. */
struct Bytes {
    unsigned char* data;
    size_t size;
    size_t capacity;
    int failed;
};

static unsigned char* grow(struct Bytes* b, size_t n) {
    if (b->failed) return NULL;
    if (b->size + n > b->capacity) {
        size_t capacity = b->capacity == 0 ? 65536 : b->capacity;
        while (capacity < b->size + n) capacity *= 2;
        unsigned char* data = realloc(b->data, capacity);
        if (data == NULL) {
            b->failed = 1;
            return NULL;
        }
        b->data = data;
        b->capacity = capacity;
    }
    unsigned char* at = b->data + b->size;
    memset(at, 0, n);
    b->size += n;
    return at;
}

static void put16(unsigned char* p, uint32_t v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
}

static void put32(unsigned char* p, uint32_t v) {
    put16(p, v & 0xFFFFu);
    put16(p + 2, v >> 16);
}

static void add16(struct Bytes* b, uint32_t v) {
    unsigned char* p = grow(b, 2);
    if (p != NULL) put16(p, v);
}

static void add32(struct Bytes* b, uint32_t v) {
    unsigned char* p = grow(b, 4);
    if (p != NULL) put32(p, v);
}

static void add8(struct Bytes* b, uint32_t v) {
    unsigned char* p = grow(b, 1);
    if (p != NULL) *p = (unsigned char)v;
}

/* Starts a chunk of the type; end_chunk writes its size. */
static size_t begin_chunk(struct Bytes* b, uint32_t type) {
    size_t at = b->size;
    add32(b, 0);
    add16(b, type);
    return at;
}

static void end_chunk(struct Bytes* b, size_t at) {
    if (!b->failed) put32(b->data + at, (uint32_t)(b->size - at));
}

static int write_aseprite(const char* path, int frames, int width, int height) {
    struct Bytes b = {0};
    /* The header: 128 bytes, its file size written at the end. */
    unsigned char* header = grow(&b, 128);
    if (header == NULL) return 0;
    put16(header + 4, 0xA5E0);
    put16(header + 6, (uint32_t)frames);
    put16(header + 8, (uint32_t)width);
    put16(header + 10, (uint32_t)height);
    put16(header + 12, 8);   /* indexed */
    put32(header + 14, 1);   /* the layers' opacity is valid */
    put16(header + 18, DELAY_CS * 10);
    header[28] = 0;          /* the transparent index (a background layer has none) */
    put16(header + 32, PALETTE_ENTRIES);
    header[34] = header[35] = 1;

    size_t pixel_count = (size_t)width * (size_t)height;
    unsigned char* pixels = malloc(pixel_count);
    uLongf bound = compressBound((uLong)pixel_count);
    unsigned char* packed = malloc(bound);
    int ok = pixels != NULL && packed != NULL;
    for (int f = 0; ok && f < frames; ++f) {
        size_t frame_at = b.size;
        add32(&b, 0);
        add16(&b, 0xF1FA);
        add16(&b, f == 0 ? 3 : 1);
        add16(&b, DELAY_CS * 10);
        add16(&b, 0);
        add32(&b, f == 0 ? 3 : 1);
        if (f == 0) {
            /* The palette, then the one layer: a background, as a new
             * indexed sprite in the editor has. */
            size_t chunk = begin_chunk(&b, 0x2019);
            add32(&b, PALETTE_ENTRIES);
            add32(&b, 0);
            add32(&b, PALETTE_ENTRIES - 1);
            grow(&b, 8);
            for (unsigned i = 0; i < PALETTE_ENTRIES; ++i) {
                add16(&b, 0);
                add8(&b, grey_of(i));
                add8(&b, grey_of(i));
                add8(&b, grey_of(i));
                add8(&b, 255);
            }
            end_chunk(&b, chunk);
            chunk = begin_chunk(&b, 0x2004);
            add16(&b, 1 | 2 | 8);  /* visible, editable, background */
            add16(&b, 0);          /* an image layer */
            add16(&b, 0);          /* child level */
            add16(&b, (uint32_t)width);
            add16(&b, (uint32_t)height);
            add16(&b, 0);          /* normal blend */
            add8(&b, 255);
            grow(&b, 3);
            add16(&b, 10);
            unsigned char* name = grow(&b, 10);
            if (name != NULL) memcpy(name, "Background", 10);
            end_chunk(&b, chunk);
        }
        draw_frame(pixels, width, height, f);
        uLongf packed_size = bound;
        if (compress2(packed, &packed_size, pixels, (uLong)pixel_count, Z_DEFAULT_COMPRESSION) != Z_OK) {
            ok = 0;
            break;
        }
        size_t chunk = begin_chunk(&b, 0x2005);
        add16(&b, 0);    /* layer */
        add16(&b, 0);    /* x */
        add16(&b, 0);    /* y */
        add8(&b, 255);   /* opacity */
        add16(&b, 2);    /* compressed image */
        add16(&b, 0);    /* z-index */
        grow(&b, 5);
        add16(&b, (uint32_t)width);
        add16(&b, (uint32_t)height);
        unsigned char* data = grow(&b, packed_size);
        if (data != NULL) memcpy(data, packed, packed_size);
        end_chunk(&b, chunk);
        if (!b.failed) put32(b.data + frame_at, (uint32_t)(b.size - frame_at));
    }
    ok = ok && !b.failed;
    if (ok) put32(b.data, (uint32_t)b.size);
    FILE* out = ok ? fopen(path, "wb") : NULL;
    ok = out != NULL && fwrite(b.data, 1, b.size, out) == b.size;
    if (out != NULL && fclose(out) != 0) ok = 0;
    free(b.data);
    free(pixels);
    free(packed);
    return ok;
}

int main(int argc, char** argv) {
    if (argc == 6) {
        int frames = atoi(argv[3]);
        int width = atoi(argv[4]);
        int height = atoi(argv[5]);
        if (frames < 1 || frames > 65535 || width < 1 || width > 65535 || height < 1 || height > 65535) return 2;
        if (strcmp(argv[1], "gif") == 0) return write_gif(argv[2], frames, width, height) ? 0 : 1;
        if (strcmp(argv[1], "aseprite") == 0) return write_aseprite(argv[2], frames, width, height) ? 0 : 1;
    }
    fprintf(stderr, "usage: make_animations gif|aseprite OUT FRAMES W H\n");
    return 2;
}
