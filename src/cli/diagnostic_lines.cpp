/*
 * Turns a diagnosis into one line of text in the language asked for. The fact selects a format;
 * expand copies its plain text and hands each {name} to field, which writes the value, and some
 * fields are formats themselves and go through expand again. Everything leaves in small pieces
 * through the caller's LineSink, so no buffer limits the length of a line. The path has a callback
 * of its own, which keeps it apart from the message text and its encoding.
 */
#include "cli/diagnostic_lines.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "cli/diagnostic_texts.h"

namespace {

// Carries what each helper needs during one call. It holds references, so it must not outlive the
// diagnosis and the sink it was made from.
struct Line {
    const Diagnosis& diagnosis;
    const char* path;
    MessageLanguage language;
    const LineSink& sink;
};

// Empty pieces are dropped here, so expand need not care when a format starts with a field or has
// two side by side.
void text(const Line& line, const char* bytes, std::size_t count) {
    if (count > 0) line.sink.text(line.sink.context, bytes, count);
}

void text(const Line& line, const char* bytes) { text(line, bytes, std::strlen(bytes)); }

// 4118 as "4,118"; negative numbers keep their sign.
void number(const Line& line, std::int64_t value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%" PRId64, value);
    // The sign is left out of the count of digits; otherwise -100 would come out as "-,100".
    const char* start = digits[0] == '-' ? digits + 1 : digits;
    const std::size_t length = std::strlen(start);
    char grouped[48];
    std::size_t used = 0;
    if (start != digits) grouped[used++] = '-';
    for (std::size_t i = 0; i < length; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in 4118 that
        // is before the second digit, with three left. The longest value has 19 digits, so with 6
        // commas and a sign it needs 26 characters.
        if (i > 0 && (length - i) % 3 == 0) grouped[used++] = ',';
        grouped[used++] = start[i];
    }
    text(line, grouped, used);
}

// The palette fields: entries that hold a value other than -1, or their values.
void entry_list(const Line& line, bool values) {
    // For the values 0, -1, 85, 255 this writes "0, 2, 3" as entries or "0, 85, 255" as values. A
    // gap is skipped and does not end the list.
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        if (line.diagnosis.values[i] < 0) continue;
        if (!first) text(line, ", ");
        first = false;
        number(line, values ? line.diagnosis.values[i] : i);
    }
}

void first_bytes(const Line& line) {
    // At most the eight bytes that values[1] can hold.
    const std::int64_t shown = line.diagnosis.values[0] < 8 ? line.diagnosis.values[0] : 8;
    for (std::int64_t i = 0; i < shown; ++i) {
        char hex[4];
        // The last byte sits lowest, so the shift falls by 8 each time: four bytes 0x89504E47 are
        // taken at 24, 16, 8 and 0 and give "89 50 4E 47". The mask also drops copies of the sign
        // bit when eight bytes fill the value.
        const auto byte = static_cast<unsigned>((line.diagnosis.values[1] >> (8 * (shown - 1 - i))) & 0xFF);
        std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", byte);
        text(line, hex);
    }
}

void colour(const Line& line, std::int64_t rgb) {
    char hex[8];
    // The mask lets ranked_colours pass its values with the level still in the upper bits. The
    // seven characters and the NUL fill the buffer exactly.
    std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    text(line, hex);
}

// The text's "#RRGGBB x,y" pairs, separated by spaces, as a list.
void colour_places(const Line& line) {
    const ColourListWords& words = colour_list_words(line.language);
    const char* at = line.diagnosis.text;
    // The text may fill its array without a closing NUL, so the end is worked out first and each
    // search stays within it.
    const void* nul = std::memchr(at, '\0', sizeof line.diagnosis.text);
    const char* const end = nul != nullptr ? static_cast<const char*>(nul) : at + sizeof line.diagnosis.text;
    bool first = true;
    while (at < end) {
        const char* colour_end = static_cast<const char*>(std::memchr(at, ' ', static_cast<std::size_t>(end - at)));
        if (colour_end == nullptr) colour_end = end;
        // For "#FF0000 3,4 #00FF00 5,6" the first turn finds the colour, then "3,4" as its place.
        // When the text ends after a colour, the place is empty and the colour is written without
        // brackets.
        const char* place = colour_end < end ? colour_end + 1 : end;
        const char* place_end = static_cast<const char*>(std::memchr(place, ' ', static_cast<std::size_t>(end - place)));
        if (place_end == nullptr) place_end = end;
        if (!first) text(line, words.separator);
        first = false;
        text(line, at, static_cast<std::size_t>(colour_end - at));
        if (place < place_end) {
            text(line, words.place_open);
            text(line, place, static_cast<std::size_t>(place_end - place));
            text(line, words.place_close);
        }
        at = place_end < end ? place_end + 1 : end;
    }
}

// Values 0 to 3: a colour with its level in bits 24 and up, -1 past the last.
void ranked_colours(const Line& line) {
    const ColourListWords& words = colour_list_words(line.language);
    for (int i = 0; i < 4; ++i) {
        const std::int64_t value = line.diagnosis.values[i];
        // The values are filled from the front, so the first negative one ends the list. A value
        // of 0x02FF0000 is the colour #FF0000 at level 2.
        if (value < 0) break;
        if (i > 0) text(line, words.separator);
        colour(line, value);
        text(line, words.level_before);
        text(line, level_text(value >> 24, line.language));
    }
}

// A Japanese format is Shift_JIS, whose second bytes may be "{" or "}": a
// scan for fields steps over whole characters.
std::size_t char_length(const char* at, MessageLanguage language) {
    const auto byte = static_cast<unsigned char>(*at);
    const bool lead = language == MessageLanguage::japanese &&
                      ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC));
    // The bytes 83 7B are one character although the second is "{". A lead byte just before the
    // NUL counts as one, so the scan cannot step over the end of the format.
    return lead && at[1] != '\0' ? 2 : 1;
}

// Declared ahead because field and expand call each other.
void expand(const Line& line, const char* format);

// The name points into the format and has no NUL after it, so it is compared by length and bytes.
// Case matters: {c} and {C} are different fields. An unknown name writes nothing.
void field(const Line& line, const char* name, std::size_t length) {
    const Diagnosis& d = line.diagnosis;
    auto is = [&](const char* expected) {
        return std::strlen(expected) == length && std::memcmp(name, expected, length) == 0;
    };
    if (is("p")) {
        // The path goes straight to the sink and is not expanded, so a file named "{0}" appears as
        // it is.
        line.sink.name(line.sink.context, line.path, std::strlen(line.path));
    } else if (length == 1 && name[0] >= '0' && name[0] <= '3') {
        number(line, d.values[name[0] - '0']);
    } else if (is("s0")) {
        // Gives the plural: "1 file" but "0 files".
        if (d.values[0] != 1) text(line, "s");
    } else if (is("x")) {
        first_bytes(line);
    } else if (is("a")) {
        if (d.text[0] != '\0') expand(line, known_format_clause(line.language));
    } else if (is("T")) {
        text(line, png_colour_type_text(d.values[0], line.language));
    } else if (is("#0") || is("#1")) {
        colour(line, d.values[name[1] - '0']);
    } else if (is("c")) {
        colour_places(line);
    } else if (is("K")) {
        ranked_colours(line);
    } else if (is("t")) {
        const void* end = std::memchr(d.text, '\0', sizeof d.text);
        text(line, d.text, end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - d.text) : sizeof d.text);
    } else if (is("R")) {
        // The reason is a format too, so it can show a number: for an unknown reason the line ends
        // in "system error 1,234,567", taken from values[1]. Such a text must not name the field
        // it came from, or the expansion would not end.
        expand(line, system_reason_text(static_cast<SystemReason>(d.values[0]), line.language));
    } else if (is("S")) {
        text(line, search_reason_text(static_cast<SearchReason>(d.values[0])));
    } else if (is("M")) {
        text(line, mode_text(static_cast<Mode>(d.values[3]), line.language));
    } else if (is("C")) {
        text(line, compression_text(d.values[0], line.language));
    } else if (is("E")) {
        entry_list(line, false);
    } else if (is("L")) {
        entry_list(line, true);
    }
}

void expand(const Line& line, const char* format) {
    // Marks the start of the plain text not yet written. It is written when a field begins and
    // once more at the end, so whole stretches reach the sink in one piece.
    const char* plain = format;
    const char* at = format;
    while (*at != '\0') {
        if (*at != '{') {
            at += char_length(at, line.language);
            continue;
        }
        const char* end = std::strchr(at, '}');
        if (end == nullptr) break;
        text(line, plain, static_cast<std::size_t>(at - plain));
        field(line, at + 1, static_cast<std::size_t>(end - at - 1));
        at = plain = end + 1;
    }
    text(line, plain, static_cast<std::size_t>(at - plain));
}

void write_text(void*, const char* bytes, std::size_t count) { console_write_text(ConsoleStream::error, bytes, count); }

void write_name(void*, const char* bytes, std::size_t count) { console_write_name(ConsoleStream::error, bytes, count); }

void note_to_console(void*, const char* path, Status status, const Diagnosis& diagnosis) {
    print_diagnostic(path, status, diagnosis);
}

}  // namespace

void format_diagnostic(const char* path, Status status, const Diagnosis& diagnosis, MessageLanguage language,
                       const LineSink& sink) {
    // Works on a copy because a fact that is none, or has no format, is replaced by a blank
    // diagnosis with the status in values[0]. The line then reads like "failed with status 11";
    // for other facts the status is not shown.
    Diagnosis shown = diagnosis;
    const char* format = fact_format(diagnosis.fact, language);
    if (format == nullptr || diagnosis.fact == Fact::none) {
        shown = Diagnosis{};
        shown.values[0] = status;
        format = fact_format(Fact::none, language);
    }
    const Line line{shown, path, language, sink};
    expand(line, format);
    text(line, "\n");
}

void print_diagnostic(const char* path, Status status, const Diagnosis& diagnosis) {
    format_diagnostic(path, status, diagnosis, platform_message_language(), LineSink{nullptr, write_text, write_name});
}

BatchReport diagnostic_report() { return BatchReport{nullptr, note_to_console}; }
