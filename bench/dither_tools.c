/* The bench's dithering helpers, on libspng alone:
 *   dither_tools photo OUT W H        an RGBA PNG like a photograph: a sky's
 *                                     gradient, a soft sun, hills of fine
 *                                     texture, thin lines, film grain
 *   dither_tools palette OUT          the four greys 0, 85, 170, 255 as a
 *                                     4 x 1 PNG, for ImageMagick's -remap
 *   dither_tools quality ORIGINAL RESULT...
 *                                     for each RESULT (a PNG of the same
 *                                     size), the root mean square of the
 *                                     difference from ORIGINAL in linear
 *                                     light after the same Gaussian blur
 *                                     (sigma 1.5 pixels) on both, one line
 *                                     each, 0 to 1
 *   dither_tools side OUT PNG...      grey pictures side by side, 8 pixels
 *                                     of white between, as one grey PNG
 * Floating point is fine here: the bench only measures.
 */
#include <math.h>
#include <spng.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct Picture {
    unsigned width, height;
    unsigned char* rgba;
};

static int read_png(const char* path, struct Picture* p) {
    FILE* f = fopen(path, "rb");
    if (!f) return 1;
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_file(ctx, f);
    struct spng_ihdr ihdr;
    size_t length = 0;
    int error = spng_get_ihdr(ctx, &ihdr);
    if (!error) error = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &length);
    p->rgba = error ? NULL : malloc(length);
    if (!error && p->rgba) error = spng_decode_image(ctx, p->rgba, length, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    p->width = ihdr.width;
    p->height = ihdr.height;
    spng_ctx_free(ctx);
    fclose(f);
    if (error || !p->rgba) fprintf(stderr, "dither_tools: cannot read %s\n", path);
    return error || !p->rgba;
}

static int write_png(const char* path, const unsigned char* pixels, unsigned w, unsigned h, int colour_type,
                     size_t channels) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    FILE* f = fopen(path, "wb");
    if (!ctx || !f) return 1;
    spng_set_png_file(ctx, f);
    struct spng_ihdr ihdr = {0};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = 8;
    ihdr.color_type = (uint8_t)colour_type;
    spng_set_ihdr(ctx, &ihdr);
    int error = spng_encode_image(ctx, pixels, (size_t)w * h * channels, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    spng_ctx_free(ctx);
    fclose(f);
    if (error) fprintf(stderr, "dither_tools: %s\n", spng_strerror(error));
    return error != 0;
}

/* A hash of a lattice point, 0 to 1. */
static double lattice(int x, int y, unsigned seed) {
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (double)((h ^ (h >> 16)) & 0xFFFFFF) / 16777215.0;
}

/* Smooth value noise at a scale of `cell` pixels. */
static double noise(double x, double y, double cell, unsigned seed) {
    const double fx = x / cell, fy = y / cell;
    const int ix = (int)floor(fx), iy = (int)floor(fy);
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

static unsigned char byte_of(double v) { return (unsigned char)(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); }

static int photo(const char* out, unsigned w, unsigned h) {
    unsigned char* pixels = malloc((size_t)w * h * 4);
    if (!pixels) return 1;
    const double s = w / 512.0; /* features keep their place at any size */
    for (unsigned y = 0; y < h; ++y) {
        for (unsigned x = 0; x < w; ++x) {
            const double u = x / s, v = y / s;
            /* Sky: deep blue at the top to a pale haze at the horizon. */
            double r = 40 + 150 * v / 300, g = 90 + 130 * v / 300, b = 200 + 40 * v / 300;
            /* A sun with a soft edge. */
            const double d = hypot(u - 380, v - 110);
            const double sun = d < 40 ? 1 : d < 70 ? (70 - d) / 30 : 0;
            r += (255 - r) * sun;
            g += (240 - g) * sun;
            b += (200 - b) * sun;
            /* Hills whose ridge wanders, with fine texture. */
            const double ridge = 300 + 60 * noise(u, 0, 120, 1) + 20 * noise(u, 0, 30, 2);
            if (v > ridge) {
                const double t = noise(u, v, 6, 3) * 0.6 + noise(u, v, 24, 4) * 0.4;
                const double shade = 0.5 + 0.5 * (v - ridge) / (512 - ridge);
                r = (60 + 80 * t) * shade;
                g = (110 + 90 * t) * shade;
                b = (40 + 40 * t) * shade;
            }
            /* Thin lines (wires), one and two pixels wide. */
            if (fabs(v - (180 + 0.25 * u)) < 0.6 || fabs(v - (200 + 0.25 * u)) < 1.1) r = g = b = 30;
            /* Grain. */
            const double grain = (lattice((int)x, (int)y, 9) - 0.5) * 12;
            unsigned char* p = pixels + 4 * ((size_t)y * w + x);
            p[0] = byte_of(r + grain);
            p[1] = byte_of(g + grain);
            p[2] = byte_of(b + grain);
            p[3] = 255;
        }
    }
    const int error = write_png(out, pixels, w, h, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 4);
    free(pixels);
    return error;
}

static int palette(const char* out) {
    const unsigned char greys[4] = {0, 85, 170, 255};
    return write_png(out, greys, 4, 1, SPNG_COLOR_TYPE_GRAYSCALE, 1);
}

static double decoded(unsigned char v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : pow((c + 0.055) / 1.055, 2.4);
}

/* Linear luminance, blurred by a Gaussian of sigma 1.5 (radius 5, edges
 * held), as doubles. */
static double* blurred_light(const struct Picture* p) {
    const size_t n = (size_t)p->width * p->height;
    double* light = malloc(n * sizeof *light);
    double* across = malloc(n * sizeof *across);
    if (!light || !across) return NULL;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* q = p->rgba + 4 * i;
        light[i] = 0.2126 * decoded(q[0]) + 0.7152 * decoded(q[1]) + 0.0722 * decoded(q[2]);
    }
    enum { R = 5 };
    double k[2 * R + 1], sum = 0;
    for (int i = -R; i <= R; ++i) sum += k[i + R] = exp(-(i * i) / (2 * 1.5 * 1.5));
    for (int i = 0; i <= 2 * R; ++i) k[i] /= sum;
    const int w = (int)p->width, h = (int)p->height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double a = 0;
            for (int i = -R; i <= R; ++i) {
                const int xi = x + i < 0 ? 0 : x + i >= w ? w - 1 : x + i;
                a += k[i + R] * light[(size_t)y * w + xi];
            }
            across[(size_t)y * w + x] = a;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double a = 0;
            for (int i = -R; i <= R; ++i) {
                const int yi = y + i < 0 ? 0 : y + i >= h ? h - 1 : y + i;
                a += k[i + R] * across[(size_t)yi * w + x];
            }
            light[(size_t)y * w + x] = a;
        }
    }
    free(across);
    return light;
}

static int quality(int count, char** paths) {
    struct Picture original;
    if (read_png(paths[0], &original)) return 1;
    double* wanted = blurred_light(&original);
    if (!wanted) return 1;
    const size_t n = (size_t)original.width * original.height;
    for (int i = 1; i < count; ++i) {
        struct Picture result;
        if (read_png(paths[i], &result)) return 1;
        if (result.width != original.width || result.height != original.height) {
            fprintf(stderr, "dither_tools: %s is not the original's size\n", paths[i]);
            return 1;
        }
        double* got = blurred_light(&result);
        if (!got) return 1;
        double sum = 0;
        for (size_t j = 0; j < n; ++j) sum += (got[j] - wanted[j]) * (got[j] - wanted[j]);
        printf("%.6f\n", sqrt(sum / (double)n));
        free(got);
        free(result.rgba);
    }
    free(wanted);
    free(original.rgba);
    return 0;
}

static int side(const char* out, int count, char** paths) {
    struct Picture pictures[8];
    unsigned width = 0, height = 0;
    const unsigned gap = 8;
    if (count > 8) return 1;
    for (int i = 0; i < count; ++i) {
        if (read_png(paths[i], &pictures[i])) return 1;
        width += pictures[i].width + (i > 0 ? gap : 0);
        if (pictures[i].height > height) height = pictures[i].height;
    }
    unsigned char* grey = malloc((size_t)width * height);
    if (!grey) return 1;
    memset(grey, 255, (size_t)width * height);
    unsigned left = 0;
    for (int i = 0; i < count; ++i) {
        for (unsigned y = 0; y < pictures[i].height; ++y) {
            for (unsigned x = 0; x < pictures[i].width; ++x) {
                grey[(size_t)y * width + left + x] = pictures[i].rgba[4 * ((size_t)y * pictures[i].width + x)];
            }
        }
        left += pictures[i].width + gap;
        free(pictures[i].rgba);
    }
    const int error = write_png(out, grey, width, height, SPNG_COLOR_TYPE_GRAYSCALE, 1);
    free(grey);
    return error;
}

int main(int argc, char** argv) {
    if (argc == 5 && strcmp(argv[1], "photo") == 0) return photo(argv[2], (unsigned)atoi(argv[3]), (unsigned)atoi(argv[4]));
    if (argc == 3 && strcmp(argv[1], "palette") == 0) return palette(argv[2]);
    if (argc >= 4 && strcmp(argv[1], "quality") == 0) return quality(argc - 2, argv + 2);
    if (argc >= 4 && strcmp(argv[1], "side") == 0) return side(argv[2], argc - 3, argv + 3);
    fprintf(stderr, "usage: dither_tools photo OUT W H | palette OUT | quality ORIGINAL RESULT... | side OUT PNG...\n");
    return 2;
}
