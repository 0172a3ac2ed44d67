// When a pattern that grix gave the default extension finds nothing: the
// same pattern with another picture extension, and how many entries it
// would match, so that `grix -s 'her*'` beside hero.png says what to type.
#pragma once

#include <cstdint>

#include "common/name_field.h"
#include "common/path_model.h"
#include "platform/file_system.h"

struct PatternHint {
    char pattern[NAME_FIELD];  // "her*.png"
    std::int64_t matches;      // 0: no other extension matches anything
};

// pattern_parts are those of the completed pattern; input_name is the name
// as given, which had no extension when the completion added one. Searches
// the folder again, once per other extension, and stops at the first that
// matches.
PatternHint find_pattern_hint(const FileSystem& files, const char* input_name, const PathParts& pattern_parts);
