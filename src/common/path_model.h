// A file name taken apart into drive, directory, base name and extension, and
// put together again. Names are byte strings in the active code page; every
// scan for "/", "\\" or "." steps over the second byte of a double-byte
// character, so the 5C inside 表 (95 5C) is never a separator.
#pragma once

#include "common/name_field.h"

struct PathParts {
    char drive[3];    // "C:" or empty
    char dir[256];    // up to and including the last separator
    char fname[256];  // base name
    char ext[256];    // from the last dot, dot included
};

// Whether the byte starts a double-byte character in the active code page.
bool is_lead_byte(unsigned char byte);

// Whether the name holds "*" or "?", a pattern to search for; neither is
// ever the second byte of a Shift_JIS character.
bool has_wildcard(const char* name);

PathParts split_path(const char* name);

// Joins the parts into out. Returns false, leaving out empty, when the
// result would not fit its NAME_FIELD bytes; a path is refused, never cut.
bool make_path(const PathParts& parts, char out[NAME_FIELD]);
