// A row that cannot be obtained, for real: the decoding runs in a child
// process whose address space is limited to a little more than it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/rle_decoder.h"
#include "support/address_space_posix.h"

namespace {

constexpr int kNoLimit = 201;

Status count_row(void* context, std::int32_t, const unsigned char*) {
    ++*static_cast<std::int64_t*>(context);
    return STATUS_OK;
}

TEST(RleDecoderMemory, ARefusedRowIsStatus11WithItsBytes) {
    if (const char* why = address_limits_unavailable()) GTEST_SKIP() << why;
    // 2^31 - 1 columns at 8 bits: a row of 2 GiB, in 64 MiB.
    const std::vector<std::uint8_t> stream = {0, 1};
    const int result = in_child([&stream] {
        if (!limit_address_space(std::size_t{64} << 20)) return kNoLimit;
        std::int64_t rows = 0;
        Diagnosis diagnosis;
        const Status status = decode_rle_rows(stream.data(), stream.size(), 0x7FFFFFFF, 0x7FFFFFFF, 8, count_row,
                                              &rows, &diagnosis);
        if (rows != 0) return 100;
        if (status == STATUS_NO_MEMORY &&
            (diagnosis.fact != Fact::no_memory || diagnosis.values[0] != 0x7FFFFFFF)) {
            return 101;
        }
        return exit_status(status);
    });
    EXPECT_EQ(status_of_exit(result), STATUS_NO_MEMORY);
}

}  // namespace
