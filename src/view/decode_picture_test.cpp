#include "view/decode_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "view/view_status.h"

namespace {

const std::string kMarker = "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[";

Status decode(const std::string& bytes, InputKind kind, std::int64_t width, Picture* p, Diagnosis* d = nullptr) {
    return decode_picture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kind, width, p, d);
}

TEST(InputKind, ComesFromTheLastExtension) {
    struct Case {
        const char* name;
        InputKind kind;
    };
    const Case cases[] = {
        {"a.pgd", InputKind::pgd},    {"dir/A.PID", InputKind::pid}, {"x.y.Psp", InputKind::psp},
        {"s.c", InputKind::source},   {"s.C", InputKind::source},    {"a.bmp", InputKind::unknown},
        {"pgd", InputKind::unknown},  {"a.pgd.bak", InputKind::unknown}, {"d.pgd/file", InputKind::unknown},
        {"a.pgdx", InputKind::unknown}, {"", InputKind::unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(kind_from_name(c.name), c.kind) << c.name;
}

TEST(DecodePicture, UnknownNameGoesByContent) {
    const std::string pgd("PMBP\x16\0\0\0\x02\0\x08\0\x01\0\0\0\x02\0\0\0\x1b\x39", 22);
    Picture p;
    ASSERT_EQ(decode(pgd, InputKind::unknown, 0, &p), STATUS_OK);
    EXPECT_EQ(p.format, Mode::pgd_2bit);
    EXPECT_FALSE(p.from_source);

    std::string values;
    for (int i = 0; i < 24; ++i) values += i == 0 ? "0" : ", 0";
    ASSERT_EQ(decode(kMarker + "s.psp]\r\n{" + values + "}", InputKind::unknown, 8, &p), STATUS_OK);
    EXPECT_EQ(p.format, Mode::psp_sprite);
    EXPECT_TRUE(p.from_source);
    EXPECT_EQ(p.height, 8);

    // Neither: the line shows how the file starts.
    Diagnosis d;
    EXPECT_EQ(decode(std::string("BM\x36\0\0\0", 6), InputKind::unknown, 0, &p, &d), STATUS_NOT_GRIX_FILE);
    EXPECT_EQ(d.fact, Fact::not_grix_output);
    EXPECT_EQ(d.values[0], 4);
    EXPECT_EQ(d.values[1], 0x424D3600);
    EXPECT_EQ(decode("", InputKind::unknown, 0, &p, &d), STATUS_NOT_GRIX_FILE);
    EXPECT_EQ(d.fact, Fact::empty_file);
}

TEST(DecodePicture, NameWinsOverContent) {
    // A .pid named file of the wrong size is not taken for anything else.
    const std::string pgd("PMBP\x16\0\0\0\x02\0\x08\0\x01\0\0\0\x02\0\0\0\x1b\x39", 22);
    Picture p;
    EXPECT_EQ(decode(pgd, InputKind::pid, 0, &p), STATUS_SIZE_MISMATCH);
    EXPECT_EQ(decode(std::string(256, '\0'), InputKind::pgd, 0, &p), STATUS_NOT_GRIX_FILE);
    EXPECT_EQ(decode(std::string(96, '\0'), InputKind::psp, 0, &p), STATUS_NEEDS_WIDTH);
    EXPECT_EQ(decode(pgd, InputKind::source, 0, &p), STATUS_NOT_GRIX_FILE);
}

TEST(DecodePicture, SourceOfASpriteNeedsTheWidthToo) {
    std::string values;
    for (int i = 0; i < 48; ++i) values += i == 0 ? "0" : ", 0";
    const std::string text = kMarker + "s.psp]\r\n{" + values + "}";
    Picture p;
    EXPECT_EQ(decode(text, InputKind::source, 0, &p), STATUS_NEEDS_WIDTH);
    ASSERT_EQ(decode(text, InputKind::source, 16, &p), STATUS_OK);
    EXPECT_EQ(p.width, 16);
    EXPECT_EQ(p.height, 8);
    // The bytes inside are checked like a file's: 47 bytes fit no sprite.
    Diagnosis d;
    EXPECT_EQ(decode(kMarker + "s.psp]\r\n{" + values.substr(3) + "}", InputKind::source, 16, &p, &d),
              STATUS_SIZE_MISMATCH);
    EXPECT_EQ(d.fact, Fact::psp_not_whole_tiles);
    EXPECT_EQ(d.values[0], 47);
    EXPECT_EQ(decode(text, InputKind::source, 0, &p, &d), STATUS_NEEDS_WIDTH);
    EXPECT_EQ(d.fact, Fact::psp_needs_width);
}

}  // namespace
