// Hints to the system about how memory is used.
#pragma once

#include <cstddef>

// A large buffer that is about to be filled whole: back it with large pages
// where the system offers them, so that filling it takes far fewer page
// faults (a 64 MiB picture otherwise takes 16,384 of them). Never changes
// what the buffer holds; a hint that cannot be given is dropped.
void memory_hint_fill_whole(void* bytes, std::size_t size);
