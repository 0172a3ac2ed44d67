/*
 * Adapts the GIF decoder to the reader table that picks and runs picture formats. The header comes
 * from a full survey of the file, which also decides whether rows travel as palette indices or as
 * RGBA. Reading rows then decodes frame by frame, and a callback passes each composited screen on
 * to the row sink, with all frames stacked into one run of rows.
 */
#include <cstring>

#include "common/buffer.h"
#include "common/grey_levels.h"
#include "common/limits.h"
#include "input/animation_readers.h"
#include "input/gif_reader.h"

namespace {

bool recognise(const unsigned char* first, std::size_t count) { return gif_recognise(first, count); }

// The reader guards its own memory with the default budget; --max-pixels
// is the stage's to judge, over every frame together.
constexpr std::uint64_t kReaderBudget = LIMITS.pixels;

// Walks the whole file, since the frame count and the choice of pixel kind are known only at its
// end. On failure the header is left untouched.
Status read_header(const PictureSource& source, PictureHeader* header, Diagnosis* diagnosis) {
    GifAnimation animation;
    const Status status = gif_survey(source, kReaderBudget, &animation, diagnosis);
    if (status != Status::ok) return status;
    *header = PictureHeader{};
    header->width = animation.width;
    header->height = animation.height;
    header->frame_count = animation.frame_count;
    header->loop_count = animation.loop_count;
    header->index_bits = 8;
    header->rgba_on_request = true;
    header->not_by_index = animation.not_by_index;
    header->pixels = animation.not_by_index.fact == Fact::none ? RowPixels::indices : RowPixels::rgba;
    return Status::ok;
}

// The survey of read_header checked every size and the data's length.
Status check_nothing(const PictureSource&, const PictureHeader&, Diagnosis*) { return Status::ok; }

struct Handing {
    const RowSink* sink;
    const PictureHeader* header;
    unsigned char* row;  // by index: a row with the transparent index moved past the levels
    std::int32_t transparent = -1;  // the index of the screen's transparent pixels, when one of 0 to 3
};

// Called once per composited frame, in order; a status other than ok from the sink ends the read.
Status hand_over_frame(void* context, const GifAnimation& animation, const GifFrame& frame) {
    Handing* h = static_cast<Handing*>(context);
    const RowSink& sink = *h->sink;
    Status status = Status::ok;
    const bool by_index = h->header->pixels == RowPixels::indices;
    // By index, the survey has found one palette shared by all frames, so it is sent once, and the
    // transparent index found here stays in the context for later frames.
    if (frame.number == 0 && by_index) {
        for (std::uint16_t i = 0; i < frame.palette_count && i < FIRST_TRANSPARENT_INDEX; ++i) {
            if (frame.palette[i].alpha == 0) h->transparent = i;
        }
        status = sink.palette(sink.context, frame.palette, frame.palette_count);
        if (status != Status::ok) return status;
    }
    if (sink.frame != nullptr) {
        // Hundredths of a second as stored, in milliseconds: 0 stays 0.
        status = sink.frame(sink.context, frame.number, frame.delay_cs * 10);
        if (status != Status::ok) return status;
    }
    const std::size_t stride = std::size_t{animation.width} * (by_index ? 1 : 4);
    // Rows are numbered through the animation: with a height of 10, row 3 of frame 2 is row 23.
    const std::uint32_t first_row = frame.number * animation.height;
    for (std::uint32_t y = 0; y < animation.height; ++y) {
        const unsigned char* pixels = frame.pixels + std::size_t{y} * stride;
        // Only set by index, where a pixel is one byte, so stepping over stride visits pixels. The
        // change is made in a copy because the next frame is drawn over this screen.
        if (h->transparent >= 0) {
            for (std::size_t x = 0; x < stride; ++x) {
                h->row[x] = pixels[x] == h->transparent ? LEVEL_TRANSPARENT : pixels[x];
            }
            pixels = h->row;
        }
        status = sink.row(sink.context, first_row + y, pixels);
        if (status != Status::ok) return status;
    }
    return Status::ok;
}

Status read_rows(const PictureSource& source, const PictureHeader& header, const RowSink& sink,
                 Diagnosis* diagnosis) {
    Buffer row;
    if (header.pixels == RowPixels::indices) {
        const auto bytes = static_cast<std::size_t>(header.width);
        const Status status = buffer_obtain(bytes, &row);
        if (status != Status::ok) {
            diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(bytes));
            return status;
        }
    }
    // Points at locals, which is sound because the frames are handed over before gif_read_frames
    // returns.
    Handing handing{&sink, &header, row.bytes()};
    return gif_read_frames(source, kReaderBudget, header.pixels, GifFrameSink{&handing, hand_over_frame}, diagnosis);
}

}  // namespace

const PictureReader GIF_READER = {PictureFileFormat::gif, true, recognise, read_header, check_nothing, check_nothing,
                                  read_rows};
