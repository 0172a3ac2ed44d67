#include "input/picture_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FormatCase {
    const char* name;
    std::vector<unsigned char> bytes;
    PictureFileFormat format;
    const char* first_text;
};

const FormatCase kCases[] = {
    {"png signature then more", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, PictureFileFormat::png,
     "89 50 4E 47 0D 0A 1A 0A"},
    {"png signature alone", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, PictureFileFormat::png,
     "89 50 4E 47 0D 0A 1A 0A"},
    // A transfer in text mode turns CR LF into LF: no longer a PNG.
    {"png signature mangled by a text transfer", {0x89, 'P', 'N', 'G', 0x0A, 0x1A, 0x0A, 0}, PictureFileFormat::unknown,
     "89 50 4E 47 0A 1A 0A 00"},
    {"png signature cut short", {0x89, 'P', 'N', 'G'}, PictureFileFormat::unknown, "89 50 4E 47"},
    {"bmp", {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0}, PictureFileFormat::bmp, "42 4D 36 00 00 00 00 00"},
    {"bmp two letters only", {'B', 'M'}, PictureFileFormat::bmp, "42 4D"},
    {"bmp letters in lower case", {'b', 'm', 0, 0}, PictureFileFormat::unknown, "62 6D 00 00"},
    {"one letter", {'B'}, PictureFileFormat::unknown, "42"},
    {"empty", {}, PictureFileFormat::unknown, ""},
    {"gif", {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x00, 0xFF}, PictureFileFormat::unknown, "47 49 46 38 39 61 10 00"},
};

TEST(PictureFormat, TellsTheFormatByTheFirstBytesOnly) {
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const PictureFormatFacts facts = recognise_picture_format(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(facts.format, c.format);
        EXPECT_EQ(std::string(first_bytes_text(facts).text), c.first_text);
    }
}

}  // namespace
