#include "platform/memory.h"

// Large pages on Windows need a privilege that a converter should not ask
// for; the hint is dropped.
void memory_hint_fill_whole(void*, std::size_t) {}
