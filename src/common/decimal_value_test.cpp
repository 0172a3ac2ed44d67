/*
 * Runs decimal_value over a table of texts and bounds, then tries the null text and the form that
 * takes an end pointer.
 */
#include "common/decimal_value.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The bounds the option tables give: a threshold, a side, a pixel count.
TEST(DecimalValue, DigitsUpToTheBoundAndNothingElse) {
    struct Case {
        const char* text;
        std::uint64_t most;
        bool taken;
        std::uint64_t value;
    };
    // At INT64_MAX the last digit decides: for 8, (most - 8) / 10 is 922337203685477579, one below
    // the number already read, while 7 just fits.
    const Case cases[] = {
        {"0", 255, true, 0},
        {"255", 255, true, 255},
        {"00255", 255, true, 255},
        {"256", 255, false, 0},
        {"7", 5, false, 0},  // a single digit past a bound below 10
        {"2147483647", INT32_MAX, true, INT32_MAX},
        {"2147483648", INT32_MAX, false, 0},
        {"9223372036854775807", INT64_MAX, true, INT64_MAX},
        {"9223372036854775808", INT64_MAX, false, 0},
        {"99999999999999999999999", INT64_MAX, false, 0},
        {"", 255, false, 0},
        {"+1", 255, false, 0},
        {"-1", 255, false, 0},
        {" 1", 255, false, 0},
        {"1 ", 255, false, 0},
        {"0x10", 255, false, 0},
        {"1e3", INT64_MAX, false, 0},
    };
    for (const Case& c : cases) {
        // A marker that no accepted case yields, so finding it afterwards shows that a refusal
        // wrote nothing.
        std::uint64_t value = 12345;
        EXPECT_EQ(decimal_value(c.text, c.most, &value), c.taken) << '"' << c.text << '"';
        EXPECT_EQ(value, c.taken ? c.value : 12345u) << '"' << c.text << "\": left alone when refused";
    }
    std::uint64_t value = 0;
    EXPECT_FALSE(decimal_value(nullptr, 255, &value));
    const char sheet[] = "16x8";
    // The range ends before the "x", so only "16" is read; the whole text would be refused.
    EXPECT_TRUE(decimal_value(sheet, sheet + 2, 255, &value));
    EXPECT_EQ(value, 16u);
}

}  // namespace
