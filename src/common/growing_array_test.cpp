#include "common/growing_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

struct Pair {
    std::uint32_t a;
    std::uint64_t b;
};

// Growth moves the items to a larger block; every one stays what it was.
TEST(GrowingArray, KeepsEveryItemAcrossGrowth) {
    GrowingArray<Pair> pairs;
    EXPECT_TRUE(pairs.empty());
    for (std::uint32_t i = 0; i < 1000; ++i) ASSERT_EQ(pairs.push(Pair{i, std::uint64_t{i} * 3}), Status::ok);
    ASSERT_EQ(pairs.size(), 1000u);
    for (std::uint32_t i = 0; i < 1000; ++i) {
        EXPECT_EQ(pairs[i].a, i);
        EXPECT_EQ(pairs[i].b, std::uint64_t{i} * 3);
    }
    const char text[] = "abc";
    GrowingArray<char> chars;
    ASSERT_EQ(chars.append(text, sizeof text), Status::ok);
    ASSERT_EQ(chars.append(text, 0), Status::ok);
    EXPECT_STREQ(chars.data(), "abc");

    // Cleared, the room stays: pushing into it again cannot fail.
    const Pair* room = pairs.data();
    pairs.clear();
    EXPECT_EQ(pairs.size(), 0u);
    ASSERT_EQ(pairs.push(Pair{7, 7}), Status::ok);
    EXPECT_EQ(pairs.data(), room);
}

// One owner at a time; assigning over a held array releases it (the
// sanitizer build's leak check sees it when not).
TEST(GrowingArray, MovesItsItemsNotCopies) {
    GrowingArray<int> a;
    ASSERT_EQ(a.push(1), Status::ok);
    ASSERT_EQ(a.push(2), Status::ok);
    const int* held = a.data();
    GrowingArray<int> b = std::move(a);
    EXPECT_EQ(b.data(), held);
    EXPECT_EQ(b.size(), 2u);
    EXPECT_EQ(a.data(), nullptr);  // a moved-from array is empty
    EXPECT_EQ(a.size(), 0u);

    GrowingArray<int> c;
    ASSERT_EQ(c.push(9), Status::ok);
    c = std::move(b);
    EXPECT_EQ(c.data(), held);
    EXPECT_EQ(c[1], 2);
    static_assert(!std::is_copy_constructible_v<GrowingArray<int>>);
}

// Room that cannot be had, whether its size overflows or the system has no
// such block, is Status::no_memory; the array keeps its items.
TEST(GrowingArray, RoomThatCannotBeHadIsNoMemory) {
    GrowingArray<std::uint64_t> values;
    ASSERT_EQ(values.push(42), Status::ok);
    const std::uint64_t* held = values.data();
    EXPECT_EQ(values.reserve(SIZE_MAX / 4), Status::no_memory);   // bytes past SIZE_MAX
    EXPECT_EQ(values.reserve(std::size_t{1} << 58), Status::no_memory);  // 2^61 bytes: no address space has them
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.data(), held);
    EXPECT_EQ(values[0], 42u);
}

}  // namespace
