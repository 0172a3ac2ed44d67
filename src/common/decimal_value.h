// An option's number as a person types it: decimal digits only, no sign, no
// spaces, no leading "+" or "0x", and never past its bound.
#pragma once

#include <cstdint>

// The digits of [text, end) as a number of at most `most`; false for no
// digits, any other byte, or a number past `most` (which may be anything up
// to 2^63 - 1).
bool decimal_value(const char* text, const char* end, std::uint64_t most, std::uint64_t* value);

// The same for a whole NUL-terminated text; false for null.
bool decimal_value(const char* text, std::uint64_t most, std::uint64_t* value);
