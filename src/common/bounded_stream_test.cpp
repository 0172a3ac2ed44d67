// A stream read whole under a bound: where it ends, where it is refused,
// and the check that ends it early.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/limits.h"
#include "common/standard_streams.h"

namespace {

// length bytes of 'x' (endless for length < 0), at most piece a request,
// then the end; or a failure once fail_after bytes have come.
struct FakeStream {
    long long length;
    std::size_t piece;
    long long fail_after = -1;
    long long delivered = 0;
};

std::int64_t fake_read(void* context, unsigned char* bytes, std::size_t count) {
    FakeStream* s = static_cast<FakeStream*>(context);
    if (s->fail_after >= 0 && s->delivered >= s->fail_after) return -1;
    std::size_t n = count < s->piece ? count : s->piece;
    if (s->length >= 0 && static_cast<long long>(n) > s->length - s->delivered) {
        n = static_cast<std::size_t>(s->length - s->delivered);
    }
    std::memset(bytes, 'x', n);
    s->delivered += static_cast<long long>(n);
    return static_cast<std::int64_t>(n);
}

TEST(BoundedStream, EndsAtItsEndOrIsRefusedPastTheBound) {
    constexpr std::uint64_t kBound = 3 * LIMITS.standard_input_first_bytes + 5;  // not a doubling of the first request
    struct Case {
        const char* name;
        long long length;
        std::size_t piece;
        long long fail_after;
        Status status;
        Fact fact;
    };
    const Case cases[] = {
        {"empty", 0, 4096, -1, Status::ok, Fact::none},
        {"one byte at a time", 1000, 1, -1, Status::ok, Fact::none},
        {"exactly the bound", static_cast<long long>(kBound), 65536, -1, Status::ok, Fact::none},
        {"a byte past the bound", static_cast<long long>(kBound) + 1, 65536, -1, Status::too_large,
         Fact::standard_input_too_large},
        {"endless", -1, 65536, -1, Status::too_large, Fact::standard_input_too_large},
        {"a failed read", -1, 100, 300, Status::cannot_read, Fact::read_failed},
    };
    for (const Case& c : cases) {
        FakeStream stream{c.length, c.piece, c.fail_after};
        Buffer out;
        std::size_t length = 0;
        Diagnosis d;
        EXPECT_EQ(read_bounded_stream(ByteStream{&stream, fake_read}, kBound, nullptr, &out, &length, &d), c.status)
            << c.name;
        EXPECT_EQ(d.fact, c.fact) << c.name;
        // Never more read than the bound and the byte that tells it.
        EXPECT_LE(static_cast<std::uint64_t>(stream.delivered), kBound + 1) << c.name;
        if (c.status == Status::ok) {
            EXPECT_EQ(length, static_cast<std::size_t>(c.length)) << c.name;
            EXPECT_LE(out.size(), kBound) << c.name;
        } else {
            EXPECT_EQ(out.size(), 0u) << c.name;
            EXPECT_EQ(length, 0u) << c.name;
        }
        if (c.fact == Fact::standard_input_too_large) {
            EXPECT_EQ(d.values[0], static_cast<std::int64_t>(kBound)) << c.name;
        }
    }
}

// The check sees every byte so far after each piece, and its refusal ends
// the read there: the rest of the stream is never asked for.
TEST(BoundedStream, TheCheckEndsTheReadAtOnce) {
    struct Seen {
        std::size_t calls = 0;
        std::size_t last = 0;
    } seen;
    const StreamCheck check{&seen, [](void* context, std::span<const unsigned char> bytes, Diagnosis* diagnosis) {
                                Seen* s = static_cast<Seen*>(context);
                                ++s->calls;
                                s->last = bytes.size();
                                if (bytes.size() < 24) return Status::ok;
                                diagnose(diagnosis, Fact::empty_file);
                                return Status::cannot_read;
                            }};
    FakeStream stream{-1, 10};
    Buffer out;
    std::size_t length = 0;
    Diagnosis d;
    EXPECT_EQ(read_bounded_stream(ByteStream{&stream, fake_read}, LIMITS.whole_read_bytes, &check, &out, &length, &d),
              Status::cannot_read);
    EXPECT_EQ(d.fact, Fact::empty_file);
    EXPECT_EQ(seen.calls, 3u);
    EXPECT_EQ(seen.last, 30u);
    EXPECT_EQ(stream.delivered, 30);
    EXPECT_EQ(out.size(), 0u);
}

}  // namespace
