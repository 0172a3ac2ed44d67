/*
 * Feeds bytes held in memory to convert_image and hands back its status, its output and what
 * became of the input buffer. convert_bytes turns two numbers into options and goes through
 * convert_with, which works on a copy, so the caller's bytes can be used again.
 */
#include "support/image_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "batch/convert_image.h"
#include "common/buffer.h"

Bytes hex(const char* text) {
    Bytes out;
    unsigned value = 0;
    int consumed = 0;
    // %n gives the characters read, blanks included, and is not counted in the result. Reading
    // stops quietly at the end or at the first character that is no hex digit.
    while (std::sscanf(text, " %2x%n", &value, &consumed) == 1) {
        out.push_back(static_cast<std::uint8_t>(value));
        text += consumed;
    }
    return out;
}

ConvertOptions options_for(unsigned mode, unsigned order) {
    ConvertOptions options{};
    options.mode = static_cast<Mode>(mode);
    options.palette_order = static_cast<PaletteOrder>(order);
    return options;
}

Buffer buffer_holding(const Bytes& bytes) {
    Buffer buffer;
    EXPECT_EQ(buffer_copy(bytes, &buffer), STATUS_OK);
    return buffer;
}

Converted convert_bytes(const Bytes& file, unsigned mode, unsigned order) {
    return convert_with(file, options_for(mode, order));
}

Converted convert_with(const Bytes& file, const ConvertOptions& options, Diagnosis* diagnosis,
                       ConvertReport* report) {
    Buffer in = buffer_holding(file);
    // A stale output must not survive a failure.
    ConvertedImage out;
    // Seven marker bytes lie in the output beforehand; if a failed conversion left them there,
    // they would show in the result.
    out.bytes = buffer_holding(Bytes(7, 0xEE));
    Converted result{};
    result.status = convert_image(options, std::move(in), &out, diagnosis, report);
    // Looked at after the move on purpose: an emptied buffer shows that the conversion took it
    // over.
    result.file_released = in.bytes() == nullptr && in.size() == 0;
    result.bytes.assign(out.bytes.bytes(), out.bytes.bytes() + out.bytes.size());
    return result;
}
