#include "output/source_text.h"

#include <charconv>
#include <cstring>

#include "common/file_formats.h"
#include "common/name_text.h"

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

void append_piece(void* out, const char* text, std::size_t length) { append(static_cast<TextOut*>(out), text, length); }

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

// A tab, 16 values with separators and the longest ending fit in this.
constexpr std::size_t kLineBytes = 1 + 16 * 8 + 16;

// The end of an array's last line: "\r\n};\r\n" for the array, or a frame's
// closing brace, and a comma but behind the last frame.
constexpr char kArrayEnd[] = "\r\n};\r\n";
constexpr char kFrameEnd[] = "\r\n\t},\r\n";
constexpr char kLastFrameEnd[] = "\r\n\t}\r\n};\r\n";

// One body line of the n (1 to 16) values at bytes into at; the last line of
// the array (or a frame) ends in `ending` instead of a separator, null for
// any other line. Returns its length.
std::size_t put_line(char* at, const ValueTable& table, const unsigned char* bytes, std::size_t n,
                     const char* ending) {
    char* p = at;
    *p++ = '\t';
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(p, table.text[bytes[i]], 8);
        p += table.width;
    }
    if (ending != nullptr) {
        p -= 2;  // the last value has no separator
        const std::size_t length = std::strlen(ending);
        std::memcpy(p, ending, length);
        return static_cast<std::size_t>(p + length - at);
    }
    p[0] = '\r';
    p[1] = '\n';
    return static_cast<std::size_t>(p + 2 - at);
}

// The values of count bytes, 16 a line, the last line ending in `ending`.
void put_values(TextOut* out, const ValueTable& table, const unsigned char* bytes, std::size_t count,
                const char* ending) {
    for (std::size_t g = 0; g < count && out->ok; g += 16) {
        const std::size_t n = count - g < 16 ? count - g : 16;
        char* at = reserve(out, kLineBytes);
        out->used += put_line(at, table, bytes + g, n, g + n == count ? ending : nullptr);
    }
}

void append_number(TextOut* out, std::int64_t value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    append(out, digits, static_cast<std::size_t>(written.ptr - digits));
}

// The two comment lines that name the binary file and the size, and the
// two empty lines behind them, the header's include between those.
void put_comment(TextOut* out, const SourceTextNames& names, std::int64_t count) {
    append(out, SOURCE_MARKER, SOURCE_MARKER_LENGTH);
    // A line feed in the name would end the comment and leave the rest of
    // the name as code.
    show_name(names.fname, std::strlen(names.fname), append_piece, out);
    append(out, names.ext);
    append(out, "]\r\n");
    append(out, SOURCE_SIZE_PREFIX);
    append_number(out, count);
    append(out, " byte]\r\n\r\n");
    if (names.header_name != nullptr) {
        // The header's declaration stands before the definition, so that a
        // compiler checks the two against each other.
        append(out, "#include \"");
        append(out, names.header_name);
        append(out, "\"\r\n");
    }
    append(out, "\r\n");
}

// The array's name: the one given, or the one its file name makes.
const char* array_name_for(const SourceTextNames& names, char (&made)[ARRAY_NAME_FIELD]) {
    if (names.array_name != nullptr) return names.array_name;
    array_name_of(names.fname, made);
    return made;
}


// A table of one number a frame kept, beside the array: values[f] of
// frame f, or f itself where values is null.
void put_frame_table(TextOut* out, const char* array_name, const char* suffix, const char* type,
                     const SheetFrames& frames, std::uint32_t kept, const std::uint32_t* values) {
    char name[ARRAY_NAME_FIELD];
    companion_name_of(array_name, suffix + 1, name);
    append(out, "const ");
    append(out, type);
    append(out, " ");
    append(out, name);
    append(out, "[");
    append_number(out, kept);
    append(out, "] = {");
    std::uint32_t written = 0;
    for (std::uint32_t f = 0; f < frames.count; ++f) {
        if (frames.kept != nullptr && frames.kept[f] == 0) continue;
        append(out, written++ % 16 == 0 ? "\r\n\t" : " ");
        append_number(out, values != nullptr ? values[f] : f);
        if (written != kept) append(out, ",");
    }
    append(out, kept == 0 ? "};\r\n" : "\r\n};\r\n");
}

}  // namespace

bool format_source_text(const SourceTextNames& names, const unsigned char* bytes, std::int32_t count,
                        OutputForm form, TextSink sink, void* context) {
    TextOut out;
    out.used = 0;
    out.sink = sink;
    out.context = context;
    out.ok = true;

    put_comment(&out, names, count);
    char made_name[ARRAY_NAME_FIELD];
    const char* array_name = array_name_for(names, made_name);
    append(&out, "const unsigned char ");
    append(&out, array_name);
    append(&out, "[] = {\r\n");

    if (count <= 0) {
        // An empty array still closes.
        append(&out, "};\r\n");
    }
    const ValueTable& table = form == OutputForm::source_hexadecimal ? kHexadecimal : kDecimal;
    const std::size_t total = count > 0 ? static_cast<std::size_t>(count) : 0;
    put_values(&out, table, bytes, total, kArrayEnd);
    flush(&out);
    return out.ok;
}

bool format_sheet_source_text(const SourceTextNames& names, const SheetFrames& frames, OutputForm form,
                              TextSink sink, void* context) {
    TextOut out;
    out.used = 0;
    out.sink = sink;
    out.context = context;
    out.ok = true;

    std::uint32_t kept = 0;
    for (std::uint32_t f = 0; f < frames.count; ++f) kept += frames.kept == nullptr || frames.kept[f] != 0 ? 1 : 0;
    put_comment(&out, names, static_cast<std::int64_t>(std::uint64_t{kept} * frames.frame_bytes));
    append(&out, SOURCE_FRAMES_PREFIX);
    append_number(&out, kept);
    append(&out, " x ");
    append_number(&out, static_cast<std::int64_t>(frames.frame_bytes));
    append(&out, " byte]\r\n");
    char made_name[ARRAY_NAME_FIELD];
    const char* array_name = array_name_for(names, made_name);
    append(&out, "const unsigned char ");
    append(&out, array_name);
    append(&out, "[");
    append_number(&out, kept);
    append(&out, "][");
    append_number(&out, static_cast<std::int64_t>(frames.frame_bytes));
    append(&out, "] = {\r\n");
    if (kept == 0) append(&out, "};\r\n");
    const ValueTable& table = form == OutputForm::source_hexadecimal ? kHexadecimal : kDecimal;
    std::uint32_t written = 0;
    for (std::uint32_t f = 0; f < frames.count && out.ok; ++f) {
        if (frames.kept != nullptr && frames.kept[f] == 0) continue;
        ++written;
        append(&out, "\t{\r\n");
        const char* ending = written == kept ? kLastFrameEnd : kFrameEnd;
        if (frames.frame_bytes == 0) {
            append(&out, ending + 2);  // an empty frame: its brace alone
        } else {
            put_values(&out, table, frames.bytes + std::size_t{f} * frames.frame_bytes, frames.frame_bytes, ending);
        }
    }
    // The place of each frame kept, left to right and top to bottom; an
    // animation's durations, in the order of the array.
    if (frames.kept != nullptr) put_frame_table(&out, array_name, SHEET_CELLS_SUFFIX, SHEET_CELLS_TYPE, frames, kept, nullptr);
    if (frames.durations != nullptr) {
        put_frame_table(&out, array_name, FRAME_DURATIONS_SUFFIX, FRAME_DURATIONS_TYPE, frames, kept, frames.durations);
    }
    flush(&out);
    return out.ok;
}

bool format_source_text(const char* fname, const char* ext, const unsigned char* bytes, std::int32_t count,
                        OutputForm form, TextSink sink, void* context) {
    return format_source_text(SourceTextNames{fname, ext, nullptr, nullptr}, bytes, count, form, sink, context);
}
