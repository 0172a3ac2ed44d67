// Names as the POSIX system wants them, for the search and the files: a
// backslash that separates becomes a slash, one that is the second byte of a
// Shift_JIS character stays.
#pragma once

#include <cstddef>

#include "platform/name_field.h"

namespace posix_names {

// The size of a name field, its terminating zero included.
constexpr std::size_t kField = NAME_FIELD;

// Length of the character at p: 2 for a lead byte with a byte behind it.
std::size_t char_length(const char* p);

// The name as the OS wants it: separator backslashes become slashes. False
// when it does not fit into kField bytes.
bool to_os_name(const char* name, char out[kField]);

}  // namespace posix_names
