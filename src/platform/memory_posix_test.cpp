#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/memory.h"

namespace {

// The hint may only change how memory is backed, never what it holds: an
// advice that drops pages would zero a filled buffer.
TEST(MemoryHint, KeepsWhatTheBufferHolds) {
    for (std::size_t size : {std::size_t{100}, std::size_t{3} << 20, (std::size_t{9} << 20) + 77}) {
        unsigned char* bytes = static_cast<unsigned char*>(std::malloc(size));
        ASSERT_NE(bytes, nullptr);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 131 + 7);
        memory_hint_fill_whole(bytes + 1, size - 1);
        bool same = true;
        for (std::size_t i = 0; i < size && same; ++i) same = bytes[i] == static_cast<unsigned char>(i * 131 + 7);
        EXPECT_TRUE(same) << size;
        std::free(bytes);
    }
}

}  // namespace
