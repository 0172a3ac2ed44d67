#include "input/bmp_reader.h"

#include <bit>
#include <cstring>
#include <span>

#include "common/buffer.h"
#include "common/little_endian.h"
#include "input/bmp_layout.h"
#include "input/rle_decoder.h"

namespace {

// Stored rows are read in blocks of about this many bytes (a row at least).
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

bool recognise(const unsigned char* first, std::size_t count) {
    return count >= 2 && first[0] == 'B' && first[1] == 'M';
}

// The file's first bytes and what its headers say.
struct BmpFile {
    unsigned char head_bytes[BMP_HEAD_BYTES];
    std::span<const unsigned char> head;
    BmpInfo info;
};

Status open_bmp(const PictureSource& source, BmpFile* bmp, Diagnosis* diagnosis) {
    const std::size_t count = source.size < BMP_HEAD_BYTES ? static_cast<std::size_t>(source.size) : BMP_HEAD_BYTES;
    Status status = STATUS_OK;
    const unsigned char* head = source_bytes(source, 0, count, bmp->head_bytes, &status, diagnosis);
    if (head == nullptr) return status;
    bmp->head = {head, count};
    return read_bmp_info(bmp->head, source.size, &bmp->info, diagnosis);
}

Status read_header(const PictureSource& source, PictureHeader* header, Diagnosis* diagnosis) {
    BmpFile bmp;
    const Status status = open_bmp(source, &bmp, diagnosis);
    if (status != STATUS_OK) return status;
    const BmpInfo& info = bmp.info;
    *header = PictureHeader{};
    header->width = info.width;
    header->height = info.height;
    header->pixels = bmp_holds_indices(info) ? RowPixels::indices : RowPixels::rgba;
    header->index_bits = static_cast<std::uint8_t>(bmp_holds_indices(info) ? info.bit_count : 8);
    bmp_index_refusal(info, &header->not_by_index);
    bmp_colour_refusal(info, &header->not_by_colour);
    return STATUS_OK;
}

// The headers again and the rows' layout from them: each question reads
// what it needs itself, so that no state lies between them.
Status open_layout(const PictureSource& source, BmpFile* bmp, BmpLayout* layout, Diagnosis* diagnosis) {
    const Status status = open_bmp(source, bmp, diagnosis);
    return status == STATUS_OK ? plan_bmp_layout(bmp->info, layout, diagnosis) : status;
}

Status check_limits(const PictureSource& source, const PictureHeader&, Diagnosis* diagnosis) {
    BmpFile bmp;
    BmpLayout layout{};
    return open_layout(source, &bmp, &layout, diagnosis);
}

Status check_rows(const PictureSource& source, const PictureHeader&, Diagnosis* diagnosis) {
    BmpFile bmp;
    BmpLayout layout{};
    Status status = open_layout(source, &bmp, &layout, diagnosis);
    if (status == STATUS_OK && !bmp_holds_indices(bmp.info)) {
        BmpMasks masks{};
        status = read_bmp_masks(bmp.head, source.size, bmp.info, &masks, diagnosis);
    }
    if (status == STATUS_OK) status = check_bmp_rows(layout, source.size, diagnosis);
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

Status obtain(std::size_t bytes, Buffer* buffer, Diagnosis* diagnosis) {
    const Status status = buffer_obtain(bytes, buffer);
    if (status != STATUS_OK) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(bytes));
    return status;
}

// Uncompressed rows, top row first: from the file's memory as they lie, or
// read a block of neighbouring rows at a time, the block's rows handed over
// from the top one down.
Status stored_rows(const PictureSource& source, const BmpFile& bmp, const BmpLayout& layout, const RowSink& sink,
                   Diagnosis* diagnosis) {
    const std::size_t width = static_cast<std::size_t>(layout.width);
    const std::size_t height = static_cast<std::size_t>(layout.height);
    const bool indices = bmp_holds_indices(bmp.info);
    Buffer converted;
    Channel channels[4] = {};
    Status status = STATUS_OK;
    if (!indices) {
        BmpMasks masks{};
        status = read_bmp_masks(bmp.head, source.size, bmp.info, &masks, diagnosis);
        if (status == STATUS_OK) status = obtain(width * 4, &converted, diagnosis);
        if (status != STATUS_OK) return status;
        channels[0] = channel_of(masks.red);
        channels[1] = channel_of(masks.green);
        channels[2] = channel_of(masks.blue);
        channels[3] = channel_of(masks.alpha);
    }
    const std::size_t per_block = layout.stride >= kBlockBytes ? 1 : kBlockBytes / layout.stride;
    Buffer block;
    if (source.memory == nullptr) {
        status = obtain((per_block - 1) * layout.stride + layout.row_bytes, &block, diagnosis);
        if (status != STATUS_OK) return status;
    }
    for (std::size_t y = 0; y < height;) {
        // The block holds the next rows to hand over, stored side by side.
        const std::size_t count = height - y < per_block ? height - y : per_block;
        const std::size_t first_stored = layout.bottom_up ? height - y - count : y;
        const std::size_t bytes = (count - 1) * layout.stride + layout.row_bytes;
        const unsigned char* rows = source_bytes(source, layout.offset + first_stored * layout.stride, bytes,
                                                 block.bytes(), &status, diagnosis);
        if (rows == nullptr) return status;
        for (std::size_t k = 0; k < count; ++k, ++y) {
            const std::size_t in_block = layout.bottom_up ? count - 1 - k : k;
            const unsigned char* row = rows + in_block * layout.stride;
            if (!indices) {
                true_colour_row(row, width, layout.depth, channels, converted.bytes());
                row = converted.bytes();
            }
            status = sink.row(sink.context, static_cast<std::uint32_t>(y), row);
            if (status != STATUS_OK) return status;
        }
    }
    return STATUS_OK;
}

struct RunLengthRows {
    const RowSink* sink;
    std::int32_t height;
};

Status hand_over_stored_row(void* context, std::int32_t stored_row, const unsigned char* row) {
    const RunLengthRows* rows = static_cast<const RunLengthRows*>(context);
    return rows->sink->row(rows->sink->context, static_cast<std::uint32_t>(rows->height - 1 - stored_row), row);
}

// Run-length data is decoded as it lies, bottom row first, each row handed
// over as the stream finishes it; the compressed stream is read whole.
Status run_length_rows(const PictureSource& source, const BmpLayout& layout, const RowSink& sink,
                       Diagnosis* diagnosis) {
    const std::uint64_t length = source.size - layout.offset;
    Buffer stream;
    Status status = STATUS_OK;
    if (source.memory == nullptr) {
        status = obtain(static_cast<std::size_t>(length), &stream, diagnosis);
        if (status != STATUS_OK) return status;
    }
    const unsigned char* data = source_bytes(source, layout.offset, static_cast<std::size_t>(length), stream.bytes(),
                                             &status, diagnosis);
    if (data == nullptr) return status;
    RunLengthRows rows{&sink, layout.height};
    status = decode_rle_rows(data, static_cast<std::size_t>(length), layout.width, layout.height, layout.depth,
                             hand_over_stored_row, &rows, diagnosis);
    // The decoder counts from the start of its data; a person counts from the file's.
    if (status == STATUS_CANNOT_READ && diagnosis != nullptr &&
        (diagnosis->fact == Fact::rle_broken || diagnosis->fact == Fact::rle_past_top ||
         diagnosis->fact == Fact::rle_unfinished)) {
        diagnosis_shift_value(diagnosis, 0, static_cast<std::int64_t>(layout.offset));
    }
    return status;
}

Status read_palette(const PictureSource& source, const BmpInfo& info, const RowSink& sink, Diagnosis* diagnosis) {
    PaletteColour palette[MAX_PALETTE_ENTRIES];
    const std::uint16_t count = bmp_palette_count(info, source.size);
    if (count == 0) return sink.palette(sink.context, palette, 0);
    unsigned char scratch[MAX_PALETTE_ENTRIES * BMP_PALETTE_ENTRY_BYTES];
    Status status = STATUS_OK;
    const unsigned char* bytes = source_bytes(source, info.palette_offset, count * std::size_t{info.palette_entry_bytes},
                                              scratch, &status, diagnosis);
    if (bytes == nullptr) return status;
    decode_bmp_palette(bytes, count, info, palette);
    return sink.palette(sink.context, palette, count);
}

Status read_rows(const PictureSource& source, const PictureHeader&, const RowSink& sink, Diagnosis* diagnosis) {
    BmpFile bmp;
    BmpLayout layout{};
    Status status = open_layout(source, &bmp, &layout, diagnosis);
    if (status == STATUS_OK && bmp_holds_indices(bmp.info)) status = read_palette(source, bmp.info, sink, diagnosis);
    if (status != STATUS_OK) return status;
    // Run-length data is decoded even for a picture without pixels: its
    // codes must still be whole.
    if (layout.compression == BMP_RLE8 || layout.compression == BMP_RLE4) {
        return run_length_rows(source, layout, sink, diagnosis);
    }
    // Stored rows of a picture without pixels are none, however many the
    // header gives: a billion rows of no width would cost seconds for nothing.
    if (layout.width == 0 || layout.height == 0) return STATUS_OK;
    return stored_rows(source, bmp, layout, sink, diagnosis);
}

}  // namespace

const PictureReader BMP_READER = {PictureFileFormat::bmp, false, recognise, read_header, check_limits, check_rows,
                                  read_rows};
