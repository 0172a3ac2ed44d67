#include "common/growing_array.h"

#include <cstdint>

Status grow_items(void** items, std::size_t* capacity, std::size_t needed, std::size_t size) {
    if (needed <= *capacity) return Status::ok;
    std::size_t wanted = *capacity < 16 ? 16 : *capacity;
    while (wanted < needed) {
        if (wanted > SIZE_MAX / 2) return Status::no_memory;
        wanted *= 2;
    }
    if (wanted > SIZE_MAX / size) return Status::no_memory;
    void* grown = std::realloc(*items, wanted * size);
    if (grown == nullptr) return Status::no_memory;
    *items = grown;
    *capacity = wanted;
    return Status::ok;
}
