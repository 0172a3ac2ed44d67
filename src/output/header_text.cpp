/*
 * Formats the text of a C header in memory order, from the include guard through the size defines
 * to the extern declaration, and hands it piece by piece to a sink the caller supplies. Everything
 * goes through one small output state that remembers whether the sink has refused a piece, so the
 * formatting runs straight through and the result is read once at the end. Array bounds are
 * written as define names, so the defines have to come before the declarations. Tags are given in
 * file frames and converted to indexes into the array, which lacks the frames left out.
 */
#include "output/header_text.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/file_formats.h"
#include "output/tag_names.h"

namespace {

// A header is a few hundred bytes: each piece goes straight to the sink.
struct HeaderOut {
    TextSink sink;
    void* context;
    // Starts true; the first refusal makes it false and nothing sets it back.
    bool ok;
};

// After a refusal the remaining pieces are dropped here, so callers need no check between calls.
// The sink gets a length, without the terminating zero.
void put(HeaderOut* out, const char* text) {
    if (out->ok) out->ok = out->sink(out->context, text, std::strlen(text));
}

void put_number(HeaderOut* out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminator,
    // so one byte is held back for it.
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits - 1, value);
    *written.ptr = '\0';
    put(out, digits);
}

// Prefix and suffix join into one name: "HERO", "_WIDTH" and 64 give "#define HERO_WIDTH 64".
void put_define(HeaderOut* out, const char* prefix, const char* suffix, std::int64_t value) {
    put(out, "#define ");
    put(out, prefix);
    put(out, suffix);
    put(out, " ");
    put_number(out, value);
    put(out, "\r\n");
}

// The declaration of a table of one number a frame of the array.
void put_frame_table(HeaderOut* out, const char* type, const char* name, const char* prefix) {
    put(out, "extern const ");
    put(out, type);
    put(out, " ");
    put(out, name);
    put(out, "[");
    put(out, prefix);
    put(out, "_FRAME_COUNT];\r\n");
}

// The frames of the array before frame `frame` of the file, --skip-empty's
// left out.
std::int64_t kept_before(const SheetHeaderFacts& sheet, std::uint32_t frame) {
    // With no table of kept frames, a frame's number is already its index in the array.
    if (sheet.kept == nullptr) return frame;
    std::int64_t kept = 0;
    // Counts the frames strictly below the given one: for kept bytes 1, 0, 1, 1, frame 2 gives 1
    // and frame 4, one past the end, gives 3. The table must hold at least that many bytes.
    for (std::uint32_t f = 0; f < frame; ++f) kept += sheet.kept[f] != 0 ? 1 : 0;
    return kept;
}

void put_tag_defines(HeaderOut* out, const char* prefix, const SheetHeaderFacts& sheet) {
    const AnimationFacts& animation = *sheet.animation;
    if (animation.loop_count != NO_LOOP_COUNT) put_define(out, prefix, "_LOOP_COUNT", animation.loop_count);
    // One duration stands for each frame of the file, left-out ones included; sheet.frame_count
    // would be too small a limit here, since tags count the file's frames.
    const std::uint32_t frames = static_cast<std::uint32_t>(animation.durations_ms.size());
    for (std::size_t i = 0; i < animation.tags.size(); ++i) {
        const AnimationTag& tag = animation.tags[i];
        char word[TAG_WORD_FIELD];
        tag_word_of(tag, i, word);
        char name[ARRAY_NAME_FIELD + TAG_WORD_FIELD];
        std::snprintf(name, sizeof name, "%s_TAG_%s", prefix, word);
        // A tag past the last frame (a damaged file) names frames the
        // array does not have: it is held to them.
        const std::uint32_t first = tag.first < frames ? tag.first : frames;
        // One past the tag's last frame. The 1 is added only below the frame count, so it cannot
        // wrap; with 4 frames a tag from 2 to 9 becomes 2 up to 4.
        const std::uint32_t end = tag.last < frames ? tag.last + 1 : frames;
        const std::int64_t before = kept_before(sheet, first);
        put_define(out, name, "_FIRST", before);
        // Kept frames up to the end less those before the start: a tag from 1 to 3 over kept bytes
        // 1, 0, 1, 1 gives first 1 and count 3 - 1 = 2. A tag whose end lies before its start gets
        // count 0, not a negative one.
        put_define(out, name, "_COUNT", kept_before(sheet, end > first ? end : first) - before);
        const auto direction = static_cast<std::size_t>(tag.direction);
        put(out, "#define ");
        put(out, name);
        put(out, "_DIRECTION ");
        put_number(out, static_cast<std::int64_t>(direction));
        put(out, " /* ");
        // The bound check keeps a direction outside the word table from indexing past it; the
        // number in the define is still the tag's own.
        put(out, direction < std::size(TAG_DIRECTION_WORDS) ? TAG_DIRECTION_WORDS[direction] : "forward");
        put(out, " */\r\n");
        if (tag.repeat != 0) put_define(out, name, "_REPEAT", tag.repeat);
    }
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
    // A sheet skips this even when the field is set, as its frames carry their own padded height.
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
        // The tag defines come last and need the animation's facts, which a plain sheet leaves
        // null.
        if (sheet->animation != nullptr) put_tag_defines(&out, prefix, *sheet);
    }

    put(&out, "\r\n#ifdef __cplusplus\r\nextern \"C\" {\r\n#endif\r\n\r\n");
    put(&out, "extern const unsigned char ");
    put(&out, facts.array_name);
    if (sheet != nullptr) {
        put(&out, "[");
        put(&out, prefix);
        // The first bound counts frames and the second the bytes of one, so hero[i] is a whole
        // frame.
        put(&out, "_FRAME_COUNT][");
        put(&out, prefix);
        put(&out, "_FRAME_SIZE];\r\n");
        if (sheet->cells_name != nullptr) put_frame_table(&out, SHEET_CELLS_TYPE, sheet->cells_name, prefix);
        if (sheet->durations_name != nullptr) put_frame_table(&out, FRAME_DURATIONS_TYPE, sheet->durations_name, prefix);
    } else {
        put(&out, "[");
        put(&out, prefix);
        put(&out, "_SIZE];\r\n");
    }
    put(&out, "\r\n#ifdef __cplusplus\r\n}\r\n#endif\r\n\r\n#endif\r\n");
    // False if the sink refused any piece, though earlier pieces may already have reached it.
    return out.ok;
}
