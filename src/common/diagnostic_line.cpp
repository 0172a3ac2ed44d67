/*
 * Turns a Diagnosis into one line of text by walking a format string and replacing each {field} in
 * it with pieces taken from the diagnosis. format_diagnostic picks the format and hands it to
 * expand, which sends plain runs straight on and gives each known field to field, which in turn
 * picks the writer for it. After the fact come its hints, expanded the same way, and then the line
 * feed. Pieces go to the LineSink as they are made, so the order of calls is the order of the
 * words. print_diagnostic supplies a sink that gathers them in a ConsoleLine, begun before and
 * ended after.
 */
#include "common/diagnostic_line.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "common/fact_texts.h"
#include "common/name_text.h"

namespace {

// What the writers need for one expansion. It refers to the diagnosis and the sink without copying
// them, so both must outlive it; format_diagnostic builds a new one for each hint.
struct Line {
    const Diagnosis& diagnosis;
    const char* path;
    MessageLanguage language;
    const LineSink& sink;
    const Hint* hint = nullptr;  // the hint whose words are being told, null in the fact's own
};

void text(const Line& line, const char* bytes, std::size_t count) {
    // Empty runs are common, as when a format starts with a field or has two fields side by side,
    // and they stop here instead of reaching the sink.
    if (count > 0) line.sink.text(line.sink.context, bytes, count);
}

void text(const Line& line, const char* bytes) { text(line, bytes, std::strlen(bytes)); }

// 4118 as "4,118"; negative numbers keep their sign.
void number(const Line& line, std::int64_t value) {
    // The longest int64_t has a sign and 19 digits, 20 characters; six commas make it 26, so both
    // buffers have room.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%" PRId64, value);
    const char* start = digits[0] == '-' ? digits + 1 : digits;
    const std::size_t length = std::strlen(start);
    char grouped[48];
    std::size_t used = 0;
    if (start != digits) grouped[used++] = '-';
    for (std::size_t i = 0; i < length; ++i) {
        // A comma goes in when the digits left are a multiple of three: of the 4 digits of 4118,
        // three are left at i = 1. The test for i > 0 keeps 255 from becoming ",255".
        if (i > 0 && (length - i) % 3 == 0) grouped[used++] = ',';
        grouped[used++] = start[i];
    }
    text(line, grouped, used);
}

// The palette fields: entries that hold a value other than -1, or their values.
void entry_list(const Line& line, bool values) {
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        // Any negative value is skipped, but the later ones still count: 0, -1, 85, 255 gives "0,
        // 2, 3" as entries and "0, 85, 255" as values.
        if (line.diagnosis.values[i] < 0) continue;
        if (!first) text(line, ", ");
        first = false;
        number(line, values ? line.diagnosis.values[i] : i);
    }
}

// Shows the start of a file: values[0] is the number of bytes and values[1] holds them packed, the
// first one highest. A count of zero writes nothing.
void first_bytes(const Line& line) {
    // At most the eight bytes that values[1] can hold.
    const std::int64_t shown = line.diagnosis.values[0] < 8 ? line.diagnosis.values[0] : 8;
    for (std::int64_t i = 0; i < shown; ++i) {
        char hex[4];
        // With 4 bytes in 0x47494638 the shifts are 24, 16, 8 and 0, which gives "47 49 46 38".
        const auto byte = static_cast<unsigned>((line.diagnosis.values[1] >> (8 * (shown - 1 - i))) & 0xFF);
        std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", byte);
        text(line, hex);
    }
}

void colour(const Line& line, std::int64_t rgb) {
    char hex[8];
    // The mask drops bits 24 and up, so ranked_colours can pass a value that still carries its
    // level.
    std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    text(line, hex);
}

// The colours of the fact, each with its place, as a list.
void colour_places(const Line& line) {
    const ColourListWords& words = colour_list_words(line.language);
    const Diagnosis& d = line.diagnosis;
    const std::size_t count = d.colour_count < DIAGNOSIS_COLOURS ? d.colour_count : DIAGNOSIS_COLOURS;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text(line, words.separator);
        colour(line, d.colours[i].rgb);
        char place[32];
        // The place is not written through number: its comma parts x from y, so "12,345" means x
        // 12, y 345.
        std::snprintf(place, sizeof place, "%u,%u", static_cast<unsigned>(d.colours[i].x),
                      static_cast<unsigned>(d.colours[i].y));
        text(line, words.place_open);
        text(line, place);
        text(line, words.place_close);
    }
}

// Values 0 to 3: a colour with its level in bits 24 and up, -1 past the last.
void ranked_colours(const Line& line) {
    const ColourListWords& words = colour_list_words(line.language);
    for (int i = 0; i < 4; ++i) {
        const std::int64_t value = line.diagnosis.values[i];
        // The list ends at the first negative value, so the colours must fill the values from 0 on
        // without a gap.
        if (value < 0) break;
        if (i > 0) text(line, words.separator);
        colour(line, value);
        text(line, words.level_before);
        text(line, level_text(value >> 24, line.language));
    }
}

// The bytes of a zero-terminated field, all of them when it is full.
std::size_t field_length(const char* bytes, std::size_t size) {
    const void* end = std::memchr(bytes, '\0', size);
    return end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - bytes) : size;
}

// A name of the fact: the system's or the user's bytes, never converted.
void name(const Line& line, std::size_t index) {
    const char* bytes = line.diagnosis.names[index];
    const void* end = std::memchr(bytes, '\0', NAME_FIELD);
    const std::size_t count = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - bytes)
                                             : static_cast<std::size_t>(NAME_FIELD);
    // An empty name sends nothing and the words around it stay. A name that fills its field has no
    // terminator, hence the bounded search above.
    if (count > 0) line.sink.name(line.sink.context, bytes, count);
}

// A letter as typed; a byte that is no letter of ASCII (the first byte of a
// Japanese character) would show as half a character, so it is shown by
// its value.
void letter(const Line& line, std::int64_t value) {
    const auto byte = static_cast<unsigned>(value & 0xFF);
    char shown[8];
    // Space and DEL fall outside the range too, as they would not be seen: 'x' shows as x, but a
    // space as 0x20.
    if (byte > 0x20 && byte < 0x7F) {
        shown[0] = static_cast<char>(byte);
        shown[1] = '\0';
    } else {
        std::snprintf(shown, sizeof shown, "0x%02X", byte);
    }
    text(line, shown);
}

// Declared ahead because field and expand call each other: some fields stand for words that are
// formats themselves. Such a format must not lead back to its own field, or the calls would not
// end.
void expand(const Line& line, const char* format);

// ": cell 3 (x 48, y 0)" behind the path, for a fact of one cell of a
// sheet; ": frame 3" for one frame of an animation.
void cell_of(const Line& line) {
    const Diagnosis& d = line.diagnosis;
    const CellWords& words = cell_words(line.language);
    if (d.cell_is_frame) {
        text(line, words.frame);
        number(line, d.cell);
        return;
    }
    text(line, words.before);
    number(line, d.cell);
    text(line, words.place_open);
    number(line, d.cell_x);
    text(line, words.place_middle);
    number(line, d.cell_y);
    text(line, words.place_close);
}

void field(const Line& line, FactField field) {
    const Diagnosis& d = line.diagnosis;
    switch (field) {
        case FactField::path:
            line.sink.name(line.sink.context, line.path, std::strlen(line.path));
            // A negative cell means the fact is about the whole file. The cell's words go out as
            // text, so the sink's name function gets the path alone.
            if (d.cell >= 0) cell_of(line);
            break;
        case FactField::value0: number(line, d.values[0]); break;
        case FactField::value1: number(line, d.values[1]); break;
        case FactField::value2: number(line, d.values[2]); break;
        case FactField::value3: number(line, d.values[3]); break;
        case FactField::value4: number(line, d.values[4]); break;
        case FactField::value5: number(line, d.values[5]); break;
        case FactField::value6: number(line, d.values[6]); break;
        case FactField::value7: number(line, d.values[7]); break;
        case FactField::plural0:
            // Zero takes the plural as well: "0 files", "1 file".
            if (d.values[0] != 1) text(line, "s");
            break;
        case FactField::first_bytes: first_bytes(line); break;
        case FactField::format_clause:
            // The clause has fields of its own, and is left out when the fact has no text to put
            // in it.
            if (d.text[0] != '\0') expand(line, known_format_clause(line.language));
            break;
        case FactField::text: {
            const void* end = std::memchr(d.text, '\0', sizeof d.text);
            text(line, d.text,
                 end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - d.text) : sizeof d.text);
            break;
        }
        case FactField::colour_type: text(line, png_colour_type_text(d.values[0], line.language)); break;
        case FactField::colour0: colour(line, d.values[0]); break;
        case FactField::colour1: colour(line, d.values[1]); break;
        case FactField::colour_places: colour_places(line); break;
        case FactField::ranked: ranked_colours(line); break;
        case FactField::system_reason:
            // The reason's words are expanded as a format, against the same diagnosis, so they can
            // tell the code in values[1]: "system error 1,234,567".
            expand(line, system_reason_text(static_cast<SystemReason>(d.values[0]),
                                            static_cast<std::int32_t>(d.values[1]), line.language));
            break;
        case FactField::search_reason:
            text(line, search_reason_text(static_cast<SearchReason>(d.values[0]), line.language));
            break;
        case FactField::mode: text(line, mode_text(static_cast<Mode>(d.values[3]), line.language)); break;
        case FactField::mode7: text(line, mode_text(static_cast<Mode>(d.values[7]), line.language)); break;
        case FactField::compression: text(line, compression_text(d.values[0], line.language)); break;
        case FactField::entries: entry_list(line, false); break;
        case FactField::entry_values: entry_list(line, true); break;
        case FactField::name0: name(line, 0); break;
        case FactField::name1: name(line, 1); break;
        case FactField::letter: letter(line, d.values[0]); break;
        case FactField::colour_a: colour(line, d.colour_count > 0 ? d.colours[0].rgb : 0); break;
        case FactField::colour_b: colour(line, d.colour_count > 1 ? d.colours[1].rgb : 0); break;
        case FactField::hint_option:
            // In a fact's own format there is no hint and this field writes nothing. The option
            // goes out as text, while the value below is the user's bytes and goes out as a name.
            if (line.hint != nullptr) text(line, line.hint->option, field_length(line.hint->option, sizeof line.hint->option));
            break;
        case FactField::hint_value:
            if (line.hint != nullptr) {
                const std::size_t count = field_length(line.hint->value, sizeof line.hint->value);
                if (count > 0) line.sink.name(line.sink.context, line.hint->value, count);
            }
            break;
    }
}

// plain marks the start of the run not yet sent and at the place being read. On each field the run
// before it is sent, then both move past the brace.
void expand(const Line& line, const char* format) {
    const char* plain = format;
    const char* at = format;
    while (*at != '\0') {
        if (*at != '{') {
            // Steps by whole characters, because the second byte of a Shift_JIS character can
            // equal '{' and would be taken for a field.
            at += format_char_length(at, line.language);
            continue;
        }
        const char* end = std::strchr(at, '}');
        // A brace that is never closed ends the expansion: the run before it is still sent, the
        // rest is not.
        if (end == nullptr) break;
        text(line, plain, static_cast<std::size_t>(at - plain));
        FactField found{};
        // A field the table does not know leaves no trace in the line; the tests check that the
        // formats name known ones.
        if (find_fact_field(at + 1, static_cast<std::size_t>(end - at - 1), &found)) field(line, found);
        at = plain = end + 1;
    }
    text(line, plain, static_cast<std::size_t>(at - plain));
}

void line_text(void* line, const char* bytes, std::size_t count) {
    console_line_text(static_cast<ConsoleLine*>(line), bytes, count);
}

void line_name_piece(void* line, const char* bytes, std::size_t count) {
    console_line_name(static_cast<ConsoleLine*>(line), bytes, count);
}

// show_name cuts the name into pieces and passes each to line_name_piece, with the same line as
// context.
void line_name(void* line, const char* bytes, std::size_t count) { show_name(bytes, count, line_name_piece, line); }

}  // namespace

LineSink console_line_sink(ConsoleLine* line) { return LineSink{line, line_text, line_name}; }

void format_diagnostic(const char* path, Status status, const Diagnosis& diagnosis, MessageLanguage language,
                       const LineSink& sink) {
    Diagnosis shown = diagnosis;
    const char* format = fact_format(diagnosis.fact, language);
    if (format == nullptr || diagnosis.fact == Fact::none) {
        // A fact without words is replaced by a blank diagnosis that carries the exit status, as
        // in "failed with status 11". The caller's diagnosis stays as it was, since shown is a
        // copy.
        shown = Diagnosis{};
        shown.values[0] = exit_status(status);
        format = fact_format(Fact::none, language);
    }
    const Line line{shown, path, language, sink};
    expand(line, format);
    const std::size_t hints = shown.hint_count < DIAGNOSIS_HINTS ? shown.hint_count : DIAGNOSIS_HINTS;
    for (std::size_t i = 0; i < hints; ++i) {
        const char* words = hint_format(shown.hints[i].kind, language);
        // Hints read the same diagnosis as the fact, with their own option and value added. A kind
        // without words is passed over.
        if (words != nullptr) expand(Line{shown, path, language, sink, &shown.hints[i]}, words);
    }
    text(line, "\n");
}

void print_diagnostic(const char* path, Status status, const Diagnosis& diagnosis) {
    ConsoleLine line;
    console_line_begin(&line, ConsoleStream::error);
    format_diagnostic(path, status, diagnosis, platform_message_language(), console_line_sink(&line));
    console_line_end(&line);
}

