// The table of picture readers, one row per file format. A file's format
// is told by its first bytes, never by its name. Every reader answers the
// same three questions; the order in which they are asked and what is
// judged between them is the stage's (input/picture_input.h), once for all
// formats.
#pragma once

#include <cstddef>

#include "common/diagnosis.h"
#include "common/status.h"
#include "input/picture_format.h"
#include "input/picture_header.h"
#include "input/picture_source.h"

struct PictureReader {
    PictureFileFormat format;
    // Whether a file of the format may hold several frames, which only its
    // header tells.
    bool animated;
    // Whether the first bytes (count of them, at most PICTURE_FIRST_BYTES)
    // are this format's signature.
    bool (*recognise)(const unsigned char* first, std::size_t count);
    // The header: cannot_read for one that cannot be read, and what libspng
    // says of a PNG it cannot start on (no_memory, too_large). Nothing of the
    // rows is read.
    Status (*read_header)(const PictureSource& source, PictureHeader* header, Diagnosis* diagnosis);
    // For a picture whose dimensions the mode accepts and whose kind of
    // pixels the conversion takes: the reader's own limits on what it holds
    // while it reads (15).
    Status (*check_limits)(const PictureSource& source, const PictureHeader& header, Diagnosis* diagnosis);
    // After every limit: that the rows can be read from the file (12),
    // without reading them.
    Status (*check_rows)(const PictureSource& source, const PictureHeader& header, Diagnosis* diagnosis);
    // Every row to the sink, top row first: 12 for damaged data, 11 when
    // memory runs out, or the sink's own status.
    Status (*read_rows)(const PictureSource& source, const PictureHeader& header, const RowSink& sink,
                        Diagnosis* diagnosis);
};

// The reader of the file whose first bytes these are, or null.
const PictureReader* find_picture_reader(const unsigned char* first, std::size_t count);

// The reader of the picture the source holds, told by its first bytes, or
// null (also for a source that cannot be read).
const PictureReader* find_source_reader(const PictureSource& source);
