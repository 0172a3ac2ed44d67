/*
 * Doubles a block's room until it fits, and writes pointer and capacity back only after realloc
 * succeeds.
 */
#include "common/growing_array.h"

#include <cstdint>

std::size_t grown_bytes(std::size_t capacity, std::size_t needed, std::size_t size) {
    std::size_t wanted = capacity < 16 ? 16 : capacity;
    while (wanted < needed) {
        // Without this, 16 doubled repeatedly would wrap to 0 and loop forever.
        if (wanted > SIZE_MAX / 2) return 0;
        wanted *= 2;
    }
    return wanted > SIZE_MAX / size ? 0 : wanted * size;
}

Status grow_items(void** items, std::size_t* capacity, std::size_t needed, std::size_t size) {
    if (needed <= *capacity) return Status::ok;
    const std::size_t bytes = grown_bytes(*capacity, needed, size);
    if (bytes == 0) return Status::no_memory;
    void* grown = std::realloc(*items, bytes);
    // A failed realloc leaves the old block allocated, still owned through *items.
    if (grown == nullptr) return Status::no_memory;
    *items = grown;
    *capacity = bytes / size;
    return Status::ok;
}
