/*
 * Finds the known name closest to a mistyped one, ignoring ASCII case. A caller offers its names
 * one by one to consider_name, which drops those that are not near and keeps the best so far in
 * the NearestName.
 */
#include "common/nearest_name.h"

#include <algorithm>

namespace {

// Option names are short; a longer typed one is compared by its start.
constexpr std::size_t kLongestName = 64;

char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with(std::string_view text, std::string_view start) {
    if (start.size() > text.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (to_lower(text[i]) != to_lower(start[i])) return false;
    }
    return true;
}

}  // namespace

std::size_t name_distance(std::string_view a, std::string_view b) {
    a = a.substr(0, std::min(a.size(), kLongestName));
    b = b.substr(0, std::min(b.size(), kLongestName));
    // Three rows of the usual table: two back for the swap.
    std::size_t before[kLongestName + 1];
    std::size_t previous[kLongestName + 1];
    std::size_t current[kLongestName + 1];
    // Reaching the first j characters from nothing takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = to_lower(a[i - 1]) == to_lower(b[j - 1]);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            // Two neighbours exchanged cost one edit, not two: "levle" is 1 from "level". The test
            // of i also keeps the row two back from being read before it is first filled.
            if (i > 1 && j > 1 && to_lower(a[i - 1]) == to_lower(b[j - 2]) && to_lower(a[i - 2]) == to_lower(b[j - 1])) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        std::copy(previous, previous + b.size() + 1, before);
        std::copy(current, current + b.size() + 1, previous);
    }
    return previous[b.size()];
}

bool name_is_near(std::string_view typed, std::string_view known) {
    // A start of two letters or more is near however long the rest is.
    if (typed.size() >= 2 && starts_with(known, typed)) return true;
    // Otherwise at most a third of the longer name may differ.
    return 3 * name_distance(typed, known) <= std::max(typed.size(), known.size());
}

void consider_name(NearestName* nearest, std::string_view typed, const char* known) {
    if (known == nullptr || known[0] == '\0' || !name_is_near(typed, known)) return;
    const std::size_t distance = name_distance(typed, known);
    // On a tie the earlier name stays, so table order decides.
    if (nearest->name == nullptr || distance < nearest->distance) *nearest = NearestName{known, distance};
}
