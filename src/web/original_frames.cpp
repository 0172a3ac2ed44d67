/*
 * Decodes the frames of an animated picture into one RGBA buffer, thinned to a pixel budget, and
 * writes the facts about them as JSON. The read opens the file, takes the header, checks it, sizes
 * the buffers and only then lets the reader push rows and durations through the sink's callbacks.
 * Those callbacks rely on the size, count and step already set in the frames. A failed read leaves
 * the result in its empty state, with count 0.
 */
#include "web/original_frames.h"

#include <cmath>
#include <cstring>

#include "input/picture_file.h"
#include "input/picture_readers.h"

namespace {

struct Collecting {
    OriginalFrames* frames;
    std::uint32_t stride;  // bytes of one sampled row
};

Status ignore_palette(void*, const PaletteColour*, std::uint16_t) { return Status::ok; }

Status take_duration(void* context, std::uint32_t, std::uint32_t duration_ms) {
    return static_cast<Collecting*>(context)->frames->durations_ms.push(duration_ms);
}

// Row y of the tall picture: row y % height of frame y / height.
Status take_row(void* context, std::uint32_t y, const unsigned char* pixels) {
    const Collecting* c = static_cast<const Collecting*>(context);
    const OriginalFrames& f = *c->frames;
    const std::uint32_t frame = y / f.height;
    const std::uint32_t row = y % f.height;
    // Rows past the last counted frame are dropped, as the buffer has no room for them. With step
    // 2, rows 0, 2, 4 of a frame pass and rows 1, 3, 5 do not.
    if (frame >= f.count || row % f.step != 0) return Status::ok;
    // For frames of 16 x 16 at step 2 the stride is 32: y = 38 is row 6 of frame 2, so it goes to
    // sampled row 2 * 8 + 3 = 19, byte 608.
    unsigned char* to = c->frames->rgba.bytes() +
                        (std::size_t{frame} * f.sampled_height() + row / f.step) * c->stride;
    // Takes as many pixels as sampled_width() counts, so a row fills its stride exactly: width 5
    // at step 2 takes x = 0, 2, 4, and (5 + 1) / 2 is 3.
    for (std::uint32_t x = 0; x < f.width; x += f.step, to += 4) std::memcpy(to, pixels + std::size_t{x} * 4, 4);
    return Status::ok;
}

const char* format_name(PictureFileFormat format) {
    return format == PictureFileFormat::gif ? "gif" : "aseprite";
}

}  // namespace

Status read_original_frames(const char* path, std::uint64_t budget_pixels, OriginalFrames* frames) {
    *frames = OriginalFrames{};
    // Read in pieces: a large picture of another format is not read whole
    // only to be told apart.
    PictureFile file;
    Status status = open_picture_file(path, &file, nullptr, 0);
    if (status != Status::ok) return status;
    const PictureReader* reader = find_source_reader(file.source);
    if (reader == nullptr || !reader->animated) return Status::ok;
    PictureHeader header;
    status = reader->read_header(file.source, &header, nullptr);
    if (status != Status::ok) return status;
    // take_row divides by the height, and a negative size would turn into a huge one in the
    // unsigned casts below.
    if (header.width <= 0 || header.height <= 0 || header.frame_count == 0) return Status::cannot_read;
    // Composited colours whatever the file's mode: the page shows the
    // original as the artist drew it.
    if (header.pixels != RowPixels::rgba && !header.rgba_on_request) return Status::bad_depth;
    // Set before the checks and the read, since all of them are given this header.
    header.pixels = RowPixels::rgba;
    status = reader->check_limits(file.source, header, nullptr);
    if (status == Status::ok) status = reader->check_rows(file.source, header, nullptr);
    if (status != Status::ok) return status;

    frames->format = reader->format;
    frames->width = static_cast<std::uint32_t>(header.width);
    frames->height = static_cast<std::uint32_t>(header.height);
    frames->count = header.frame_count;
    const double all = static_cast<double>(header.width) * static_cast<double>(header.height) * header.frame_count;
    const double budget = budget_pixels > 0 ? static_cast<double>(budget_pixels) : 1.0;
    // The step thins both directions, hence the square root: 4 frames of 16 x 16 are 1024 pixels,
    // a budget of 256 gives a ratio of 4 and step 2, which keeps 4 * 8 * 8 = 256.
    frames->step = all <= budget ? 1u : static_cast<std::uint32_t>(std::ceil(std::sqrt(all / budget)));
    // Only valid once the step is set, as both sampled sizes are derived from it.
    const std::uint32_t stride = frames->sampled_width() * 4;
    status = buffer_obtain(std::size_t{stride} * frames->sampled_height() * frames->count, &frames->rgba);
    if (status == Status::ok) status = frames->durations_ms.reserve(frames->count);
    if (status != Status::ok) {
        *frames = OriginalFrames{};
        return Status::no_memory;
    }
    Collecting collecting{frames, stride};
    RowSink sink{&collecting, ignore_palette, take_row};
    sink.frame = take_duration;
    status = reader->read_rows(file.source, header, sink, nullptr);
    // A reader that gave more or fewer durations than frames is refused, so that entry i of the
    // list belongs to frame i.
    if (status == Status::ok && frames->durations_ms.size() != frames->count) status = Status::cannot_read;
    if (status != Status::ok) *frames = OriginalFrames{};
    return status;
}

void write_original_frames_json(JsonText* json, const OriginalFrames& frames) {
    if (frames.count == 0) {
        json_null(json);
        return;
    }
    json->append("{");
    json_key(json, "format");
    json_utf8(json, format_name(frames.format));
    json_key(json, "width");
    json_int(json, frames.width);
    json_key(json, "height");
    json_int(json, frames.height);
    json_key(json, "frames");
    json_int(json, frames.count);
    json_key(json, "step");
    json_int(json, frames.step);
    json_key(json, "durations");
    json->append("[");
    for (std::size_t i = 0; i < frames.durations_ms.size(); ++i) {
        json_item(json);
        json_int(json, frames.durations_ms.data()[i]);
    }
    json->append("]}");
}
