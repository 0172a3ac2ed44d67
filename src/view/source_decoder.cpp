#include "view/source_decoder.h"

#include <cstdint>
#include <cstring>

#include "common/file_formats.h"
#include "view/not_grix_output.h"
#include "view/view_status.h"

namespace {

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
        v = v * base + static_cast<unsigned>(d);
        if (v > limit) return false;
        ++c->at;
    }
    *value = v;
    return c->at != start;
}

bool read_byte_value(Cursor* c, unsigned char* value) {
    const unsigned char* start = c->at;
    unsigned base = 10;
    if (c->end - c->at >= 2 && c->at[0] == '0' && (c->at[1] == 'x' || c->at[1] == 'X')) {
        c->at += 2;
        base = 16;
    }
    std::uint64_t v = 0;
    if (!read_number(c, base, 255, &v)) {
        c->at = start;  // a broken value is told where it starts
        return false;
    }
    *value = static_cast<unsigned char>(v);
    return true;
}

// Walks the values from just behind "{" to "}". Counts them, and stores them
// when out is given (it then has room for every value). On false *broken is
// where a value, a comma or the "}" was wanted.
bool read_values(Cursor c, std::uint64_t* count, unsigned char* out, const unsigned char** broken) {
    std::uint64_t n = 0;
    skip_spaces(&c);
    if (c.at < c.end && *c.at == '}') {
        *count = 0;
        return true;
    }
    for (;;) {
        skip_spaces(&c);
        unsigned char value = 0;
        *broken = c.at;
        if (!read_byte_value(&c, &value)) return false;
        if (out != nullptr) out[n] = value;
        ++n;
        skip_spaces(&c);
        *broken = c.at;
        if (c.at >= c.end) return false;
        if (*c.at == '}') break;
        if (*c.at != ',') return false;
        ++c.at;
    }
    *count = n;
    return true;
}

const unsigned char* find_byte(const unsigned char* from, const unsigned char* end, unsigned char b) {
    const void* hit = std::memchr(from, b, static_cast<std::size_t>(end - from));
    return hit != nullptr ? static_cast<const unsigned char*>(hit) : end;
}

bool starts_with(const unsigned char* at, const unsigned char* end, const char* text) {
    std::size_t n = std::strlen(text);
    return static_cast<std::size_t>(end - at) >= n && std::memcmp(at, text, n) == 0;
}

// Line and column, both from 1, of a place in the text, as an editor shows
// them (a column counts bytes).
void diagnose_broken(Diagnosis* diagnosis, const unsigned char* text, const unsigned char* at) {
    std::int64_t line = 1;
    const unsigned char* line_start = text;
    for (const unsigned char* p = text; p < at; ++p) {
        if (*p == '\n') {
            ++line;
            line_start = p + 1;
        }
    }
    diagnose(diagnosis, Fact::source_values_broken, line, at - line_start + 1);
}

Status refuse(Diagnosis* diagnosis, Fact fact) {
    diagnose(diagnosis, fact);
    return STATUS_NOT_GRIX_FILE;
}

}  // namespace

Status decode_source_text(const unsigned char* text, std::size_t count, InputKind* kind, Buffer* bytes,
                          Diagnosis* diagnosis) {
    bytes->reset();
    *kind = InputKind::unknown;
    const unsigned char* end = text + count;
    if (!starts_with(text, end, SOURCE_MARKER)) return refuse_not_grix_output(text, count, diagnosis);

    // The name runs to the last "]" of the line: a trail byte may be a "]" too.
    const unsigned char* name = text + SOURCE_MARKER_LENGTH;
    const unsigned char* line_end = find_byte(name, end, '\n');
    const unsigned char* close = nullptr;
    for (const unsigned char* p = name; p < line_end; ++p) {
        if (*p == ']') close = p;
    }
    if (close == nullptr) return refuse(diagnosis, Fact::source_no_name);
    const unsigned char* dot = nullptr;
    for (const unsigned char* p = name; p < close; ++p) {
        if (*p == '.') dot = p;
    }
    if (dot == nullptr) return refuse(diagnosis, Fact::source_no_name);
    InputKind named = kind_from_extension(reinterpret_cast<const char*>(dot),
                                          static_cast<std::uint64_t>(close - dot));
    if (named != InputKind::pgd && named != InputKind::pid && named != InputKind::psp) {
        return refuse(diagnosis, Fact::source_no_name);
    }

    // "//SIZE[N byte]" on the next line, when it is there, must agree.
    bool has_size = false;
    std::uint64_t stated = 0;
    Cursor size_line{line_end < end ? line_end + 1 : end, end};
    if (starts_with(size_line.at, end, SOURCE_SIZE_PREFIX)) {
        size_line.at += sizeof SOURCE_SIZE_PREFIX - 1;
        has_size = read_number(&size_line, 10, UINT32_MAX, &stated);
    }

    const unsigned char* open = find_byte(line_end, end, '{');
    if (open == end) return refuse(diagnosis, Fact::source_no_array);
    Cursor values{open + 1, end};
    std::uint64_t n = 0;
    const unsigned char* broken = nullptr;
    if (!read_values(values, &n, nullptr, &broken)) {
        diagnose_broken(diagnosis, text, broken);
        return STATUS_NOT_GRIX_FILE;
    }
    if (has_size && stated != n) {
        diagnose(diagnosis, Fact::source_size_mismatch, static_cast<std::int64_t>(stated), static_cast<std::int64_t>(n));
        return STATUS_SIZE_MISMATCH;
    }
    Status status = buffer_obtain(static_cast<std::size_t>(n), bytes);
    if (status != STATUS_OK) {
        diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(n));
        return status;
    }
    if (n > 0) read_values(values, &n, bytes->bytes(), &broken);
    *kind = named;
    return STATUS_OK;
}
