#include "view/source_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/view_status.h"

namespace {

// The C text grix writes for the 24-byte .pgd of a 16 x 2 picture.
const char kDecimal[] =
    "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[foo.pgd]\r\n"
    "//SIZE[24 byte]\r\n\r\n\r\n"
    "const unsigned char foo[] = {\r\n"
    "\t 80,  77,  66,  80,  24,   0,   0,   0,   1,   0,  16,   0,   2,   0,   0,   0, \r\n"
    "\t  4,   0,   0,   0,  64,   1, 128,   0\r\n};\r\n";
const char kHex[] =
    "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[foo.pgd]\r\n"
    "//SIZE[24 byte]\r\n\r\n\r\n"
    "const unsigned char foo[] = {\r\n"
    "\t0x50, 0x4d, 0x42, 0x50, 0x18, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x02, 0x00, 0x00, 0x00, \r\n"
    "\t0x04, 0x00, 0x00, 0x00, 0x40, 0x01, 0x80, 0x00\r\n};\r\n";
const std::vector<unsigned char> kPgd = {0x50, 0x4D, 0x42, 0x50, 0x18, 0, 0, 0, 1, 0, 0x10, 0, 2, 0, 0, 0,
                                         4, 0, 0, 0, 0x40, 0x01, 0x80, 0x00};

const std::string kMarker = "//\x83\x6f\x83\x43\x83\x69\x83\x8a\x83\x66\x81\x5b\x83\x5e[";

Status decode(const std::string& text, InputKind* kind, std::vector<unsigned char>* bytes,
              Diagnosis* diagnosis = nullptr) {
    Buffer b;
    Status status =
        decode_source_text(reinterpret_cast<const unsigned char*>(text.data()), text.size(), kind, &b, diagnosis);
    if (status == STATUS_OK) {
        bytes->assign(b.bytes(), b.bytes() + b.size());
    } else {
        EXPECT_EQ(b.bytes(), nullptr);
    }
    return status;
}

TEST(DecodeSource, ReadsDecimalAndHexadecimal) {
    for (const char* text : {kDecimal, kHex}) {
        InputKind kind;
        std::vector<unsigned char> bytes;
        ASSERT_EQ(decode(text, &kind, &bytes), STATUS_OK);
        EXPECT_EQ(kind, InputKind::pgd);
        EXPECT_EQ(bytes, kPgd);
    }
}

TEST(DecodeSource, NameTellsTheKind) {
    struct Case {
        const char* name;
        InputKind kind;
    };
    const Case cases[] = {
        {"icon.pid", InputKind::pid},
        {"HERO.PSP", InputKind::psp},
        {"a.b.pgd", InputKind::pgd},
        // The trail byte of ゾ (83 5D) is a "]".
        {"\x83\x5d.pgd", InputKind::pgd},
        {"x]y.psp", InputKind::psp},
    };
    for (const Case& c : cases) {
        InputKind kind;
        std::vector<unsigned char> bytes;
        std::string text = kMarker + c.name + "]\r\n//SIZE[1 byte]\r\n\r\n\r\nconst unsigned char x[] = {\r\n\t  7\r\n};\r\n";
        ASSERT_EQ(decode(text, &kind, &bytes), STATUS_OK) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(bytes, std::vector<unsigned char>{7}) << c.name;
    }
}

TEST(DecodeSource, RefusesOtherText) {
    struct Case {
        const char* name;
        std::string text;
        Status status;
        Fact fact;
        std::int64_t values[2];  // a broken array: its line and column
    };
    // The values start on line 6.
    const std::string head = kMarker + "a.pgd]\r\n//SIZE[2 byte]\r\n\r\n\r\nconst unsigned char a[] = {\r\n";
    const Case cases[] = {
        {"plain C", "const unsigned char a[] = {1, 2};\n", STATUS_NOT_GRIX_FILE, Fact::not_grix_output,
         {4, 0x636F6E73}},
        {"empty", "", STATUS_NOT_GRIX_FILE, Fact::empty_file, {}},
        {"marker only", kMarker, STATUS_NOT_GRIX_FILE, Fact::source_no_name, {}},
        {"unknown extension", kMarker + "a.bmp]\r\n{1, 2}", STATUS_NOT_GRIX_FILE, Fact::source_no_name, {}},
        {"no extension", kMarker + "a]\r\n{1, 2}", STATUS_NOT_GRIX_FILE, Fact::source_no_name, {}},
        {"no closing bracket", kMarker + "a.pgd\r\n{1, 2}", STATUS_NOT_GRIX_FILE, Fact::source_no_name, {}},
        {"no brace", kMarker + "a.pgd]\r\n1, 2", STATUS_NOT_GRIX_FILE, Fact::source_no_array, {}},
        // Where "}" or a comma was wanted: the end of the text.
        {"not closed", head + "\t1, 2\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {7, 1}},
        {"value 256", head + "\t1, 256\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 5}},
        {"huge value", head + "\t1, 99999999999999999999999\r\n};\r\n", STATUS_NOT_GRIX_FILE,
         Fact::source_values_broken, {6, 5}},
        {"bare 0x", head + "\t1, 0x\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 5}},
        {"no comma", head + "\t1 2\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 4}},
        {"trailing comma", head + "\t1, 2,\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {7, 1}},
        {"negative", head + "\t1, -2\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 5}},
        {"a name", head + "\t1, x\r\n};\r\n", STATUS_NOT_GRIX_FILE, Fact::source_values_broken, {6, 5}},
        {"size says 2, holds 3", head + "\t1, 2, 3\r\n};\r\n", STATUS_SIZE_MISMATCH, Fact::source_size_mismatch,
         {2, 3}},
    };
    for (const Case& c : cases) {
        InputKind kind;
        std::vector<unsigned char> bytes;
        Diagnosis d;
        EXPECT_EQ(decode(c.text, &kind, &bytes, &d), c.status) << c.name;
        EXPECT_EQ(d.fact, c.fact) << c.name;
        EXPECT_EQ(d.values[0], c.values[0]) << c.name;
        EXPECT_EQ(d.values[1], c.values[1]) << c.name;
    }
}

TEST(DecodeSource, SizeLineIsOptional) {
    InputKind kind;
    std::vector<unsigned char> bytes;
    std::string text = kMarker + "a.psp]\n{ 0x0A,255 ,\t0 }";
    ASSERT_EQ(decode(text, &kind, &bytes), STATUS_OK);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{10, 255, 0}));
}

}  // namespace
