#include "output/source_text.h"

#include <charconv>
#include <cstring>

#include "common/file_formats.h"
#include "platform/platform.h"

namespace {

// Each write request costs the file system a fixed amount on top of the
// bytes; at 16 KiB that was a third of the time of a large source. The block
// lives on the stack, which every platform grix runs on has room for.
constexpr std::size_t kBlockBytes = 128 * 1024;

// Text gathers here and goes to the sink a block at a time.
struct TextOut {
    char block[kBlockBytes];
    std::size_t used;
    TextSink sink;
    void* context;
    bool ok;
};

void flush(TextOut* out) {
    if (out->ok && out->used > 0) out->ok = out->sink(out->context, out->block, out->used);
    out->used = 0;
}

// Room for n more bytes (n at most kBlockBytes).
char* reserve(TextOut* out, std::size_t n) {
    if (out->used + n > kBlockBytes) flush(out);
    return out->block + out->used;
}

void append(TextOut* out, const char* text, std::size_t length) {
    while (length > 0) {
        const std::size_t room = kBlockBytes - out->used;
        const std::size_t part = length < room ? length : room;
        std::memcpy(out->block + out->used, text, part);
        out->used += part;
        text += part;
        length -= part;
        if (out->used == kBlockBytes) flush(out);
    }
}

void append(TextOut* out, const char* text) { append(out, text, std::strlen(text)); }

// The text of every byte value with its separator, worked out at compile
// time: "%3d, " (5 characters) or "0x%02x, " (6), each in an 8-byte slot so
// that a value is one fixed-size copy.
struct ValueTable {
    char text[256][8];
    std::size_t width;  // characters of a value and its separator
};

constexpr ValueTable make_value_table(bool hexadecimal) {
    ValueTable table{};
    constexpr char kDigits[] = "0123456789abcdef";
    table.width = hexadecimal ? 6 : 5;
    for (unsigned v = 0; v < 256; ++v) {
        char* at = table.text[v];
        if (hexadecimal) {
            at[0] = '0';
            at[1] = 'x';
            at[2] = kDigits[v >> 4];
            at[3] = kDigits[v & 0x0F];
        } else {
            at[0] = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
            at[1] = v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ';
            at[2] = static_cast<char>('0' + v % 10);
        }
        at[table.width - 2] = ',';
        at[table.width - 1] = ' ';
    }
    return table;
}

constexpr ValueTable kDecimal = make_value_table(false);
constexpr ValueTable kHexadecimal = make_value_table(true);

// A tab, 16 values with separators and "\r\n};\r\n" fit in this.
constexpr std::size_t kLineBytes = 1 + 16 * 8 + 8;

// One body line of the n (1 to 16) values at bytes into at; the last line of
// the array ends in "\r\n};" instead of a separator. Returns its length.
std::size_t put_line(char* at, const ValueTable& table, const unsigned char* bytes, std::size_t n,
                     bool last) {
    char* p = at;
    *p++ = '\t';
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(p, table.text[bytes[i]], 8);
        p += table.width;
    }
    if (last) {
        p -= 2;  // the last value has no separator
        std::memcpy(p, "\r\n};\r\n", 6);
        return static_cast<std::size_t>(p + 6 - at);
    }
    p[0] = '\r';
    p[1] = '\n';
    return static_cast<std::size_t>(p + 2 - at);
}

}  // namespace

bool format_source_text(const SourceTextNames& names, const unsigned char* bytes, std::int32_t count,
                        OutputForm form, TextSink sink, void* context) {
    TextOut out;
    out.used = 0;
    out.sink = sink;
    out.context = context;
    out.ok = true;

    append(&out, SOURCE_MARKER, SOURCE_MARKER_LENGTH);
    append(&out, names.fname);
    append(&out, names.ext);
    append(&out, "]\r\n");
    append(&out, SOURCE_SIZE_PREFIX);
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, count);
    append(&out, digits, static_cast<std::size_t>(written.ptr - digits));
    append(&out, " byte]\r\n\r\n");
    if (names.header_name != nullptr) {
        // The header's declaration stands before the definition, so that a
        // compiler checks the two against each other.
        append(&out, "#include \"");
        append(&out, names.header_name);
        append(&out, "\"\r\n");
    }
    append(&out, "\r\n");
    char made_name[ARRAY_NAME_FIELD];
    const char* array_name = names.array_name;
    if (array_name == nullptr) {
        array_name_of(names.fname, made_name);
        array_name = made_name;
    }
    append(&out, "const unsigned char ");
    append(&out, array_name);
    append(&out, "[] = {\r\n");

    if (count <= 0) {
        // An empty array still closes.
        append(&out, "};\r\n");
    }
    const ValueTable& table = form == OutputForm::source_hexadecimal ? kHexadecimal : kDecimal;
    const std::size_t total = count > 0 ? static_cast<std::size_t>(count) : 0;
    for (std::size_t g = 0; g < total && out.ok; g += 16) {
        const std::size_t n = total - g < 16 ? total - g : 16;
        char* at = reserve(&out, kLineBytes);
        out.used += put_line(at, table, bytes + g, n, g + n == total);
    }
    flush(&out);
    return out.ok;
}

bool format_source_text(const char* fname, const char* ext, const unsigned char* bytes, std::int32_t count,
                        OutputForm form, TextSink sink, void* context) {
    return format_source_text(SourceTextNames{fname, ext, nullptr, nullptr}, bytes, count, form, sink, context);
}
