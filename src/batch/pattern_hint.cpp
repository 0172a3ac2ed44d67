/*
 * Finds out whether an input name typed without an extension would have matched files under
 * another picture extension, and returns that pattern with its count.
 */
#include "batch/pattern_hint.h"

#include <cstring>
#include <iterator>

#include "batch/output_naming.h"
#include "platform/platform.h"

namespace {

std::int64_t count_matches(const char* pattern) {
    DirectorySearch search;
    char entry[NAME_FIELD];
    if (search.begin(pattern, entry) != SearchReason::found) return 0;
    std::int64_t count = 1;
    while (search.next(entry)) ++count;
    return count;
}

}  // namespace

PatternHint find_pattern_hint(const char* input_name, const PathParts& pattern_parts) {
    PatternHint hint{};
    // A name with an extension of its own was searched as typed.
    if (split_path(input_name).ext[0] != '\0') return hint;
    // Starts at 1 because complete_pattern already gave the name extension 0.
    for (std::size_t i = 1; i < std::size(PICTURE_EXTENSIONS); ++i) {
        PathParts other = pattern_parts;
        std::memcpy(other.ext, PICTURE_EXTENSIONS[i], std::strlen(PICTURE_EXTENSIONS[i]) + 1);
        if (!make_path(other, hint.pattern)) continue;
        hint.matches = count_matches(hint.pattern);
        if (hint.matches > 0) return hint;
    }
    // A try without matches leaves its pattern in hint, so it is emptied here.
    hint = PatternHint{};
    return hint;
}
