#include "input/bmp_reader.h"

#include <bit>
#include <span>

#include "common/buffer.h"
#include "common/little_endian.h"
#include "input/bmp_layout.h"
#include "input/rle_decoder.h"

namespace {

std::span<const unsigned char> whole_file(const PictureSource& source) {
    return {source.memory, static_cast<std::size_t>(source.size)};
}

bool recognise(const unsigned char* first, std::size_t count) {
    return count >= 2 && first[0] == 'B' && first[1] == 'M';
}

Status read_header(const PictureSource& source, PictureHeader* header, Diagnosis* diagnosis) {
    BmpInfo info{};
    const Status status = read_bmp_info(whole_file(source), &info, diagnosis);
    if (status != STATUS_OK) return status;
    *header = PictureHeader{};
    header->width = info.width;
    header->height = info.height;
    header->pixels = bmp_holds_indices(info) ? RowPixels::indices : RowPixels::rgba;
    header->index_bits = static_cast<std::uint8_t>(bmp_holds_indices(info) ? info.bit_count : 8);
    bmp_index_refusal(info, &header->not_by_index);
    bmp_colour_refusal(info, &header->not_by_colour);
    return STATUS_OK;
}

Status check_limits(const PictureSource& source, const PictureHeader&, Diagnosis* diagnosis) {
    BmpInfo info{};
    Status status = read_bmp_info(whole_file(source), &info, diagnosis);
    BmpLayout layout{};
    if (status == STATUS_OK) status = plan_bmp_layout(info, &layout, diagnosis);
    return status;
}

Status check_rows(const PictureSource& source, const PictureHeader&, Diagnosis* diagnosis) {
    const std::span<const unsigned char> file = whole_file(source);
    BmpInfo info{};
    Status status = read_bmp_info(file, &info, diagnosis);
    BmpLayout layout{};
    if (status == STATUS_OK) status = plan_bmp_layout(info, &layout, diagnosis);
    if (status == STATUS_OK && !bmp_holds_indices(info)) {
        BmpMasks masks{};
        status = read_bmp_masks(file, info, &masks, diagnosis);
    }
    if (status == STATUS_OK) status = check_bmp_rows(layout, file.size(), diagnosis);
    return status;
}

// One channel's bits scaled to 0..255; a channel without bits is 0.
struct Channel {
    std::uint32_t mask;
    unsigned shift;
    std::uint32_t top;  // the largest value of the channel
};

Channel channel_of(std::uint32_t mask) {
    if (mask == 0) return Channel{0, 0, 0};
    const unsigned shift = static_cast<unsigned>(std::countr_zero(mask));
    return Channel{mask, shift, mask >> shift};
}

std::uint8_t scaled(const Channel& c, std::uint32_t pixel) {
    if (c.top == 0) return 0;
    const std::uint64_t value = (pixel & c.mask) >> c.shift;
    if (c.top == 255) return static_cast<std::uint8_t>(value);
    return static_cast<std::uint8_t>((value * 255 + c.top / 2) / c.top);
}

// One stored true-colour row to RGBA.
void true_colour_row(const unsigned char* row, std::size_t width, std::int32_t depth, const Channel (&channels)[4],
                     unsigned char* out) {
    for (std::size_t x = 0; x < width; ++x, out += 4) {
        if (depth == 24) {
            const unsigned char* p = row + 3 * x;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            out[3] = 255;
            continue;
        }
        const std::uint32_t pixel = depth == 16 ? read_u16le(row + 2 * x) : read_u32le(row + 4 * x);
        out[0] = scaled(channels[0], pixel);
        out[1] = scaled(channels[1], pixel);
        out[2] = scaled(channels[2], pixel);
        out[3] = channels[3].top == 0 ? 255 : scaled(channels[3], pixel);
    }
}

Status stored_rows(std::span<const unsigned char> file, const BmpInfo& info, const BmpLayout& layout,
                   const RowSink& sink, Diagnosis* diagnosis) {
    const std::size_t width = static_cast<std::size_t>(layout.width);
    const std::size_t height = static_cast<std::size_t>(layout.height);
    Buffer converted;
    Channel channels[4] = {};
    const bool indices = bmp_holds_indices(info);
    if (!indices) {
        BmpMasks masks{};
        Status status = read_bmp_masks(file, info, &masks, diagnosis);
        if (status != STATUS_OK) return status;
        channels[0] = channel_of(masks.red);
        channels[1] = channel_of(masks.green);
        channels[2] = channel_of(masks.blue);
        channels[3] = channel_of(masks.alpha);
        status = buffer_obtain(width * 4, &converted);
        if (status != STATUS_OK) {
            diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(width * 4));
            return status;
        }
    }
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t stored = layout.bottom_up ? height - 1 - y : y;
        const unsigned char* row = file.data() + layout.offset + stored * layout.stride;
        if (!indices) {
            true_colour_row(row, width, layout.depth, channels, converted.bytes());
            row = converted.bytes();
        }
        const Status status = sink.row(sink.context, static_cast<std::uint32_t>(y), row);
        if (status != STATUS_OK) return status;
    }
    return STATUS_OK;
}

Status run_length_rows(std::span<const unsigned char> file, const BmpLayout& layout, const RowSink& sink,
                       Diagnosis* diagnosis) {
    Buffer pixels;
    const Status status = decode_rle(file.data() + layout.offset, file.size() - layout.offset, layout.width,
                                     layout.height, layout.depth, &pixels, diagnosis);
    if (status != STATUS_OK) {
        // The decoder counts from the start of its data; a person counts from the file's.
        if (diagnosis != nullptr && (diagnosis->fact == Fact::rle_broken || diagnosis->fact == Fact::rle_past_top ||
                                     diagnosis->fact == Fact::rle_unfinished)) {
            diagnosis_shift_value(diagnosis, 0, static_cast<std::int64_t>(layout.offset));
        }
        return status;
    }
    const std::size_t height = layout.width == 0 ? 0 : static_cast<std::size_t>(layout.height);
    for (std::size_t y = 0; y < height; ++y) {
        const Status row_status =
            sink.row(sink.context, static_cast<std::uint32_t>(y), pixels.bytes() + y * layout.row_bytes);
        if (row_status != STATUS_OK) return row_status;
    }
    return STATUS_OK;
}

Status read_rows(const PictureSource& source, const PictureHeader&, const RowSink& sink, Diagnosis* diagnosis) {
    const std::span<const unsigned char> file = whole_file(source);
    BmpInfo info{};
    Status status = read_bmp_info(file, &info, diagnosis);
    BmpLayout layout{};
    if (status == STATUS_OK) status = plan_bmp_layout(info, &layout, diagnosis);
    if (status != STATUS_OK) return status;
    if (bmp_holds_indices(info)) {
        PaletteColour palette[MAX_PALETTE_ENTRIES];
        const std::uint16_t count = read_bmp_palette(file, info, palette);
        status = sink.palette(sink.context, palette, count);
        if (status != STATUS_OK) return status;
    }
    // Run-length data is decoded even for a picture without pixels: its
    // codes must still be whole.
    if (layout.compression == BMP_RLE8 || layout.compression == BMP_RLE4) {
        return run_length_rows(file, layout, sink, diagnosis);
    }
    // Stored rows of a picture without pixels are none, however many the
    // header gives: a billion rows of no width would cost seconds for nothing.
    if (layout.width == 0 || layout.height == 0) return STATUS_OK;
    return stored_rows(file, info, layout, sink, diagnosis);
}

}  // namespace

const PictureReader BMP_READER = {PictureFileFormat::bmp, recognise, read_header, check_limits, check_rows,
                                    read_rows};
