/*
 * Formats arrays in memory and compares the text with what is expected, down to the CR LF line
 * ends. The sink to_string gathers the pieces into one string, and format wraps that for the
 * tests. Short arrays are compared with texts written out by hand, long ones with reference, which
 * builds the same text by another route. The remaining tests cover the names made for arrays and a
 * sink that refuses to go on.
 */
#include "output/source_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// The context is the string that collects the text. Pieces come with a length and no closing null,
// so the count must be passed on.
bool to_string(void* context, const char* bytes, std::size_t count) {
    static_cast<std::string*>(context)->append(bytes, count);
    return true;
}

// Goes through the overload without a header, so the array is named after fname. The form is a
// plain number for the tables of cases: 1 is decimal, 2 hexadecimal.
std::string format(const char* fname, const char* ext, const std::vector<std::uint8_t>& bytes,
                   std::uint8_t output_form) {
    std::string text;
    EXPECT_TRUE(format_source_text(fname, ext, bytes.data(), static_cast<std::int32_t>(bytes.size()),
                                   static_cast<OutputForm>(output_form),
                                   to_string, &text));
    return text;
}

// Written as Shift_JIS escapes, so that the expected bytes do not hang on the encoding of this
// source file.
const std::string kComment = "//\x83\x6F\x83\x43\x83\x69\x83\x8A\x83\x66\x81\x5B\x83\x5E[";  // //バイナリデータ[

const std::vector<std::uint8_t> kExample = {0x50, 0x4D, 0x42, 0x50, 0x18, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00,
                                            0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x40, 0x01, 0x80, 0x00};

TEST(SourceText, WorkedExampleByteForByte) {
    struct Case {
        std::uint8_t output_form;
        std::string text;
        std::size_t length;
    };
    const std::string head = kComment + "foo.pgd]\r\n//SIZE[24 byte]\r\n\r\n\r\nconst unsigned char foo[] = {\r\n";
    // The lengths add up from the parts. The head is 79 characters; in decimal the full line is 1
    // + 16 * 5 + 2 = 83, the line of 8 values 1 + 8 * 5 - 2 = 39 without its last separator, and
    // the ending 6, which makes 207. With 6 characters a value it is 79 + 99 + 47 + 6 = 231.
    const Case cases[] = {
        {1,
         head + "\t 80,  77,  66,  80,  24,   0,   0,   0,   1,   0,  16,   0,   2,   0,   0,   0, \r\n" +
             "\t  4,   0,   0,   0,  64,   1, 128,   0\r\n};\r\n",
         207},
        {2,
         head + "\t0x50, 0x4d, 0x42, 0x50, 0x18, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x02, 0x00, 0x00, 0x00, \r\n" +
             "\t0x04, 0x00, 0x00, 0x00, 0x40, 0x01, 0x80, 0x00\r\n};\r\n",
         231},
    };
    for (const Case& c : cases) {
        const std::string text = format("foo", ".pgd", kExample, c.output_form);
        EXPECT_EQ(text, c.text) << "form " << int{c.output_form};
        EXPECT_EQ(text.size(), c.length) << "form " << int{c.output_form};
    }
}

// The counts sit on the edges of a 16-value line: none, one, exactly 16, where the only line is
// also the last, and 17, where a full line is followed by a single value.
TEST(SourceText, BodyLinesForEveryCount) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint8_t output_form;
        std::string body;  // after the declaration line
    };
    std::vector<std::uint8_t> sixteen(16, 7);
    std::vector<std::uint8_t> seventeen(17, 0xFF);
    const std::string line_of_7 = "\t  7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7,   7";
    // This line is not the last, so it keeps the comma and blank before its CR LF; line_of_7 is
    // the last and has neither.
    const std::string line_of_ff =
        "\t0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, \r\n";
    // 9, 99 and 100 cross both steps of the decimal padding. An empty array has no body line, so
    // its closing brace follows the declaration directly.
    const Case cases[] = {
        {"empty", {}, 1, "};\r\n"},
        {"empty hex", {}, 2, "};\r\n"},
        {"one byte", {0}, 1, "\t  0\r\n};\r\n"},
        {"one byte hex", {0x4D}, 2, "\t0x4d\r\n};\r\n"},
        {"high values", {128, 200, 255, 9, 99, 100}, 1, "\t128, 200, 255,   9,  99, 100\r\n};\r\n"},
        {"high values hex", {0x80, 0xAB, 0xFF}, 2, "\t0x80, 0xab, 0xff\r\n};\r\n"},
        {"sixteen", sixteen, 1, line_of_7 + "\r\n};\r\n"},
        {"seventeen", seventeen, 2, line_of_ff + "\t0xff\r\n};\r\n"},
    };
    for (const Case& c : cases) {
        const std::string text = format("a", ".psp", c.bytes, c.output_form);
        const std::string head = kComment + "a.psp]\r\n//SIZE[" + std::to_string(c.bytes.size()) +
                                 " byte]\r\n\r\n\r\nconst unsigned char a[] = {\r\n";
        // An ASSERT, because the substr below would throw if the text were shorter than the head.
        ASSERT_EQ(text.substr(0, head.size()), head) << c.name;
        EXPECT_EQ(text.substr(head.size()), c.body) << c.name;
    }
}

TEST(SourceText, TheCommentKeepsTheNameAndTheArrayGetsAnIdentifier) {
    const std::string text = format("9 my-pic.v2", ".pid", {1}, 1);
    EXPECT_NE(text.find("[9 my-pic.v2.pid]\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nconst unsigned char img_9_my_pic_v2[] = {\r\n"), std::string::npos);
}

// The order of the steps shows in the results: "_1up" loses its underscore first and only then
// gets img_ for the leading digit, and "-int" becomes a keyword before it gets the closing
// underscore. Runs shrink to one underscore, and one at the end stays.
TEST(SourceText, ArrayNames) {
    struct Case {
        std::uint32_t code_page;
        std::string fname;
        std::string array;
    };
    // No name made begins with "_" or holds "__", which C and C++ reserve.
    const Case cases[] = {
        {0, "sprite", "sprite"},
        {0, "Hero_2", "Hero_2"},
        {0, "_x", "x"},
        {0, "__x__y__", "x_y_"},
        {0, "-dash", "dash"},
        {0, "my-sprite", "my_sprite"},
        {0, "my--sprite", "my_sprite"},
        {0, "my hero", "my_hero"},
        {0, "1up", "img_1up"},
        {0, "_1up", "img_1up"},
        {0, "9", "img_9"},
        {0, "", "img"},
        {0, "---", "img"},
        {0, "a.b+c$d", "a_b_c_d"},
        {0, "int", "int_"},
        {0, "bool", "bool_"},
        {0, "class", "class_"},  // C++ reads the header too
        {0, "stdin", "stdin_"},  // <stdio.h> defines it
        {0, "main", "main_"},
        {0, "-int", "int_"},  // a keyword once made
        {0, "integer", "integer"},
        {0, "Int", "Int"},
        {0, "\xE3\x81\x82-1", "\xE3\x81\x82_1"},  // UTF-8 bytes stay
        // Shift_JIS: the trail byte of 表 (95 5C) and of ソ (83 5C) is "\\"
        // and stays; a byte of 128 and more alone stays too.
        {932, "\x95\x5C-\x83\x5C", "\x95\x5C_\x83\x5C"},
        {932, "\x82\xA0@", "\x82\xA0_"},
        {0, "\x95\x5C", "\x95_"},  // without code page 932 the "\\" is a byte alone
        {932, "2\x95\x40", "img_2\x95\x40"},
        {932, "\x83\x5F_", "\x83\x5F_"},  // ダ ends in the byte of "_": no run of "_" with it
        {932, "\x95", "\x95"},  // a lead byte at the end
    };
    for (const Case& c : cases) {
        // array_name_of takes no code page as an argument; it follows the one set here, which
        // decides whether two bytes are one character.
        platform_set_code_page(c.code_page);
        char name[ARRAY_NAME_FIELD];
        array_name_of(c.fname.c_str(), name);
        EXPECT_EQ(std::string(name), c.array) << c.fname << " in code page " << c.code_page;
    }
    platform_set_code_page(0);
    // The longest name with "img_" in front still fits, whole.
    const std::string longest = "1" + std::string(NAME_FIELD - 2, 'n');
    // longest has NAME_FIELD - 1 characters, the most a field of that size holds with its null.
    // The result is four longer, so the array's field must be larger than NAME_FIELD.
    char name[ARRAY_NAME_FIELD];
    array_name_of(longest.c_str(), name);
    EXPECT_EQ(std::string(name), "img_" + longest);
}

// The text as the formats describe it, put together with snprintf and line
// feeds, then every line feed made CR LF.
std::string reference(const std::string& fname, const std::string& ext, const std::vector<std::uint8_t>& bytes,
                      int output_form) {
    // fname goes in as the array's name unchanged, so it must already be a valid identifier. At
    // least one byte is needed too, because the closing brace is added behind the last value.
    std::string text = kComment + fname + ext + "]\n//SIZE[" + std::to_string(bytes.size()) + " byte]\n\n\n";
    text += "const unsigned char " + fname + "[] = {\n";
    for (std::size_t g = 0; g < bytes.size(); g += 16) {
        text += "\t";
        for (std::size_t i = g; i < bytes.size() && i < g + 16; ++i) {
            char value[8];
            std::snprintf(value, sizeof value, output_form == 1 ? "%3d" : "0x%02x", bytes[i]);
            text += value;
            // Only the very last value gets the ending; the 16th value of any earlier line keeps
            // its separator.
            text += i + 1 == bytes.size() ? "\n};" : ", ";
        }
        text += "\n";
    }
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

TEST(SourceText, LongArraysAndLongNamesMatchTheFormats) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 rng(20240601);
    const std::string long_name(255, 'n');
    const std::string long_ext = "." + std::string(254, 'e');
    // 256 ends on a full line, 4095 leaves 15 values for the last line and 70001 leaves one. The
    // last also gives at least 350005 characters, more than the formatter's 128 KiB block, so its
    // text reaches the sink in several pieces.
    for (std::size_t count : {std::size_t{256}, std::size_t{4095}, std::size_t{70001}}) {
        std::vector<std::uint8_t> bytes(count);
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(rng());
        for (int form : {1, 2}) {
            EXPECT_EQ(format(long_name.c_str(), long_ext.c_str(), bytes, static_cast<std::uint8_t>(form)),
                      reference(long_name, long_ext, bytes, form))
                << count << " bytes, form " << form;
        }
    }
    // An icon: 16 full lines, "};" right after the 16th.
    const std::string icon = format("i", ".pid", std::vector<std::uint8_t>(256, 1), 1);
    // A tab behind CR LF marks the start of a body line; the closing brace has no tab and is not
    // counted.
    std::size_t lines = 0;
    for (std::size_t at = icon.find("\r\n\t"); at != std::string::npos; at = icon.find("\r\n\t", at + 1)) ++lines;
    EXPECT_EQ(lines, 16u);
    std::string sixteenth = "\t";
    for (int i = 0; i < 15; ++i) sixteenth += "  1, ";
    sixteenth += "  1\r\n};\r\n";
    EXPECT_EQ(icon.substr(icon.size() - sixteenth.size()), sixteenth);
}

// calls_left is the number of pieces still to be accepted and drops to -1 with the refusal, so
// that a later call can be told apart and counted.
struct Refusing {
    int calls_left;
    int calls_after_refusal;
};

bool refuse_later(void* context, const char*, std::size_t) {
    Refusing* r = static_cast<Refusing*>(context);
    if (r->calls_left < 0) {
        ++r->calls_after_refusal;
        return false;
    }
    // With one piece to accept, the first call sees 1 and returns true, the second sees 0 and
    // returns false, leaving -1 for the branch above.
    return r->calls_left-- > 0;
}

TEST(SourceText, ARefusingSinkStopsTheText) {
    // At 6 characters a value this is over 600000 characters, more than four blocks, so even the
    // case that accepts three pieces is refused in the middle of the values.
    const std::vector<std::uint8_t> bytes(100000, 0x31);
    for (int accepted : {0, 1, 3}) {
        Refusing r{accepted, 0};
        EXPECT_FALSE(format_source_text("f", ".pgd", bytes.data(), static_cast<std::int32_t>(bytes.size()),
                                        OutputForm::source_hexadecimal,
                                        refuse_later, &r))
            << accepted;
        // The formatter flushes once more at its end, and that flush must not reach a sink that
        // has already refused.
        EXPECT_EQ(r.calls_after_refusal, 0) << accepted;
    }
}

}  // namespace
