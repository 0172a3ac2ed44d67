// The known name a mistyped one was most likely meant to be, for a line such
// as "unknown option --helpx; did you mean --help?".
#pragma once

#include <cstddef>
#include <string_view>

// The fewest insertions, deletions, changes and swaps of two neighbouring
// characters that turn one name into the other, capitals counted as small
// letters (the optimal string alignment distance). Names of more than 64
// bytes are only compared as far as that.
std::size_t name_distance(std::string_view a, std::string_view b);

// A known name is offered for a typed one when it is within a third of the
// longer one's length (helpx for help, verison for version, but not shet
// for help), or when the typed name, two characters or more, is the start
// of it (ver for version).
bool name_is_near(std::string_view typed, std::string_view known);

// The search over a table's names: consider each in order, and the nearest
// near one stays, the first of them on a tie.
struct NearestName {
    const char* name = nullptr;  // null while none is near
    std::size_t distance = 0;
};

void consider_name(NearestName* nearest, std::string_view typed, const char* known);
