#include "image/bmp_reader.h"

// Placeholder until the reader lands.
Buffer load_file(const char*, Status* status) {
    *status = STATUS_CANNOT_READ;
    return Buffer{nullptr, 0};
}
