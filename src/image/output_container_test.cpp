/*
 * Lays out a whole output file for each table row and compares it with the expected bytes. The
 * three .pgd modes must show their 20 header bytes before the data, while icons and sprites must
 * come out as the data alone. No picture is encoded here: the table supplies the data bytes, and
 * only their count reaches the header.
 */
#include "image/output_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "support/image_testing.h"

namespace {

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The file as the conversion lays it out: the mode's header, when it has
// one, in front of the data.
Bytes file_of(Mode mode, const Bytes& data, std::int32_t width, std::int32_t height) {
    const ModeFacts* facts = mode_facts(mode);
    EXPECT_NE(facts, nullptr);
    Bytes file;
    // A null facts has already failed the expectation above; testing it again lets the run go on
    // without a dereference.
    if (facts != nullptr && facts->pgd_header) {
        const PgdHeader header = make_pgd_header(mode, static_cast<std::uint32_t>(data.size()), width, height);
        file.assign(header.bytes, header.bytes + PGD_HEADER_BYTES);
    }
    return concat(file, data);
}

TEST(OutputContainer, PgdHeaderOrDataAlone) {
    struct Case {
        const char* name;
        unsigned mode;
        Bytes data;
        std::int32_t width;
        std::int32_t height;
        Bytes file;
    };
    const Bytes icon(256, 0x5A);
    Bytes sprite(96);
    // Distinct values, 0 to 95, so a moved or swapped byte would show.
    for (std::size_t i = 0; i < sprite.size(); ++i) sprite[i] = static_cast<std::uint8_t>(i);
    // The 64 x 64 row makes the sizes need a second byte: 1024 is 00 04 00 00, and 1044 with the
    // header is 14 04 00 00. The widest row stores 65528 as F8 FF beside only 8 data bytes, since
    // the data size is taken as given, not worked out from width and height.
    const Case cases[] = {
        {"1-bit", 1, hex("79 81"), 8, 2,
         hex("50 4D 42 50 16 00 00 00 01 00 08 00 02 00 00 00 02 00 00 00 79 81")},
        {"2-bit", 2, hex("1B 39"), 8, 1,
         hex("50 4D 42 50 16 00 00 00 02 00 08 00 01 00 00 00 02 00 00 00 1B 39")},
        {"2-bit with mask", 3, hex("00 00 00 00 00 FF"), 8, 2,
         hex("50 4D 42 50 1A 00 00 00 02 01 08 00 02 00 00 00 06 00 00 00 00 00 00 00 00 FF")},
        {"2-bit 64 x 64", 2, Bytes(1024, 0xC3), 64, 64,
         concat(hex("50 4D 42 50 14 04 00 00 02 00 40 00 40 00 00 00 00 04 00 00"), Bytes(1024, 0xC3))},
        {"1-bit 16 x 2", 1, hex("40 01 80 00"), 16, 2,
         hex("50 4D 42 50 18 00 00 00 01 00 10 00 02 00 00 00 04 00 00 00 40 01 80 00")},
        {"1-bit, width 0", 1, {}, 0, 5, hex("50 4D 42 50 14 00 00 00 01 00 00 00 05 00 00 00 00 00 00 00")},
        {"2-bit, height 0", 2, {}, 12, 0, hex("50 4D 42 50 14 00 00 00 02 00 0C 00 00 00 00 00 00 00 00 00")},
        {"with mask, empty", 3, {}, 0, 0, hex("50 4D 42 50 14 00 00 00 02 01 00 00 00 00 00 00 00 00 00 00")},
        {"widest and tallest pgd", 1, Bytes(8, 1), 65528, 65535,
         concat(hex("50 4D 42 50 1C 00 00 00 01 00 F8 FF FF FF 00 00 08 00 00 00"), Bytes(8, 1))},
        {"icon", 4, icon, 32, 32, icon},
        {"sprite", 5, sprite, 16, 16, sprite},
        {"empty sprite", 5, {}, 0, 16, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_of(static_cast<Mode>(c.mode), c.data, c.width, c.height), c.file) << c.name;
    }
}

}  // namespace
