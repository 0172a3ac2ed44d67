#include "input/rle_decoder.h"

#include <cstdint>
#include <cstring>

#include "common/buffer.h"

namespace {

struct Stream {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

bool take(Stream* s, unsigned* out) {
    if (s->at >= s->size) return false;
    *out = s->data[s->at++];
    return true;
}

void put(unsigned char* row, std::int32_t depth, std::int32_t x, unsigned value) {
    if (depth == 8) {
        row[x] = static_cast<unsigned char>(value);
        return;
    }
    unsigned char* byte = row + x / 2;
    const unsigned shift = (x % 2 == 0) ? 4u : 0u;
    *byte = static_cast<unsigned char>((*byte & ~(0x0Fu << shift)) | ((value & 0x0Fu) << shift));
}

// Where the stream broke: the offset of the code that did, and its row.
struct Fault {
    Fact fact;
    std::size_t at;
    std::int32_t stored_row;
};

// The row being drawn, and what becomes of it once the stream moves on.
struct Rows {
    std::int32_t height;
    std::size_t row_bytes;
    unsigned char* row;  // row_bytes, the stored row being drawn
    RleRowSink sink;
    void* context;
    Status status = STATUS_OK;

    // Hands over the rows from `from` up to, not including, `to` (those past
    // the top are none), the first as drawn and the rest empty; the row is
    // cleared for the next one.
    bool hand_over(std::int32_t from, std::int32_t to) {
        if (row_bytes == 0) return true;
        for (std::int32_t r = from; r < to && r < height; ++r) {
            status = sink(context, r, row);
            if (status != STATUS_OK) return false;
            std::memset(row, 0, row_bytes);
        }
        return true;
    }
};

// Runs the stream; false on any fault of the data, with *fault saying where,
// or when the sink stopped it (rows->status).
bool run(Stream* s, std::int32_t width, std::int32_t height, std::int32_t depth, Rows* rows, Fault* fault) {
    std::int32_t x = 0;
    std::int32_t stored_row = 0;  // 0 is the bottom row
    for (;;) {
        unsigned count = 0;
        unsigned value = 0;
        // Every fault below is of the code that starts here, unless the data
        // runs out first.
        *fault = Fault{stored_row >= height ? Fact::rle_past_top : Fact::rle_broken, s->at, stored_row};
        if (!take(s, &count) || !take(s, &value)) {
            fault->fact = Fact::rle_unfinished;
            return false;
        }
        if (count > 0) {
            // An encoded run: at depth 4 the two nibbles take turns.
            if (stored_row >= height || static_cast<std::int32_t>(count) > width - x) return false;
            for (unsigned i = 0; i < count; ++i) {
                const unsigned pixel = depth == 8 ? value : ((i % 2 == 0) ? value >> 4 : value);
                put(rows->row, depth, x++, pixel);
            }
            continue;
        }
        switch (value) {
            case 0:  // end of line
                if (stored_row >= height) return false;
                if (!rows->hand_over(stored_row, stored_row + 1)) return false;
                ++stored_row;
                x = 0;
                break;
            case 1:  // end of bitmap: the rows not drawn stay 0
                return rows->hand_over(stored_row, height);
            case 2: {  // delta: right, then up
                unsigned dx = 0;
                unsigned dy = 0;
                if (!take(s, &dx) || !take(s, &dy)) {
                    fault->fact = Fact::rle_unfinished;
                    return false;
                }
                if (static_cast<std::int32_t>(dx) > width - x ||
                    static_cast<std::int32_t>(dy) > height - stored_row) {
                    return false;
                }
                if (dy > 0 && !rows->hand_over(stored_row, stored_row + static_cast<std::int32_t>(dy))) return false;
                x += static_cast<std::int32_t>(dx);
                stored_row += static_cast<std::int32_t>(dy);
                break;
            }
            default: {  // an absolute run of `value` pixels, padded to 16 bits
                if (stored_row >= height || static_cast<std::int32_t>(value) > width - x) return false;
                const unsigned bytes = depth == 8 ? value : (value + 1) / 2;
                unsigned byte = 0;
                for (unsigned i = 0; i < value; ++i) {
                    if (depth == 8 || i % 2 == 0) {
                        if (!take(s, &byte)) {
                            fault->fact = Fact::rle_unfinished;
                            return false;
                        }
                    }
                    const unsigned pixel = depth == 8 ? byte : ((i % 2 == 0) ? byte >> 4 : byte);
                    put(rows->row, depth, x++, pixel);
                }
                unsigned pad = 0;
                if (bytes % 2 != 0 && !take(s, &pad)) {
                    fault->fact = Fact::rle_unfinished;
                    return false;
                }
                break;
            }
        }
    }
}

}  // namespace

Status decode_rle_rows(const unsigned char* data, std::size_t size, std::int32_t width, std::int32_t height,
                       std::int32_t depth, RleRowSink sink, void* context, Diagnosis* diagnosis) {
    if (width < 0 || height < 0 || (depth != 4 && depth != 8)) {
        diagnose(diagnosis, Fact::rle_broken, 0, 0);
        return STATUS_CANNOT_READ;
    }
    const std::size_t row_bytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 7) / 8;
    Buffer row;
    const Status status = buffer_obtain(row_bytes, &row);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(row_bytes));
        return status;
    }
    Stream stream{data, data == nullptr ? 0 : size, 0};
    Rows rows{height, row_bytes, row.bytes(), sink, context};
    Fault fault{Fact::rle_broken, 0, 0};
    if (!run(&stream, width, height, depth, &rows, &fault)) {
        if (rows.status != STATUS_OK) return rows.status;
        // Rows are told top first, as a person sees the picture.
        const std::int64_t top_row = std::int64_t{height} - 1 - fault.stored_row;
        const std::size_t at = fault.fact == Fact::rle_unfinished ? stream.size : fault.at;
        diagnose(diagnosis, fault.fact, static_cast<std::int64_t>(at), top_row);
        return STATUS_CANNOT_READ;
    }
    return STATUS_OK;
}
