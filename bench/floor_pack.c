/* The floor for one large picture: what any converter with grix's buffers
 * must do to pack an 8-bit palette BMP into a 2-bit .pgd. It reads the whole
 * file into one buffer, copies the rows top row first into an index buffer,
 * packs them into the data buffer behind a 20-byte header and stores it with
 * one write. Nothing is checked beyond what keeps it inside its buffers.
 *
 *   floor_pack IN.bmp OUT.pgd
 */
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static uint32_t get32(const unsigned char* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static void put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = (unsigned char)(v >> (8 * i));
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    int fd = open(argv[1], O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_size < 54) return 1;
    size_t length = (size_t)st.st_size;
    unsigned char* file = calloc(length, 1);
    if (file == NULL || read(fd, file, length) != (ssize_t)length) return 1;
    close(fd);

    uint32_t offset = get32(file + 10);
    int32_t width = (int32_t)get32(file + 18);
    int32_t stored_height = (int32_t)get32(file + 22);
    int32_t height = stored_height < 0 ? -stored_height : stored_height;
    if (file[28] != 8 || width % 4 != 0 ||
        offset + (size_t)width * (size_t)height > length) return 1;

    size_t w = (size_t)width;
    size_t h = (size_t)height;
    unsigned char* index = calloc(w * h, 1);
    if (index == NULL) return 1;
    for (size_t y = 0; y < h; ++y) {
        size_t stored = stored_height < 0 ? y : h - 1 - y;
        memcpy(index + y * w, file + offset + stored * w, w);
    }

    size_t data_size = w * h / 4;
    unsigned char* out = calloc(20 + data_size, 1);
    if (out == NULL) return 1;
    unsigned char lut[256] = {0, 1, 2, 3};
    unsigned char* data = out + 20;
    for (size_t i = 0; i < data_size; ++i) {
        const unsigned char* p = index + 4 * i;
        data[i] = (unsigned char)(lut[p[0]] << 6 | lut[p[1]] << 4 | lut[p[2]] << 2 | lut[p[3]]);
    }
    free(index);
    free(file);

    memcpy(out, "PMBP", 4);
    put32(out + 4, (uint32_t)(20 + data_size));
    out[8] = 2;
    out[10] = (unsigned char)w;
    out[11] = (unsigned char)(w >> 8);
    out[12] = (unsigned char)h;
    out[13] = (unsigned char)(h >> 8);
    put32(out + 16, (uint32_t)data_size);
    fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || write(fd, out, 20 + data_size) != (ssize_t)(20 + data_size)) return 1;
    if (close(fd) != 0) return 1;
    free(out);
    return 0;
}
