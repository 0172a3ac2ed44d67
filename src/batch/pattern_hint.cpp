/*
 * Tries a pattern again under the other picture extensions, in the order of their table, and
 * reports the first that matches along with its count.
 */
#include "batch/pattern_hint.h"

#include <cstring>
#include <iterator>

#include "batch/output_naming.h"
#include "platform/platform.h"

namespace {

bool count_one(void* context, const char*) {
    ++*static_cast<std::int64_t*>(context);
    return true;
}

std::int64_t count_matches(const FileSystem& files, const char* pattern) {
    std::int64_t count = 0;
    // Any other reason gives 0, even if count_one had already counted entries.
    if (files.search(files.context, pattern, count_one, &count) != SearchReason::found) return 0;
    return count;
}

}  // namespace

PatternHint find_pattern_hint(const FileSystem& files, const char* input_name, const PathParts& pattern_parts) {
    PatternHint hint{};
    // A name with an extension of its own was searched as typed.
    if (split_path(input_name).ext[0] != '\0') return hint;
    for (std::size_t i = 1; i < std::size(PICTURE_EXTENSIONS); ++i) {
        PathParts other = pattern_parts;
        std::memcpy(other.ext, PICTURE_EXTENSIONS[i], std::strlen(PICTURE_EXTENSIONS[i]) + 1);
        if (!make_path(other, hint.pattern)) continue;
        hint.matches = count_matches(files, hint.pattern);
        if (hint.matches > 0) return hint;
    }
    // The last try left its pattern in the hint, so a miss clears it.
    hint = PatternHint{};
    return hint;
}
