/*
 * Feeds the Aseprite decoder's frames to a sink as a picture reader. A sprite is opened twice:
 * once for the facts of its header, and again to draw it, when its tags go to the sink first and
 * then the frames in order. A frame is drawn whole before its rows go out, and its rows are
 * numbered on from those of the frame before. The palette follows the drawing of the first frame,
 * since drawing loads it. A status other than ok, from the decoder or the sink, ends the work at
 * once.
 */
#include <cstring>

#include "common/grey_levels.h"
#include "input/animation_readers.h"
#include "input/aseprite_reader.h"

namespace {

bool recognise(const unsigned char* first, std::size_t count) { return aseprite_recognise(first, count); }

// Whatever else the header asks for is drawn as RGBA, so an indexed sprite goes by colour once its
// header no longer says indices.
AsepritePixels pixels_for(const PictureHeader& header) {
    return header.pixels == RowPixels::indices ? AsepritePixels::indices : AsepritePixels::rgba;
}

Status read_header(const PictureSource& source, PictureHeader* header, Diagnosis* diagnosis) {
    // Opened as RGBA: the header's facts are the same either way, and an
    // RGBA sprite opens only so.
    AsepriteSprite sprite;
    // Opening walks the frames, layers, tags and tilesets but draws nothing, so damage inside a
    // cel shows up only in read_rows.
    const Status status = aseprite_open(source, LIMITS, AsepritePixels::rgba, &sprite, diagnosis);
    if (status != Status::ok) return status;
    *header = PictureHeader{};
    header->width = sprite.width;
    header->height = sprite.height;
    header->frame_count = sprite.frame_count;
    header->index_bits = 8;
    if (sprite.mode == AsepriteMode::indexed) {
        header->pixels = RowPixels::indices;
        header->rgba_on_request = true;
    } else {
        header->pixels = RowPixels::rgba;
        // Not a failure: the reason is kept in the header, and the status stays ok.
        diagnose(&header->not_by_index, Fact::aseprite_no_indices);
        diagnosis_set_text(&header->not_by_index, sprite.mode == AsepriteMode::rgba ? "RGBA" : "grayscale");
    }
    return Status::ok;
}

// aseprite_open checks every size against the file and the limits.
Status check_nothing(const PictureSource&, const PictureHeader&, Diagnosis*) { return Status::ok; }

Status hand_over_tags(const AsepriteSprite& sprite, const RowSink& sink, Diagnosis* diagnosis) {
    if (sink.tags == nullptr || sprite.tags.empty()) return Status::ok;
    GrowingArray<AnimationTag> tags;
    // Room for all the tags is taken up front, so that the pushes below need no more of it and
    // their status can be dropped.
    Status status = tags.reserve(sprite.tags.size());
    if (status != Status::ok) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(tags.bytes_asked(sprite.tags.size())));
        return status;
    }
    for (const AsepriteTag& from : sprite.tags) {
        AnimationTag tag;
        tag.first = from.first;
        tag.last = from.last;
        // A plain cast, so both enums must number the directions alike.
        tag.direction = static_cast<TagDirection>(from.direction);
        tag.repeat = from.repeat;
        std::memcpy(tag.name, from.name, sizeof tag.name);
        // The copy fills the whole field, so its last byte is set to zero to end a name that
        // reaches that far.
        tag.name[sizeof tag.name - 1] = '\0';
        (void)tags.push(tag);
    }
    return sink.tags(sink.context, tags.data(), tags.size());
}

Status hand_over_palette(const AsepriteSprite& sprite, const RowSink& sink) {
    PaletteColour palette[MAX_PALETTE_ENTRIES];
    const std::uint32_t count = sprite.palette_size < MAX_PALETTE_ENTRIES ? sprite.palette_size : MAX_PALETTE_ENTRIES;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t c = sprite.palette[i];
        // The decoder packs a colour as 0xAARRGGBB: 0x80FF4000 becomes red 255, green 64, blue 0,
        // alpha 128.
        palette[i] = PaletteColour{static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                   static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 24)};
    }
    return sink.palette(sink.context, palette, static_cast<std::uint16_t>(count));
}

Status read_rows(const PictureSource& source, const PictureHeader& header, const RowSink& sink,
                 Diagnosis* diagnosis) {
    AsepriteSprite sprite;
    Status status = aseprite_open(source, LIMITS, pixels_for(header), &sprite, diagnosis);
    if (status != Status::ok) return status;
    // The file is read again: one that changed since its header was read
    // would hand over rows the plan never counted.
    if (sprite.width != header.width || sprite.height != header.height || sprite.frame_count != header.frame_count) {
        diagnose(diagnosis, Fact::aseprite_broken, 0);
        diagnosis_set_text(diagnosis, "the file changed while it was read");
        return Status::cannot_read;
    }
    // This must stand between aseprite_open, which sets empty_index, and the first frame, whose
    // canvas is filled with it. transparent_index stays as it is, since stored pixels are compared
    // with it.
    if (sprite.pixels == AsepritePixels::indices && sprite.transparent_index < FIRST_TRANSPARENT_INDEX) {
        sprite.empty_index = LEVEL_TRANSPARENT;
    }
    status = hand_over_tags(sprite, sink, diagnosis);
    if (status != Status::ok) return status;
    for (std::uint32_t f = 0; f < sprite.frame_count; ++f) {
        AsepriteFrame frame;
        status = aseprite_next_frame(&sprite, &frame, diagnosis);
        if (status != Status::ok) return status;
        if (f == 0 && sprite.pixels == AsepritePixels::indices) {
            status = hand_over_palette(sprite, sink);
            if (status != Status::ok) return status;
        }
        if (sink.frame != nullptr) {
            status = sink.frame(sink.context, f, frame.duration_ms);
            if (status != Status::ok) return status;
        }
        // With a height of 16, row 3 of frame 2 is row 2 * 16 + 3 = 35 of the tall picture.
        const std::uint32_t first_row = f * sprite.height;
        for (std::uint32_t y = 0; y < sprite.height; ++y) {
            status = sink.row(sink.context, first_row + y, frame.pixels + std::size_t{y} * frame.stride);
            if (status != Status::ok) return status;
        }
    }
    return Status::ok;
}

}  // namespace

const PictureReader ASEPRITE_READER = {PictureFileFormat::aseprite, true, recognise,    read_header,
                                       check_nothing,                check_nothing, read_rows};
