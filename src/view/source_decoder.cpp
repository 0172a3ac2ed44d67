#include "view/source_decoder.h"

#include <cstring>

#include "common/file_formats.h"
#include "common/little_endian.h"
#include "common/sheet_layout.h"
#include "view/not_grix_output.h"
#include "view/view_status.h"

namespace {

// The unread rest of the text, from at up to but not including end. A copy serves as a bookmark: a
// pass over the copy leaves the original where the next pass has to start.
struct Cursor {
    const unsigned char* at;
    const unsigned char* end;
};

bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void skip_spaces(Cursor* c) {
    while (c->at < c->end && is_space(*c->at)) ++c->at;
}

int digit_value(unsigned char c, unsigned base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v;
}

// One number in the base; false when there is no digit or it passes limit.
bool read_number(Cursor* c, unsigned base, std::uint64_t limit, std::uint64_t* value) {
    const unsigned char* start = c->at;
    std::uint64_t v = 0;
    while (c->at < c->end) {
        int d = digit_value(*c->at, base);
        if (d < 0) break;
        // The limit is tested after each digit, so v stays small enough for the next step: callers
        // pass at most 2^32 - 1, and 16 times that plus 15 fits in 64 bits. With limit 255, "256"
        // goes 2, 25, 256 and fails.
        v = v * base + static_cast<unsigned>(d);
        if (v > limit) return false;
        ++c->at;
    }
    *value = v;
    return c->at != start;
}

// A value of the array, decimal or 0x hexadecimal, at most limit.
bool read_value(Cursor* c, std::uint64_t limit, std::uint64_t* value) {
    const unsigned char* start = c->at;
    unsigned base = 10;
    // Both bytes of the prefix must lie before the end before they are looked at. A plain 0 stays
    // decimal.
    if (c->end - c->at >= 2 && c->at[0] == '0' && (c->at[1] == 'x' || c->at[1] == 'X')) {
        c->at += 2;
        base = 16;
    }
    if (!read_number(c, base, limit, value)) {
        c->at = start;  // a broken value is told where it starts
        return false;
    }
    return true;
}

// Where the values go: bytes, or the 16-bit numbers of the table of cells.
struct ValueSink {
    unsigned char* out;  // null: only counted
    std::uint64_t limit;
    bool wide;  // two bytes a value, little-endian
};

// Walks the values from just behind "{" to just behind "}". Counts them, and
// stores them when the sink has room for every value. On false *broken is
// where a value, a comma or the "}" was wanted.
bool read_values(Cursor* c, const ValueSink& sink, std::uint64_t* count, const unsigned char** broken) {
    std::uint64_t n = 0;
    skip_spaces(c);
    // Only here may "}" come without a value before it; behind a comma a value is required, so a
    // trailing comma is refused.
    if (c->at < c->end && *c->at == '}') {
        ++c->at;
        *count = 0;
        return true;
    }
    for (;;) {
        skip_spaces(c);
        std::uint64_t value = 0;
        *broken = c->at;
        if (!read_value(c, sink.limit, &value)) return false;
        if (sink.out != nullptr && sink.wide) put_u16le(sink.out + 2 * n, static_cast<std::uint32_t>(value));
        if (sink.out != nullptr && !sink.wide) sink.out[n] = static_cast<unsigned char>(value);
        ++n;
        skip_spaces(c);
        *broken = c->at;
        if (c->at >= c->end) return false;
        if (*c->at == '}') break;
        if (*c->at != ',') return false;
        ++c->at;
    }
    ++c->at;
    *count = n;
    return true;
}

// Gives end, not null, when the byte is missing, so callers compare with end and can use the
// result as a bound.
const unsigned char* find_byte(const unsigned char* from, const unsigned char* end, unsigned char b) {
    const void* hit = std::memchr(from, b, static_cast<std::size_t>(end - from));
    return hit != nullptr ? static_cast<const unsigned char*>(hit) : end;
}

const unsigned char* find_text(const unsigned char* from, const unsigned char* end, const char* text) {
    const std::size_t n = std::strlen(text);
    for (const unsigned char* p = from; static_cast<std::size_t>(end - p) >= n; ++p) {
        p = find_byte(p, end, static_cast<unsigned char>(text[0]));
        // The jump may land too near the end for the whole text to fit; leaving here keeps the
        // comparison within bounds.
        if (static_cast<std::size_t>(end - p) < n) break;
        if (std::memcmp(p, text, n) == 0) return p;
    }
    return end;
}

bool starts_with(const unsigned char* at, const unsigned char* end, const char* text) {
    std::size_t n = std::strlen(text);
    return static_cast<std::size_t>(end - at) >= n && std::memcmp(at, text, n) == 0;
}

// Line and column, both from 1, of a place in the text, as an editor shows
// them (a column counts bytes). The fact tells the values of bytes from the
// table of cells, whose numbers take 16 bits.
Status refuse_broken(Diagnosis* diagnosis, const unsigned char* text, const unsigned char* at,
                     Fact fact = Fact::source_values_broken) {
    std::int64_t line = 1;
    const unsigned char* line_start = text;
    for (const unsigned char* p = text; p < at; ++p) {
        if (*p == '\n') {
            ++line;
            line_start = p + 1;
        }
    }
    diagnose(diagnosis, fact, line, at - line_start + 1);
    return STATUS_NOT_GRIX_FILE;
}

Status refuse(Diagnosis* diagnosis, Fact fact) {
    diagnose(diagnosis, fact);
    return STATUS_NOT_GRIX_FILE;
}

Status mismatch(Diagnosis* diagnosis, Fact fact, std::uint64_t v0, std::uint64_t v1, std::uint64_t v2 = 0) {
    diagnose(diagnosis, fact, static_cast<std::int64_t>(v0), static_cast<std::int64_t>(v1),
             static_cast<std::int64_t>(v2));
    return STATUS_SIZE_MISMATCH;
}

Status obtain(std::uint64_t size, Buffer* out, Diagnosis* diagnosis) {
    // Where size_t has 32 bits a sheet's total can pass SIZE_MAX, and the cast would cut it down
    // to a smaller, wrong size.
    const Status status = size > SIZE_MAX ? STATUS_NO_MEMORY : buffer_obtain(static_cast<std::size_t>(size), out);
    if (status != STATUS_OK) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(size));
    return status;
}

// The kind the first line names: the name runs to the last "]" of the line,
// since a trail byte may be a "]" too.
InputKind named_kind(const unsigned char* name, const unsigned char* line_end) {
    const unsigned char* close = nullptr;
    for (const unsigned char* p = name; p < line_end; ++p) {
        if (*p == ']') close = p;
    }
    if (close == nullptr) return InputKind::unknown;
    const unsigned char* dot = nullptr;
    for (const unsigned char* p = name; p < close; ++p) {
        if (*p == '.') dot = p;
    }
    if (dot == nullptr) return InputKind::unknown;
    const InputKind kind =
        kind_from_extension(reinterpret_cast<const char*>(dot), static_cast<std::uint64_t>(close - dot));
    // A name with the extension of a source file is refused, since the values must be a file of
    // one of the binary kinds.
    return kind == InputKind::source ? InputKind::unknown : kind;
}

// "F x S byte]" behind "//FRAMES[".
bool read_frames_line(Cursor c, std::uint64_t* frames, std::uint64_t* frame_bytes) {
    if (!read_number(&c, 10, LIMITS.sheet_cells, frames)) return false;
    skip_spaces(&c);
    if (c.at >= c.end || *c.at != 'x') return false;
    ++c.at;
    skip_spaces(&c);
    if (!read_number(&c, 10, UINT32_MAX, frame_bytes)) return false;
    skip_spaces(&c);
    return starts_with(c.at, c.end, "byte]");
}

// The values of one array, from just behind its "{".
Status read_array(const unsigned char* text, Cursor values, std::uint64_t stated, bool has_size, SourceText* out,
                  Diagnosis* diagnosis) {
    std::uint64_t n = 0;
    const unsigned char* broken = nullptr;
    Cursor counting = values;
    // Counts on a copy, so values still stands at the first value for the storing pass.
    if (!read_values(&counting, ValueSink{nullptr, 255, false}, &n, &broken)) {
        return refuse_broken(diagnosis, text, broken);
    }
    if (has_size && stated != n) return mismatch(diagnosis, Fact::source_size_mismatch, stated, n);
    const Status status = obtain(n, &out->bytes, diagnosis);
    if (status != STATUS_OK) return status;
    // The same bytes passed the counting pass with the same limit, so this pass cannot fail and
    // its result is not looked at.
    if (n > 0) read_values(&values, ValueSink{out->bytes.bytes(), 255, false}, &n, &broken);
    return STATUS_OK;
}

// The frames of a sheet, from just behind the "{" of the array of arrays;
// out holds room for them when given. On STATUS_OK *c is behind the "}".
Status walk_frames(const unsigned char* text, Cursor* c, std::uint64_t frame_bytes, unsigned char* out,
                   std::uint64_t* frames, Diagnosis* diagnosis) {
    std::uint64_t n = 0;
    skip_spaces(c);
    if (c->at < c->end && *c->at == '}') {
        ++c->at;
        *frames = 0;
        return STATUS_OK;
    }
    for (;;) {
        skip_spaces(c);
        if (c->at >= c->end || *c->at != '{') return refuse_broken(diagnosis, text, c->at);
        ++c->at;
        std::uint64_t values = 0;
        const unsigned char* broken = nullptr;
        const ValueSink sink{out != nullptr ? out + n * frame_bytes : nullptr, 255, false};
        if (!read_values(c, sink, &values, &broken)) return refuse_broken(diagnosis, text, broken);
        // In a storing pass the values are written before this test, so a counting pass must have
        // checked every frame first. n counts from 0: a fault in the second frame is reported as
        // frame 1.
        if (values != frame_bytes) return mismatch(diagnosis, Fact::source_frame_size_mismatch, n, values, frame_bytes);
        ++n;
        skip_spaces(c);
        if (c->at >= c->end) return refuse_broken(diagnosis, text, c->at);
        if (*c->at == '}') break;
        if (*c->at != ',') return refuse_broken(diagnosis, text, c->at);
        ++c->at;
    }
    ++c->at;
    *frames = n;
    return STATUS_OK;
}

// The table of cells behind the array, when there is one: as many numbers
// as frames, in ascending order.
Status read_cells(const unsigned char* text, Cursor c, SourceText* out, Diagnosis* diagnosis) {
    const char* suffix = SHEET_CELLS_SUFFIX;
    const unsigned char* table = find_text(c.at, c.end, suffix);
    if (table == c.end) return STATUS_OK;
    const unsigned char* open = find_byte(table, c.end, '{');
    if (open == c.end) return refuse_broken(diagnosis, text, c.end, Fact::source_cells_broken);
    Cursor values{open + 1, c.end};
    Cursor counting = values;
    std::uint64_t n = 0;
    const unsigned char* broken = nullptr;
    constexpr std::uint64_t kLargest = LIMITS.sheet_cells - 1;
    if (!read_values(&counting, ValueSink{nullptr, kLargest, true}, &n, &broken)) {
        return refuse_broken(diagnosis, text, broken, Fact::source_cells_broken);
    }
    if (n != out->frames) return mismatch(diagnosis, Fact::source_cells_count_mismatch, n, out->frames);
    Status status = obtain(2 * n, &out->cells, diagnosis);
    if (status != STATUS_OK) return status;
    read_values(&values, ValueSink{out->cells.bytes(), kLargest, true}, &n, &broken);
    for (std::uint32_t f = 1; f < out->frames; ++f) {
        const std::uint32_t cell = source_frame_cell(*out, f);
        const std::uint32_t before = source_frame_cell(*out, f - 1);
        if (cell <= before) {
            diagnose(diagnosis, Fact::source_cells_out_of_order, cell, before);
            return STATUS_NOT_GRIX_FILE;
        }
    }
    return STATUS_OK;
}

Status read_sheet(const unsigned char* text, Cursor values, std::uint64_t stated, bool has_size,
                  std::uint64_t frames, std::uint64_t frame_bytes, SourceText* out, Diagnosis* diagnosis) {
    Cursor counting = values;
    std::uint64_t found = 0;
    // The counting pass: it stores nothing, works on a copy, and proves that each frame has
    // frame_bytes values.
    Status status = walk_frames(text, &counting, frame_bytes, nullptr, &found, diagnosis);
    if (status != STATUS_OK) return status;
    if (found != frames) return mismatch(diagnosis, Fact::source_frame_count_mismatch, frames, found);
    // At most 65,536 frames of at most 2^32 - 1 bytes: no product overflows.
    const std::uint64_t total = frames * frame_bytes;
    if (has_size && stated != total) return mismatch(diagnosis, Fact::source_size_mismatch, stated, total);
    status = obtain(total, &out->bytes, diagnosis);
    if (status != STATUS_OK) return status;
    // Fills the buffer and moves values behind the closing brace, where the search for the table
    // of cells begins.
    walk_frames(text, &values, frame_bytes, out->bytes.bytes(), &found, diagnosis);
    out->sheet = true;
    // The cast loses nothing, as the frames line was read with MAX_SHEET_CELLS as its limit. The
    // field must be set before read_cells compares its count with it.
    out->frames = static_cast<std::uint32_t>(frames);
    out->frame_bytes = frame_bytes;
    return read_cells(text, values, out, diagnosis);
}

Status decode(const unsigned char* text, std::size_t count, SourceText* out, Diagnosis* diagnosis) {
    const unsigned char* end = text + count;
    if (!starts_with(text, end, SOURCE_MARKER)) return refuse_not_grix_output(text, count, diagnosis);
    const unsigned char* name = text + SOURCE_MARKER_LENGTH;
    const unsigned char* line_end = find_byte(name, end, '\n');
    const InputKind named = named_kind(name, line_end);
    if (named == InputKind::unknown) return refuse(diagnosis, Fact::source_no_name);

    // "//SIZE[N byte]" on the next line, when it is there, must agree.
    bool has_size = false;
    std::uint64_t stated = 0;
    Cursor size_line{line_end < end ? line_end + 1 : end, end};
    if (starts_with(size_line.at, end, SOURCE_SIZE_PREFIX)) {
        size_line.at += sizeof SOURCE_SIZE_PREFIX - 1;
        // Without a readable number has_size stays false and the count is not compared.
        has_size = read_number(&size_line, 10, UINT32_MAX, &stated);
    }

    // The search starts behind the first line, so a brace in the file's name is not taken for the
    // array.
    const unsigned char* open = find_byte(line_end, end, '{');
    if (open == end) return refuse(diagnosis, Fact::source_no_array);
    // A sheet says so on a line of its own before the array.
    const unsigned char* frames_line = nullptr;
    // p stands on a line feed each time round, so p + 1 starts a line. Stopping at the first brace
    // keeps text behind it from turning a flat array into a sheet.
    for (const unsigned char* p = line_end; p < open; p = find_byte(p + 1, open, '\n')) {
        if (starts_with(p + 1, open, SOURCE_FRAMES_PREFIX)) {
            frames_line = p + 1 + (sizeof SOURCE_FRAMES_PREFIX - 1);
            break;
        }
    }
    out->kind = named;
    const Cursor values{open + 1, end};
    if (frames_line == nullptr) return read_array(text, values, stated, has_size, out, diagnosis);
    std::uint64_t frames = 0;
    std::uint64_t frame_bytes = 0;
    if (!read_frames_line(Cursor{frames_line, open}, &frames, &frame_bytes)) {
        return refuse(diagnosis, Fact::source_frames_broken);
    }
    return read_sheet(text, values, stated, has_size, frames, frame_bytes, out, diagnosis);
}

}  // namespace

Status decode_source_text(const unsigned char* text, std::size_t count, SourceText* out, Diagnosis* diagnosis) {
    *out = SourceText{};
    const Status status = decode(text, count, out, diagnosis);
    // A late refusal, such as cells out of order, comes when the kind and the bytes are already
    // filled in; clearing keeps the caller from seeing half a result.
    if (status != STATUS_OK) *out = SourceText{};
    return status;
}

std::uint32_t source_frame_cell(const SourceText& source, std::uint32_t frame) {
    // Covers both a missing table and a frame past its end. Three cells take 6 bytes: frame 2
    // needs exactly 6 and is read at offset 4, while frame 3 would need 8 and gives 3.
    if (source.cells.size() < 2 * (std::size_t{frame} + 1)) return frame;
    return read_u16le(source.cells.bytes() + 2 * std::size_t{frame});
}
