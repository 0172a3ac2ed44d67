/*
 * Tries a fixed table of readers in order and returns the first whose signature test accepts the
 * bytes, or null when none does.
 */
#include "input/picture_readers.h"

#include "input/bmp_reader.h"
#include "input/png_reader.h"

namespace {

// One row per format grix reads.
const PictureReader* const kReaders[] = {&PNG_READER, &BMP_READER};

}  // namespace

const PictureReader* find_picture_reader(const unsigned char* first, std::size_t count) {
    for (const PictureReader* reader : kReaders) {
        if (reader->recognise(first, count)) return reader;
    }
    return nullptr;
}
