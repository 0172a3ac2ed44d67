// The words of the facts on standard error, in English and in Japanese: one
// table row per fact, with the pieces its texts name (the system's reasons,
// the modes, the compressions). grix and grix-view share them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "platform/platform.h"

// The line of a fact without its line end: ASCII for English, Shift_JIS
// bytes for Japanese, with fields in braces, each taken from the Diagnosis
// (the comments in common/diagnosis.h say which value is which). The names
// of the fields are those of FACT_FIELDS below.
enum class FactField : std::uint8_t {
    path,           // {p}  the path (the file's name, bytes as the system gave them)
    value0,         // {0} to {7}  a value as a number, in groups of three digits
    value1,
    value2,
    value3,
    value4,
    value5,
    value6,
    value7,
    plural0,        // {s0} "s" unless value 0 is 1 (English plurals)
    first_bytes,    // {x}  the first bytes of the file in hexadecimal
    format_clause,  // {a}  what the file is, from the text, as a clause ("", or ", a GIF")
    text,           // {t}  the text of the fact
    colour_type,    // {T}  the PNG colour type of value 0, with its article in English
    colour0,        // {#0} {#1}  a value as a colour, #RRGGBB
    colour1,
    colour_places,  // {c}  the colours with their places, as a list
    ranked,         // {K}  the ranked colours of values 0 to 3 with their levels
    system_reason,  // {R}  the system's reason of value 0 (value 1 is its code)
    search_reason,  // {S}  the search's reason of value 0, in the system's words
    mode,           // {M}  the mode of value 3
    mode7,          // {M7} the mode of value 7
    compression,    // {C}  the compression of value 0
    entries,        // {E}  the palette entries whose value is not -1
    entry_values,   // {L}  those entries' values
    name0,          // {A}  the first name of the fact (bytes as given, never converted)
    name1,          // {B}  the second name
    letter,         // {l}  value 0 as the option letter typed, or its byte in hexadecimal
    colour_a,       // {@0} {@1}  the first two colours of the fact, #RRGGBB, without places
    colour_b,
    hint_option,    // {o}  the option of the hint being told ("--dither"); nothing in a fact's own text
    hint_value,     // {v}  that hint's value (bytes as given, never converted)
};

struct FactFieldName {
    FactField field;
    const char* name;  // as written between the braces
};

inline constexpr FactFieldName FACT_FIELDS[] = {
    {FactField::path, "p"},          {FactField::value0, "0"},         {FactField::value1, "1"},
    {FactField::value2, "2"},        {FactField::value3, "3"},         {FactField::value4, "4"},
    {FactField::value5, "5"},        {FactField::value6, "6"},         {FactField::value7, "7"},
    {FactField::plural0, "s0"},
    {FactField::first_bytes, "x"},   {FactField::format_clause, "a"},  {FactField::text, "t"},
    {FactField::colour_type, "T"},   {FactField::colour0, "#0"},       {FactField::colour1, "#1"},
    {FactField::colour_places, "c"}, {FactField::ranked, "K"},         {FactField::system_reason, "R"},
    {FactField::search_reason, "S"}, {FactField::mode, "M"},           {FactField::mode7, "M7"},
    {FactField::compression, "C"},   {FactField::entries, "E"},        {FactField::entry_values, "L"},
    {FactField::name0, "A"},         {FactField::name1, "B"},          {FactField::letter, "l"},
    {FactField::colour_a, "@0"},     {FactField::colour_b, "@1"},
    {FactField::hint_option, "o"},   {FactField::hint_value, "v"},
};

// The field of a name between braces (length bytes at name); false for a
// name that is none.
bool find_fact_field(const char* name, std::size_t length, FactField* field);

// Fact::none has the words of a failure without facts, its value 0 the
// status. Null for a fact without a row.
const char* fact_format(Fact fact, MessageLanguage language);

// The words a hint adds behind its fact's, from the separator that joins
// them on; null for a kind without a row.
const char* hint_format(HintKind kind, MessageLanguage language);

// The words of a reason; for SystemReason::unknown, the words of the
// system's own code where grix knows them (code is errno on POSIX,
// GetLastError on Windows), else "system error {1}".
const char* system_reason_text(SystemReason reason, std::int32_t code, MessageLanguage language);
const char* system_reason_text(SystemReason reason, MessageLanguage language);
const char* mode_text(Mode mode, MessageLanguage language);
// "unknown" for a code without a name.
const char* compression_text(std::int64_t compression, MessageLanguage language);
// The clause of {a}, with {t} in it.
const char* known_format_clause(MessageLanguage language);
// "a" (English) or "" for a colour type without a name.
const char* png_colour_type_text(std::int64_t colour_type, MessageLanguage language);
// The grey levels 0 (white) to 3 (black); "" for any other.
const char* level_text(std::int64_t level, MessageLanguage language);

// The pieces that join a list of colours: "#FF0000 at 0,0, #00FF00 at 1,0"
// or "#FF0000 white, #00FF00 black".
struct ColourListWords {
    const char* separator;
    const char* place_open;
    const char* place_close;
    const char* level_before;
};
const ColourListWords& colour_list_words(MessageLanguage language);

// The pieces that name a cell of a sprite sheet behind a path:
// ": cell 3 (x 48, y 0)".
struct CellWords {
    const char* before;
    const char* place_open;
    const char* place_middle;
    const char* place_close;
    const char* frame;  // before the number of an animation's frame
};
const CellWords& cell_words(MessageLanguage language);

// Why a search found nothing, in the system's words.
const char* search_reason_text(SearchReason reason, MessageLanguage language);

// A Japanese format is Shift_JIS, whose second bytes may be "{" or "}": a
// scan for fields steps over whole characters. The length of the character
// at `at`.
std::size_t format_char_length(const char* at, MessageLanguage language);
