#include "input/picture_input.h"

#include <cstring>
#include <utility>

#include "common/size_limits.h"
#include "input/colour_diagnosis.h"

namespace {

Status refuse_unknown(const PictureSource& source, Diagnosis* diagnosis) {
    if (source.size == 0) {
        diagnose(diagnosis, Fact::empty_file);
        return STATUS_CANNOT_READ;
    }
    unsigned char first[PICTURE_FIRST_BYTES] = {};
    const std::size_t count = source.size < PICTURE_FIRST_BYTES ? static_cast<std::size_t>(source.size)
                                                                 : PICTURE_FIRST_BYTES;
    Status status = STATUS_OK;
    const unsigned char* bytes = source_bytes(source, 0, count, first, &status, diagnosis);
    if (bytes == nullptr) return status;
    const PictureFormatFacts facts = recognise_picture_format(bytes, count);
    // Four bytes tell most formats and stay readable on the line.
    const std::size_t shown = facts.first_count < 4 ? facts.first_count : 4;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < shown; ++i) value = (value << 8) | facts.first[i];
    diagnose(diagnosis, Fact::unknown_format, static_cast<std::int64_t>(shown), value);
    diagnosis_set_text(diagnosis, other_format_name(facts));
    return STATUS_CANNOT_READ;
}

const PictureReader* reader_of(const PictureSource& source) {
    unsigned char first[PICTURE_FIRST_BYTES] = {};
    const std::size_t count = source.size < PICTURE_FIRST_BYTES ? static_cast<std::size_t>(source.size)
                                                                 : PICTURE_FIRST_BYTES;
    Status status = STATUS_OK;
    const unsigned char* bytes = source_bytes(source, 0, count, first, &status, nullptr);
    return bytes != nullptr ? find_picture_reader(bytes, count) : nullptr;
}

// Under -c the stage gathers the whole picture before its colours are known:
// one byte an index, or four an RGBA pixel, within a signed 32-bit count.
Status check_gathered_size(const PicturePlan& plan, Diagnosis* diagnosis) {
    if (!plan.by_colour) return STATUS_OK;
    const std::uint64_t pixels = static_cast<std::uint64_t>(plan.mode.width) * static_cast<std::uint64_t>(plan.mode.height);
    const std::uint64_t bytes = pixels * (plan.header.pixels == RowPixels::rgba ? 4 : 1);
    if (bytes <= static_cast<std::uint64_t>(MAX_COUNT)) return STATUS_OK;
    diagnose(diagnosis, Fact::data_too_large, static_cast<std::int64_t>(bytes), MAX_COUNT);
    return STATUS_TOO_LARGE;
}

// ---- Gathering the rows ------------------------------------------------------

enum class Gathered : std::uint8_t {
    packed,  // index rows as the reader gives them, 4 or 8 bits
    spread,  // one byte an index
    rgba,    // four bytes a pixel
};

struct Gather {
    Gathered kind;
    std::size_t width;
    std::size_t row_bytes;  // of the gathered picture
    unsigned index_bits;    // of the rows the reader gives
    Buffer pixels;
    std::uint16_t palette_count = 0;
    PaletteColour palette[MAX_PALETTE_ENTRIES] = {};
};

Status take_palette(void* context, const PaletteColour* entries, std::uint16_t count) {
    Gather* gather = static_cast<Gather*>(context);
    gather->palette_count = count < MAX_PALETTE_ENTRIES ? count : MAX_PALETTE_ENTRIES;
    std::memcpy(gather->palette, entries, sizeof(PaletteColour) * gather->palette_count);
    return STATUS_OK;
}

// Packed indices spread to one byte each.
void spread_row(const unsigned char* packed, std::size_t width, unsigned bits, unsigned char* out) {
    if (bits == 8) {
        std::memcpy(out, packed, width);
        return;
    }
    const unsigned per_byte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    for (std::size_t x = 0; x < width; ++x) {
        const unsigned shift = 8 - bits * static_cast<unsigned>(x % per_byte + 1);
        out[x] = static_cast<unsigned char>((packed[x / per_byte] >> shift) & mask);
    }
}

Status take_row(void* context, std::uint32_t y, const unsigned char* row) {
    Gather* gather = static_cast<Gather*>(context);
    unsigned char* out = gather->pixels.bytes() + std::size_t{y} * gather->row_bytes;
    if (gather->kind == Gathered::spread) {
        spread_row(row, gather->width, gather->index_bits, out);
    } else {
        std::memcpy(out, row, gather->row_bytes);
    }
    return STATUS_OK;
}

Status gather_rows(const PictureSource& source, const PicturePlan& plan, Gather* gather, Diagnosis* diagnosis) {
    const std::size_t width = static_cast<std::size_t>(plan.mode.width);
    const std::size_t height = static_cast<std::size_t>(plan.mode.height);
    const unsigned bits = plan.header.index_bits;
    gather->width = width;
    gather->index_bits = bits;
    if (plan.header.pixels == RowPixels::rgba) {
        gather->kind = Gathered::rgba;
        gather->row_bytes = width * 4;
    } else if (!plan.by_colour && (bits == 4 || bits == 8)) {
        gather->kind = Gathered::packed;
        gather->row_bytes = (width * bits + 7) / 8;
    } else {
        gather->kind = Gathered::spread;
        gather->row_bytes = width;
    }
    const std::size_t bytes = gather->row_bytes * height;
    Status status = buffer_obtain(bytes, &gather->pixels);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(bytes));
        return status;
    }
    const RowSink sink{gather, take_palette, take_row};
    status = plan.reader->read_rows(source, plan.header, sink, diagnosis);
    if (status != STATUS_OK) gather->pixels.reset();
    return status;
}

// The palette's first entries, for the warnings about their order.
void keep_palette_head(const Gather& gather, IndexPicture* picture) {
    const std::uint16_t known = gather.palette_count < 4 ? gather.palette_count : 4;
    picture->palette_count = known;
    for (std::size_t i = 0; i < known; ++i) {
        picture->palette[i][0] = gather.palette[i].r;
        picture->palette[i][1] = gather.palette[i].g;
        picture->palette[i][2] = gather.palette[i].b;
    }
}

Status map_colours(Gather& gather, IndexPicture* picture, ColourReport* colours, Diagnosis* diagnosis) {
    const std::uint32_t width = static_cast<std::uint32_t>(picture->width);
    const std::uint32_t height = static_cast<std::uint32_t>(picture->height);
    Status status = STATUS_OK;
    if (gather.kind == Gathered::rgba) {
        const std::size_t count = std::size_t{width} * height;
        status = buffer_obtain(count, &picture->pixels);
        if (status != STATUS_OK) {
            diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(count));
            return status;
        }
        status = map_rgba_colours(RgbaPictureView{width, height, gather.pixels.bytes()}, picture->pixels.bytes(),
                                  colours);
    } else {
        // The levels take the indices' place.
        picture->pixels = std::move(gather.pixels);
        unsigned char* indices = picture->pixels.bytes();
        status = map_palette_colours(PalettePictureView{width, height, indices, gather.palette, gather.palette_count},
                                     indices, colours);
    }
    if (status != STATUS_OK) {
        picture->pixels.reset();
        diagnose_colours(*colours, diagnosis);
    }
    return status;
}

}  // namespace

Status plan_picture(const PictureSource& source, const ConvertOptions& options, PicturePlan* plan,
                    Diagnosis* diagnosis) {
    *plan = PicturePlan{};
    plan->by_colour = options.by_colour;
    plan->reader = reader_of(source);
    if (plan->reader == nullptr) return refuse_unknown(source, diagnosis);
    Status status = plan->reader->read_header(source, &plan->header, diagnosis);
    if (status != STATUS_OK) return status;
    const PictureHeader& header = plan->header;
    status = check_mode_dimensions(options.mode, header.width, header.height, diagnosis);
    if (status != STATUS_OK) return status;
    const Diagnosis& refusal = options.by_colour ? header.not_by_colour : header.not_by_index;
    if (refusal.fact != Fact::none) {
        if (diagnosis != nullptr) *diagnosis = refusal;
        return STATUS_BAD_DEPTH;
    }
    status = plan_mode(options.mode, header.width, header.height, &plan->mode, diagnosis);
    if (status == STATUS_OK) status = plan->reader->check_limits(source, header, diagnosis);
    if (status == STATUS_OK) status = check_gathered_size(*plan, diagnosis);
    if (status == STATUS_OK) status = plan->reader->check_rows(source, header, diagnosis);
    return status;
}

Status read_index_picture(const PictureSource& source, const PicturePlan& plan, IndexPicture* picture,
                          ColourReport* colours, Diagnosis* diagnosis) {
    *colours = ColourReport{};
    *picture = IndexPicture{};
    picture->width = plan.mode.width;
    picture->height = plan.mode.height;
    Gather gather{};
    const Status status = gather_rows(source, plan, &gather, diagnosis);
    if (status != STATUS_OK) return status;
    if (plan.by_colour) {
        picture->depth = 8;
        return map_colours(gather, picture, colours, diagnosis);
    }
    keep_palette_head(gather, picture);
    picture->depth = gather.kind == Gathered::packed ? static_cast<std::int32_t>(gather.index_bits) : 8;
    picture->pixels = std::move(gather.pixels);
    return STATUS_OK;
}
