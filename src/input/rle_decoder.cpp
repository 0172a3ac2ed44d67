#include "input/rle_decoder.h"

#include <cstdint>
#include <utility>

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

// Runs the stream into `pixels`; false on any fault of the data, with *fault
// saying where.
bool run(Stream* s, std::int32_t width, std::int32_t height, std::int32_t depth,
         std::size_t row_bytes, unsigned char* pixels, Fault* fault) {
    std::int32_t x = 0;
    std::int32_t stored_row = 0;  // 0 is the bottom row
    auto row = [&]() {
        return pixels + static_cast<std::size_t>(height - 1 - stored_row) * row_bytes;
    };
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
            unsigned char* target = row();
            for (unsigned i = 0; i < count; ++i) {
                const unsigned pixel = depth == 8 ? value : ((i % 2 == 0) ? value >> 4 : value);
                put(target, depth, x++, pixel);
            }
            continue;
        }
        switch (value) {
            case 0:  // end of line
                if (stored_row >= height) return false;
                ++stored_row;
                x = 0;
                break;
            case 1:  // end of bitmap
                return true;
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
                x += static_cast<std::int32_t>(dx);
                stored_row += static_cast<std::int32_t>(dy);
                break;
            }
            default: {  // an absolute run of `value` pixels, padded to 16 bits
                if (stored_row >= height || static_cast<std::int32_t>(value) > width - x) return false;
                unsigned char* target = row();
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
                    put(target, depth, x++, pixel);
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

Status decode_rle(const unsigned char* data, std::size_t size, std::int32_t width,
                  std::int32_t height, std::int32_t depth, Buffer* pixels, Diagnosis* diagnosis) {
    pixels->reset();
    if (width < 0 || height < 0 || (depth != 4 && depth != 8)) {
        diagnose(diagnosis, Fact::rle_broken, 0, 0);
        return STATUS_CANNOT_READ;
    }
    const std::size_t row_bytes =
        (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 7) / 8;
    const std::size_t rows = static_cast<std::size_t>(height);
    if (rows != 0 && row_bytes > SIZE_MAX / rows) {
        diagnose(diagnosis, Fact::no_memory);
        return STATUS_NO_MEMORY;
    }
    Buffer out;
    const Status status = buffer_obtain(row_bytes * rows, &out);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(row_bytes * rows));
        return status;
    }
    Stream stream{data, data == nullptr ? 0 : size, 0};
    Fault fault{Fact::rle_broken, 0, 0};
    if (!run(&stream, width, height, depth, row_bytes, out.bytes(), &fault)) {
        // Rows are told top first, as a person sees the picture.
        const std::int64_t top_row = std::int64_t{height} - 1 - fault.stored_row;
        const std::size_t at = fault.fact == Fact::rle_unfinished ? stream.size : fault.at;
        diagnose(diagnosis, fault.fact, static_cast<std::int64_t>(at), top_row);
        return STATUS_CANNOT_READ;
    }
    *pixels = std::move(out);
    return STATUS_OK;
}
