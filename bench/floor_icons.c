/* The floor for a folder of icons: for every .bmp entry of DIR, read the
 * file whole and write the 256 bytes of its 2-bit icon beside it as .pid.
 * Creating the output files, not reading or packing, is what costs here.
 *
 *   floor_icons DIR
 */
#include <dirent.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static uint32_t get32(const unsigned char* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static int convert_one(const char* in_path, const char* out_path) {
    int fd = open(in_path, O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) return 0;
    size_t length = (size_t)st.st_size;
    unsigned char* file = calloc(length + 1, 1);
    if (file == NULL || read(fd, file, length) != (ssize_t)length) return 0;
    close(fd);
    unsigned char icon[256] = {0};
    uint32_t offset = get32(file + 10);
    if (length < 54 || offset + 32 * 32 > length) return 0;
    for (size_t y = 0; y < 32; ++y) {
        const unsigned char* row = file + offset + (31 - y) * 32;
        for (size_t x = 0; x < 32; ++x) {
            unsigned v = row[x] < 4 ? row[x] : 0;
            icon[y * 8 + x / 4] = (unsigned char)(icon[y * 8 + x / 4] | v << (6 - 2 * (x % 4)));
        }
    }
    free(file);
    fd = open(out_path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || write(fd, icon, sizeof icon) != (ssize_t)sizeof icon) return 0;
    return close(fd) == 0;
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    DIR* dir = opendir(argv[1]);
    if (dir == NULL) return 1;
    struct dirent* entry;
    char in_path[4096];
    char out_path[4096];
    while ((entry = readdir(dir)) != NULL) {
        size_t n = strlen(entry->d_name);
        if (n < 4 || strcmp(entry->d_name + n - 4, ".bmp") != 0) continue;
        snprintf(in_path, sizeof in_path, "%s/%s", argv[1], entry->d_name);
        snprintf(out_path, sizeof out_path, "%s/%.*s.pid", argv[1], (int)(n - 4), entry->d_name);
        if (!convert_one(in_path, out_path)) return 1;
    }
    closedir(dir);
    return 0;
}
