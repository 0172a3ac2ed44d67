// The C header beside a C source output (--header): an include guard, the
// sizes as defines named after the array in capitals, and the array's
// extern declaration, which C++ sees as extern "C" so that it links against
// the C object. Apart from any file, so that it can be formatted in memory.
#pragma once

#include <cstdint>

#include "common/animation.h"
#include "output/source_text.h"

// The frames of a sprite sheet, one row of the two-dimensional array each.
struct SheetHeaderFacts {
    std::int32_t frame_count;   // the frames the array holds (after --skip-empty)
    std::int32_t frame_width;   // pixels
    std::int32_t frame_height;  // pixels
    std::int64_t frame_size;    // bytes of one frame's file
    // The table of the cells the frames were cut from, by their position in
    // the grid (with --skip-empty), declared as
    // `extern const unsigned short <cells_name>[NAME_FRAME_COUNT];`; null for
    // none.
    const char* cells_name;
    // A frame's height in whole 8-row tiles, in pixels, as a sprite's file
    // holds it; 0 for a mode that pads nothing, and no define.
    std::int64_t frame_padded_height = 0;
    // The grid the frames were cut from: its cells across and down, every
    // cell counted, kept by --skip-empty or not.
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    // An animation's frames (null for a sheet's cells): the table of their
    // durations, declared as `extern const unsigned long
    // <durations_name>[NAME_FRAME_COUNT];`, and the facts of its defines.
    const char* durations_name = nullptr;
    const AnimationFacts* animation = nullptr;
    // One byte a frame of the file, 0 for one --skip-empty left out; null
    // when every frame is kept.
    const unsigned char* kept = nullptr;
};

struct HeaderFacts {
    const char* array_name;  // a C identifier
    std::int32_t width;      // the picture's (a sheet's whole) pixels
    std::int32_t height;
    std::int64_t size;  // bytes of the whole array: sizeof name == NAME_SIZE
    // A sheet: name[NAME_FRAME_COUNT][NAME_FRAME_SIZE] and its defines;
    // null for one picture: name[NAME_SIZE].
    const SheetHeaderFacts* sheet;
    // One sprite's height in whole 8-row tiles, in pixels, which NAME_SIZE
    // counts; 0 for a mode that pads nothing, and no define. A sheet says
    // its frames' instead.
    std::int64_t padded_height = 0;
};

// Formats the header with CR LF line ends, as its C source has them: the
// guard GRIX_NAME_H, the defines NAME_WIDTH, NAME_HEIGHT, NAME_SIZE, for a
// sprite NAME_PADDED_HEIGHT (and for a sheet NAME_FRAME_COUNT,
// NAME_FRAME_WIDTH, NAME_FRAME_HEIGHT, NAME_FRAME_SIZE, for sprites
// NAME_FRAME_PADDED_HEIGHT, then NAME_COLUMNS and NAME_ROWS; for an
// animation NAME_LOOP_COUNT where the file has one, and for each tag
// NAME_TAG_WORD_FIRST (an index into the array), NAME_TAG_WORD_COUNT,
// NAME_TAG_WORD_DIRECTION and where it has one NAME_TAG_WORD_REPEAT, the
// word by tag_word_of), where NAME is
// macro_prefix_of(array_name), and the declarations. The defines added
// later come after the older ones, so that a header's earlier lines stay
// as they were. Returns false when the sink refused a piece.
bool format_header_text(const HeaderFacts& facts, TextSink sink, void* context);
