#include "support/image_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "common/buffer.h"
#include "batch/convert_image.h"

Bytes hex(const char* text) {
    Bytes out;
    unsigned value = 0;
    int consumed = 0;
    while (std::sscanf(text, " %2x%n", &value, &consumed) == 1) {
        out.push_back(static_cast<std::uint8_t>(value));
        text += consumed;
    }
    return out;
}

ConvertOptions options_for(unsigned mode, unsigned order) {
    ConvertOptions options{};
    options.mode = static_cast<std::uint8_t>(mode);
    options.palette_order = static_cast<std::uint8_t>(order);
    return options;
}

Converted convert_bytes(const Bytes& file, unsigned mode, unsigned order) {
    Buffer in{};
    EXPECT_EQ(buffer_obtain(file.size(), &in), STATUS_OK);
    std::copy(file.begin(), file.end(), in.bytes);
    // A stale output must not survive a failure.
    Buffer out{reinterpret_cast<unsigned char*>(1), 7};
    Converted result{};
    result.status = convert_image(options_for(mode, order), &in, &out);
    result.file_released = in.bytes == nullptr && in.size == 0;
    result.bytes.assign(out.bytes, out.bytes + out.size);
    buffer_release(&out);
    return result;
}
