/*
 * Asks each reader in table order whether a picture's first bytes are its own, and returns the
 * first that accepts them.
 */
#include "input/picture_readers.h"

#include "input/animation_readers.h"
#include "input/bmp_reader.h"
#include "input/png_reader.h"

namespace {

// One row per format grix reads. A build without giflib reads no GIF, and
// says that it is one.
const PictureReader* const kReaders[] = {
    &PNG_READER,
    &BMP_READER,
    &ASEPRITE_READER,
#if defined(GRIX_HAVE_GIFLIB)
    &GIF_READER,
#endif
};

}  // namespace

const PictureReader* find_picture_reader(const unsigned char* first, std::size_t count) {
    for (const PictureReader* reader : kReaders) {
        if (reader->recognise(first, count)) return reader;
    }
    return nullptr;
}

const PictureReader* find_source_reader(const PictureSource& source) {
    unsigned char first[PICTURE_FIRST_BYTES] = {};
    // A file of 3 bytes gives count 3: source_bytes refuses a request past the end.
    const std::size_t count = source.size < PICTURE_FIRST_BYTES ? static_cast<std::size_t>(source.size)
                                                                 : PICTURE_FIRST_BYTES;
    Status status = STATUS_OK;
    // The reason for a failed read is dropped here; plan_picture, given null, reads the bytes
    // again to report it.
    const unsigned char* bytes = source_bytes(source, 0, count, first, &status, nullptr);
    return bytes != nullptr ? find_picture_reader(bytes, count) : nullptr;
}
