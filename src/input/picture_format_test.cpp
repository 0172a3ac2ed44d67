/*
 * Checks that a format is told by a file's leading bytes, from one table of byte strings. Each
 * goes through recognise_picture_format, and the facts it returns go on to other_format_name; the
 * test compares the format, the name and the bytes kept for the diagnostic.
 */
#include "input/picture_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

struct FormatCase {
    const char* name;
    std::vector<unsigned char> bytes;
    PictureFileFormat format;
    const char* other_name;  // null when the bytes tell nothing
};

// Aseprite is told by E0 A5 at offset 4, after four other bytes. The name GIF is expected whether
// or not its reader is built in, and JPEG needs more than FF D8, which alone gets no name.
const FormatCase kCases[] = {
    {"png signature then more", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, PictureFileFormat::png,
     nullptr},
    {"png signature alone", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, PictureFileFormat::png,
     nullptr},
    // A transfer in text mode turns CR LF into LF: no longer a PNG.
    {"png signature mangled by a text transfer", {0x89, 'P', 'N', 'G', 0x0A, 0x1A, 0x0A, 0}, PictureFileFormat::unknown,
     nullptr},
    {"png signature cut short", {0x89, 'P', 'N', 'G'}, PictureFileFormat::unknown, nullptr},
    {"bmp", {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0}, PictureFileFormat::bmp, nullptr},
    {"bmp two letters only", {'B', 'M'}, PictureFileFormat::bmp, nullptr},
    {"bmp letters in lower case", {'b', 'm', 0, 0}, PictureFileFormat::unknown, nullptr},
    {"one letter", {'B'}, PictureFileFormat::unknown, nullptr},
    {"empty", {}, PictureFileFormat::unknown, nullptr},
#if defined(GRIX_HAVE_GIFLIB)
    {"gif", {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x00, 0xFF}, PictureFileFormat::gif, "GIF"},
#else
    {"gif", {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x00, 0xFF}, PictureFileFormat::unknown, "GIF"},
#endif
    {"aseprite", {0x80, 0x00, 0x00, 0x00, 0xE0, 0xA5, 0x01, 0x00}, PictureFileFormat::aseprite, nullptr},
    {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, PictureFileFormat::unknown, "JPEG"},
    {"jpeg cut after two bytes", {0xFF, 0xD8}, PictureFileFormat::unknown, nullptr},
    {"pgd", {'P', 'M', 'B', 'P', 1, 0}, PictureFileFormat::unknown, ".pgd"},
};

TEST(PictureFormat, TellsTheFormatByTheFirstBytesOnly) {
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The empty case passes a size of 0, and data() may then be null.
        const PictureFormatFacts facts = recognise_picture_format(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(facts.format, c.format);
        const char* name = other_format_name(facts);
        // A std::string cannot be made from a null pointer, so "-" stands for no name on both
        // sides.
        EXPECT_EQ(std::string(name != nullptr ? name : "-"), std::string(c.other_name != nullptr ? c.other_name : "-"));
        // The first bytes stay for the line that shows them.
        const std::size_t kept = c.bytes.size() < PICTURE_FIRST_BYTES ? c.bytes.size() : PICTURE_FIRST_BYTES;
        // kept is 8 for the twelve-byte PNG and 1 for the single B. The count is asserted first,
        // so that the comparison below covers just the bytes the facts claim to hold.
        ASSERT_EQ(facts.first_count, kept);
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(kept), facts.first));
    }
}

}  // namespace
