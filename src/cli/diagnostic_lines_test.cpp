/*
 * Checks the finished lines against whole expected strings, and the text tables for gaps. A
 * diagnosis built by fact goes through format, whose sink collects the pieces in memory, so
 * nothing reaches the console. Names are collected a second time on their own, which shows whether
 * the path went through the name callback and not the text one.
 */
#include "cli/diagnostic_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/diagnostic_texts.h"

namespace {

struct Captured {
    std::string line;   // texts and names as they come
    std::string names;  // the names alone
};

// The context is the Captured that format put in the sink. Pieces carry a count and may lack a
// NUL, so they are appended by length.
void take_text(void* context, const char* bytes, std::size_t count) {
    static_cast<Captured*>(context)->line.append(bytes, count);
}

void take_name(void* context, const char* bytes, std::size_t count) {
    // A name goes into both strings: the line keeps its true order, and the names can be checked
    // alone.
    auto* captured = static_cast<Captured*>(context);
    captured->line.append(bytes, count);
    captured->names.append(bytes, count);
}

// The language is passed in, so the results do not depend on the settings of the machine that runs
// the test.
Captured format(const char* path, Status status, const Diagnosis& d, MessageLanguage language) {
    Captured captured;
    format_diagnostic(path, status, d, language, LineSink{&captured, take_text, take_name});
    return captured;
}

Diagnosis fact(Fact f, std::int64_t v0 = 0, std::int64_t v1 = 0, std::int64_t v2 = 0, std::int64_t v3 = 0,
               const char* text = "") {
    Diagnosis d;
    diagnose(&d, f, v0, v1, v2, v3);
    // Copied with snprintf, so a text too long for the field is cut and still ends in a NUL.
    std::snprintf(d.text, sizeof d.text, "%s", text);
    return d;
}

// The status shows up in the line only for Fact::none; in the other rows it just goes along with
// the fact.
struct LineCase {
    Diagnosis diagnosis;
    Status status;
    std::string english;
};

TEST(DiagnosticLines, EnglishLinesSayTheFacts) {
    // Some rows aim at one rule of the formatting. The side of -5 by 3,000,000,000 needs the sign
    // and more than 32 bits, the two batch rows differ only in the plural, the palette row has a
    // gap at entry 1, and the last row falls back to the status.
    const LineCase cases[] = {
        {fact(Fact::not_icon_size, 30, 32, 32, 4), 9, "a.bmp: 30 x 32 pixels; an icon is 32 x 32\n"},
        {fact(Fact::width_not_multiple, 30, 4, 0, 2), 8, "a.bmp: width 30 is not a multiple of 4 (2-bit .pgd)\n"},
        {fact(Fact::bad_depth, 24), 10, "a.bmp: 24 bits per pixel; only 4 and 8 are converted\n"},
        {fact(Fact::bad_compression, 3, 8), 10,
         "a.bmp: compression 3 (bit fields) at 8 bits per pixel; only uncompressed rows, RLE8 at 8 bits and RLE4 "
         "at 4 bits are read\n"},
        {fact(Fact::bad_compression, 99, 4), 10,
         "a.bmp: compression 99 (unknown) at 4 bits per pixel; only uncompressed rows, RLE8 at 8 bits and RLE4 "
         "at 4 bits are read\n"},
        {fact(Fact::header_too_short, 12, 26), 12, "a.bmp: file of 12 bytes is shorter than a BMP header (26 bytes)\n"},
        {fact(Fact::rows_past_end, 4118, 2000), 12,
         "a.bmp: the rows run past the end of the file (needs 4,118 bytes, has 2,000)\n"},
        {fact(Fact::rle_broken, 1234, 7), 12, "a.bmp: run-length data broken at byte 1,234 (row 7)\n"},
        {fact(Fact::not_bmp_known, 4, 0x89504E47, 0, 0, "PNG"), 10,
         "a.bmp: not a BMP (starts with 89 50 4E 47, a PNG)\n"},
        {fact(Fact::not_bmp, 2, 0x0A0B), 12, "a.bmp: not a BMP (starts with 0A 0B)\n"},
        {fact(Fact::input_is_folder), 12, "a.bmp: a folder\n"},
        {fact(Fact::create_failed, static_cast<std::int64_t>(SystemReason::access_denied), 13), 13,
         "a.bmp: cannot create: permission denied\n"},
        {fact(Fact::write_failed, static_cast<std::int64_t>(SystemReason::no_space), 28), 14,
         "a.bmp: writing failed: no space left on the device\n"},
        {fact(Fact::open_failed, static_cast<std::int64_t>(SystemReason::unknown), 1234567), 12,
         "a.bmp: cannot open: system error 1,234,567\n"},
        {fact(Fact::side_too_large, -5, 3000000000, 2147483647), 15,
         "a.bmp: -5 x 3,000,000,000 pixels; a side may be at most 2,147,483,647\n"},
        {fact(Fact::search_failed, static_cast<std::int64_t>(SearchReason::no_entry)), 6,
         "No such file or directory (pattern a.bmp)\n"},
        {fact(Fact::batch_stopped, 1), 7, "a.bmp: the batch stopped here; 1 file written before it (-k goes on)\n"},
        {fact(Fact::batch_stopped, 0), 7, "a.bmp: the batch stopped here; 0 files written before it (-k goes on)\n"},
        {fact(Fact::palette_not_light_to_dark, 0, -1, 85, 255), 0,
         "a.bmp: warning: palette entries 0, 2, 3 do not run from light to dark (luminance 0, 85, 255); -r fits "
         "them\n"},
        {fact(Fact::high_indices, 1, 3, 0, 4), 0,
         "a.bmp: warning: 1 pixel of index 4 or more (the first at x 3, y 0); .pid icon has no transparency, so "
         "they become white\n"},
        {fact(Fact::none), 11, "a.bmp: failed with status 11\n"},
    };
    for (const LineCase& c : cases) {
        const Captured got = format("a.bmp", c.status, c.diagnosis, MessageLanguage::english);
        EXPECT_EQ(got.line, c.english) << static_cast<int>(c.diagnosis.fact);
        // Equal to the path exactly, so each line passes it to the name callback once and passes
        // nothing else there.
        EXPECT_EQ(got.names, "a.bmp");
    }
}

TEST(DiagnosticLines, NamesPassAsTheyAre) {
    // 表 ends in 5C, and a name may hold anything but a NUL: none of it is
    // taken for a field or converted.
    const char name[] = "\x95\x5c{0}\xff.bmp";
    // Japanese is used because its formats are scanned by whole characters, the case where bytes
    // of a name could be misread if they were part of the format.
    const Captured got = format(name, 12, fact(Fact::input_is_folder), MessageLanguage::japanese);
    EXPECT_EQ(got.names, name);
    // A search backwards from position 0 can match only at the start, so 0 means that the line
    // opens with the name's bytes unchanged.
    EXPECT_EQ(got.line.rfind(name, 0), 0u);
}

// Walks the numbers from 0 to LAST_FACT, so a new fact within that range fails here until it has a
// text in both languages.
TEST(DiagnosticLines, EveryFactHasBothTexts) {
    for (int f = 0; f <= LAST_FACT; ++f) {
        for (MessageLanguage language : {MessageLanguage::english, MessageLanguage::japanese}) {
            const char* format_text = fact_format(static_cast<Fact>(f), language);
            // Has to stop the test, because the next line builds a string from the pointer and
            // must not be given null.
            ASSERT_NE(format_text, nullptr) << f;
            const std::string text = format_text;
            // Every line names its file (the search names its pattern).
            EXPECT_NE(text.find("{p}"), std::string::npos) << f;
            if (language == MessageLanguage::english) {
                // English texts have to be plain ASCII. The cast matters where char is signed: a
                // byte above 7F would be negative there and pass the comparison.
                for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << f;
            }
        }
    }
    // A reason follows other words, as in "cannot create: permission denied", so an empty one
    // would leave the line hanging after the colon.
    for (int r = 0; r <= LAST_SYSTEM_REASON; ++r) {
        for (MessageLanguage language : {MessageLanguage::english, MessageLanguage::japanese}) {
            EXPECT_NE(std::string(system_reason_text(static_cast<SystemReason>(r), language)), "") << r;
        }
    }
}

}  // namespace
