#include "output/header_text.h"

#include <charconv>
#include <cstddef>
#include <cstring>

#include "common/file_formats.h"

namespace {

// A header is a few hundred bytes: each piece goes straight to the sink.
struct HeaderOut {
    TextSink sink;
    void* context;
    bool ok;
};

void put(HeaderOut* out, const char* text) {
    if (out->ok) out->ok = out->sink(out->context, text, std::strlen(text));
}

void put_number(HeaderOut* out, std::int64_t value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits - 1, value);
    *written.ptr = '\0';
    put(out, digits);
}

void put_define(HeaderOut* out, const char* prefix, const char* suffix, std::int64_t value) {
    put(out, "#define ");
    put(out, prefix);
    put(out, suffix);
    put(out, " ");
    put_number(out, value);
    put(out, "\r\n");
}

}  // namespace

bool format_header_text(const HeaderFacts& facts, TextSink sink, void* context) {
    HeaderOut out{sink, context, true};
    char prefix[ARRAY_NAME_FIELD];
    macro_prefix_of(facts.array_name, prefix);
    const SheetHeaderFacts* sheet = facts.sheet;

    // No file name here: the names of the array and the defines are
    // identifiers, so nothing in the header needs escaping.
    put(&out, "// The sizes and the declaration of the array ");
    put(&out, facts.array_name);
    put(&out, ", written by grix;\r\n// the C source beside this header defines it.\r\n");
    put(&out, "#ifndef GRIX_");
    put(&out, prefix);
    put(&out, "_H\r\n#define GRIX_");
    put(&out, prefix);
    put(&out, "_H\r\n\r\n");

    put_define(&out, prefix, "_WIDTH", facts.width);
    put_define(&out, prefix, "_HEIGHT", facts.height);
    put_define(&out, prefix, "_SIZE", facts.size);
    if (sheet == nullptr && facts.padded_height != 0) put_define(&out, prefix, "_PADDED_HEIGHT", facts.padded_height);
    if (sheet != nullptr) {
        put_define(&out, prefix, "_FRAME_COUNT", sheet->frame_count);
        put_define(&out, prefix, "_FRAME_WIDTH", sheet->frame_width);
        put_define(&out, prefix, "_FRAME_HEIGHT", sheet->frame_height);
        put_define(&out, prefix, "_FRAME_SIZE", sheet->frame_size);
        if (sheet->frame_padded_height != 0) {
            put_define(&out, prefix, "_FRAME_PADDED_HEIGHT", sheet->frame_padded_height);
        }
        put_define(&out, prefix, "_COLUMNS", sheet->columns);
        put_define(&out, prefix, "_ROWS", sheet->rows);
    }

    put(&out, "\r\n#ifdef __cplusplus\r\nextern \"C\" {\r\n#endif\r\n\r\n");
    put(&out, "extern const unsigned char ");
    put(&out, facts.array_name);
    if (sheet != nullptr) {
        put(&out, "[");
        put(&out, prefix);
        put(&out, "_FRAME_COUNT][");
        put(&out, prefix);
        put(&out, "_FRAME_SIZE];\r\n");
        if (sheet->cells_name != nullptr) {
            put(&out, "extern const ");
            put(&out, SHEET_CELLS_TYPE);
            put(&out, " ");
            put(&out, sheet->cells_name);
            put(&out, "[");
            put(&out, prefix);
            put(&out, "_FRAME_COUNT];\r\n");
        }
    } else {
        put(&out, "[");
        put(&out, prefix);
        put(&out, "_SIZE];\r\n");
    }
    put(&out, "\r\n#ifdef __cplusplus\r\n}\r\n#endif\r\n\r\n#endif\r\n");
    return out.ok;
}
