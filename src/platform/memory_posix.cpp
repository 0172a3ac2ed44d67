#include <sys/mman.h>

#include <cstdint>

#include "platform/memory.h"

void memory_hint_fill_whole(void* bytes, std::size_t size) {
#ifdef MADV_HUGEPAGE
    // Only the whole 2 MiB pages inside the buffer can be large pages. Where
    // transparent large pages are off, madvise fails and nothing changes.
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (start + size) & ~(kLargePage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)bytes;
    (void)size;
#endif
}
