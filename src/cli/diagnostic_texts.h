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
//   {t}  the text of the fact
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
// The words a search's failure always had, English like the system's.
const char* search_reason_text(SearchReason reason);

// For the tests: every fact, system reason and mode has a row.
inline constexpr int LAST_FACT = static_cast<int>(Fact::high_indices_1bit);
inline constexpr int LAST_SYSTEM_REASON = static_cast<int>(SystemReason::in_use);
