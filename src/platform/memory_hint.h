// Hints to the operating system about how a buffer will be used. They never
// change what the buffer holds, and a hint that cannot be given is dropped.
#pragma once

#include <cstddef>

// A large buffer that is about to be filled whole: back it with large pages
// where the system offers them, so that filling it takes far fewer page
// faults (a 64 MiB picture otherwise takes 16,384 of them).
void memory_hint_fill_whole(void* bytes, std::size_t size);
