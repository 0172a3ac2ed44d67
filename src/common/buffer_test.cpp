/*
 * Follows one allocation by its address from a to b to c, which shows that moving a Buffer hands
 * over the pointer instead of copying the bytes. The other tests reuse one Buffer for several
 * requests, so each request also has to deal with what the last one left.
 */
#include "common/buffer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(Buffer, ObtainedZeroFilledAndMovedNotCopied) {
    Buffer a;
    ASSERT_EQ(buffer_obtain(100, &a), STATUS_OK);
    ASSERT_NE(a.bytes(), nullptr);
    EXPECT_EQ(a.size(), 100u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a.bytes()[i], 0) << i;
    a.bytes()[7] = 42;

    const unsigned char* held = a.bytes();
    Buffer b = std::move(a);
    EXPECT_EQ(b.bytes(), held);
    EXPECT_EQ(b.bytes()[7], 42);
    EXPECT_EQ(a.bytes(), nullptr);  // a moved-from buffer is empty
    EXPECT_EQ(a.size(), 0u);

    // Assigning over a held buffer releases it (the sanitizer build's leak
    // check sees it when not).
    Buffer c;
    ASSERT_EQ(buffer_obtain(10, &c), STATUS_OK);
    c = std::move(b);
    EXPECT_EQ(c.bytes(), held);
    c.reset();
    EXPECT_EQ(c.bytes(), nullptr);
    EXPECT_EQ(c.size(), 0u);
}

TEST(Buffer, ObtainingReplacesWhatWasHeld) {
    Buffer buffer;
    ASSERT_EQ(buffer_obtain(32, &buffer), STATUS_OK);
    // A mark in the old bytes: reading 0 after the next request shows that the 8 new bytes were
    // zero-filled.
    buffer.bytes()[0] = 9;
    ASSERT_EQ(buffer_obtain(8, &buffer), STATUS_OK);
    EXPECT_EQ(buffer.size(), 8u);
    EXPECT_EQ(buffer.bytes()[0], 0);
    ASSERT_EQ(buffer_obtain(0, &buffer), STATUS_OK);
    EXPECT_EQ(buffer.bytes(), nullptr);
    EXPECT_EQ(buffer.size(), 0u);
}

TEST(Buffer, CopyHoldsTheBytes) {
    const std::vector<unsigned char> bytes = {1, 2, 3, 250};
    Buffer buffer;
    ASSERT_EQ(buffer_copy(bytes, &buffer), STATUS_OK);
    EXPECT_EQ(std::vector<unsigned char>(buffer.bytes(), buffer.bytes() + buffer.size()), bytes);
    // The empty span becomes a request for 0 bytes, which releases the four held bytes and still
    // succeeds.
    ASSERT_EQ(buffer_copy({}, &buffer), STATUS_OK);
    EXPECT_EQ(buffer.size(), 0u);
}

}  // namespace
