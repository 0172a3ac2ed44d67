// The words of the facts on standard error, in English and in Japanese: one
// table row per fact, with the pieces its texts name (the system's reasons,
// the modes, the compressions).
#pragma once

#include <cstdint>

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "platform/platform.h"

// The line of a fact without its line end: ASCII for English, Shift_JIS
// bytes for Japanese, with these fields in braces, each taken from the
// Diagnosis (the comments in common/diagnosis.h say which value is which):
//   {p}  the path (the file's name, bytes as the system gave them)
//   {0} to {3}  a value as a number, in groups of three digits
//   {s0} "s" unless value 0 is 1 (English plurals)
//   {x}  the first bytes of the file in hexadecimal
//   {a}  what the file is, from the text, as a clause ("", or ", a GIF")
//   {t}  the text of the fact
//   {T}  the PNG colour type of value 0, with its article in English
//   {#0} {#1}  a value as a colour, #RRGGBB
//   {c}  the text's "#RRGGBB x,y" colours and places as a list
//   {K}  the ranked colours of values 0 to 3 with their levels
//   {R}  the system's reason of value 0 (value 1 is its code)
//   {S}  the search's reason of value 0, in the system's words
//   {M}  the mode of value 3
//   {C}  the compression of value 0
//   {E}  the palette entries whose value is not -1
//   {L}  those entries' values
// Fact::none has the words of a failure without facts, its value 0 the
// status. Null for a fact without a row.
const char* fact_format(Fact fact, MessageLanguage language);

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

// The words a search's failure always had, English like the system's.
const char* search_reason_text(SearchReason reason);

// For the tests: every fact, system reason and mode has a row.
inline constexpr int LAST_FACT = static_cast<int>(Fact::colours_ranked);
inline constexpr int LAST_SYSTEM_REASON = static_cast<int>(SystemReason::in_use);
