#include "output/source_text.h"

#include <charconv>
#include <cstring>

namespace {

constexpr std::size_t kBlockBytes = 16384;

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

// "%3d": right-aligned in three characters.
std::size_t put_decimal(char* at, unsigned value) {
    at[0] = value >= 100 ? static_cast<char>('0' + value / 100) : ' ';
    at[1] = value >= 10 ? static_cast<char>('0' + value / 10 % 10) : ' ';
    at[2] = static_cast<char>('0' + value % 10);
    return 3;
}

// "0x%02x": lowercase digits.
std::size_t put_hex(char* at, unsigned value) {
    static const char kDigits[] = "0123456789abcdef";
    at[0] = '0';
    at[1] = 'x';
    at[2] = kDigits[value >> 4];
    at[3] = kDigits[value & 0x0F];
    return 4;
}

}  // namespace

bool format_source_text(const char* fname, const char* ext, const unsigned char* bytes, std::int32_t count,
                        std::uint8_t output_form, TextSink sink, void* context) {
    TextOut out;
    out.used = 0;
    out.sink = sink;
    out.context = context;
    out.ok = true;

    // "//バイナリデータ[" : バイナリデータ in Shift_JIS.
    append(&out, "//\x83\x6F\x83\x43\x83\x69\x83\x8A\x83\x66\x81\x5B\x83\x5E[");
    append(&out, fname);
    append(&out, ext);
    append(&out, "]\r\n//SIZE[");
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, count);
    append(&out, digits, static_cast<std::size_t>(written.ptr - digits));
    append(&out, " byte]\r\n\r\n\r\n");
    append(&out, "const unsigned char ");
    append(&out, fname);
    append(&out, "[] = {\r\n");

    if (count <= 0) {
        // An empty array still closes.
        append(&out, "};\r\n");
    }
    const bool hexadecimal = output_form == 2;
    const std::int32_t last = count - 1;
    for (std::int32_t i = 0; i < count && out.ok; ++i) {
        // Tab, value and the longest ending ("\r\n};\r\n").
        char* at = reserve(&out, 1 + 4 + 6);
        std::size_t n = 0;
        if (i % 16 == 0) at[n++] = '\t';
        n += hexadecimal ? put_hex(at + n, bytes[i]) : put_decimal(at + n, bytes[i]);
        if (i == last) {
            std::memcpy(at + n, "\r\n};\r\n", 6);
            n += 6;
        } else if (i % 16 == 15) {
            std::memcpy(at + n, ", \r\n", 4);
            n += 4;
        } else {
            std::memcpy(at + n, ", ", 2);
            n += 2;
        }
        out.used += n;
    }
    flush(&out);
    return out.ok;
}
