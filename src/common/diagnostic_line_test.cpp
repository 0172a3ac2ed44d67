/*
 * Checks the lines format_diagnostic makes, byte for byte in English and by their telling parts in
 * Japanese. A capturing sink keeps the whole line and, apart from it, the pieces that came as
 * names, so a test can see both what was said and which bytes were passed as names. Small helpers
 * build a Diagnosis inside a table row and format runs it. The later tests read the format tables
 * themselves: fields_of lists the fields of a text, and the two languages must agree on them.
 */
#include "common/diagnostic_line.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fact_texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// The names are kept twice because the line alone cannot show by which function of the sink a
// piece came.
struct Captured {
    std::string line;   // texts and names as they come
    std::string names;  // the names alone
};

// The sink's text function. Pieces come with a count and need not end in a zero, so the count is
// what bounds the append.
void take_text(void* context, const char* bytes, std::size_t count) {
    static_cast<Captured*>(context)->line.append(bytes, count);
}

void take_name(void* context, const char* bytes, std::size_t count) {
    auto* captured = static_cast<Captured*>(context);
    // A name goes into both strings, which keeps the line complete and in order.
    captured->line.append(bytes, count);
    captured->names.append(bytes, count);
}

Captured format(const char* path, Status status, const Diagnosis& d, MessageLanguage language) {
    Captured captured;
    // The sink points at the local captured, which is enough: the pieces all arrive before
    // format_diagnostic returns.
    format_diagnostic(path, status, d, language, LineSink{&captured, take_text, take_name});
    return captured;
}

// Builds the diagnosis of a fact in one expression for the tables. The values fill values[0] to
// values[3] in order, and what a row does not give is 0 or an empty text.
Diagnosis fact(Fact f, std::int64_t v0 = 0, std::int64_t v1 = 0, std::int64_t v2 = 0, std::int64_t v3 = 0,
               const char* text = "") {
    Diagnosis d;
    diagnose(&d, f, v0, v1, v2, v3);
    diagnosis_set_text(&d, text);
    return d;
}

// Works on a copy and returns it, so it can wrap fact() within a row. Without a second name that
// field is set to the empty string.
Diagnosis named(Diagnosis d, const char* first, const char* second = "") {
    diagnosis_set_name(&d, 0, first, std::strlen(first));
    diagnosis_set_name(&d, 1, second, std::strlen(second));
    return d;
}

#ifdef _WIN32
// The two systems number this error differently, yet the open_failed row that uses it expects the
// same English words from both.
constexpr std::int64_t kLoopCode = 1921;  // ERROR_CANT_RESOLVE_FILENAME
#else
constexpr std::int64_t kLoopCode = ELOOP;
#endif

Diagnosis with_colours(Diagnosis d, std::initializer_list<ColourPlace> colours) {
    // The order of adding matters: the places are listed in it, and the first two are the pair
    // that the warning about close colours names.
    for (const ColourPlace& c : colours) diagnosis_add_colour(&d, c.rgb, c.x, c.y);
    return d;
}

// One row: a diagnosis and the exact line expected for the path a.bmp, line feed included.
// format_diagnostic reads the status just when the fact has no words of its own, so it decides the
// line in the Fact::none row alone.
struct LineCase {
    Diagnosis diagnosis;
    Status status;
    std::string english;
};

TEST(DiagnosticLines, EnglishLinesSayTheFacts) {
    // The rows show how values become words. 4118 is grouped as 4,118, and 2,800,000,000 needs
    // more than 32 bits. In colours_ranked, 0x1000000 | 0x88C070 is level 1, light grey, and a -1
    // ends the list. colours_too_many tells its count, 6, from values[0] but lists just the three
    // places added. Where a row tells an output kind, its fourth value picks it: 2 is "2-bit
    // .pgd", 3 adds "with mask".
    const LineCase cases[] = {
        {fact(Fact::not_icon_size, 30, 32, 32, 4), Status::not_icon_size, "a.bmp: 30 x 32 pixels; an icon is 32 x 32\n"},
        {fact(Fact::width_not_multiple, 30, 4, 0, 2), Status::bad_width_2bit, "a.bmp: width 30 is not a multiple of 4 (2-bit .pgd)\n"},
        {fact(Fact::bad_depth, 2), Status::bad_depth, "a.bmp: 2 bits per pixel; only 4 and 8 are converted\n"},
        {fact(Fact::bad_depth_needs_colours, 24), Status::bad_depth,
         "a.bmp: 24 bits per pixel; only 4 and 8 are converted by index, and -c converts it by its colours\n"},
        {fact(Fact::bad_compression, 3, 8), Status::bad_depth,
         "a.bmp: compression 3 (bit fields) at 8 bits per pixel; only uncompressed rows, RLE8 at 8 bits and RLE4 "
         "at 4 bits are read\n"},
        {fact(Fact::bad_compression, 99, 4), Status::bad_depth,
         "a.bmp: compression 99 (unknown) at 4 bits per pixel; only uncompressed rows, RLE8 at 8 bits and RLE4 "
         "at 4 bits are read\n"},
        {fact(Fact::header_too_short, 12, 26), Status::cannot_read, "a.bmp: file of 12 bytes is shorter than a BMP header (26 bytes)\n"},
        {fact(Fact::rows_past_end, 4118, 2000), Status::cannot_read,
         "a.bmp: the rows run past the end of the file (needs 4,118 bytes, has 2,000)\n"},
        {fact(Fact::rle_broken, 1234, 7), Status::cannot_read, "a.bmp: run-length data broken at byte 1,234 (row 7)\n"},
        {fact(Fact::unknown_format, 4, 0x47494638, 0, 0, "GIF"), Status::cannot_read,
         "a.bmp: not a picture grix reads (starts with 47 49 46 38, a GIF); BMP, PNG, GIF and Aseprite are read\n"},
        {fact(Fact::unknown_format, 2, 0x0A0B), Status::cannot_read,
         "a.bmp: not a picture grix reads (starts with 0A 0B); BMP, PNG, GIF and Aseprite are read\n"},
        {fact(Fact::png_unreadable, -1, 0, 0, 0, "CRC mismatch"), Status::cannot_read, "a.bmp: a damaged PNG: CRC mismatch\n"},
        {fact(Fact::png_too_large, 70000, 40000, 2800000000, 2147483647), Status::too_large,
         "a.bmp: PNG of 70,000 x 40,000 pixels is too large: its pixels take 2,800,000,000 bytes, at most "
         "2,147,483,647 are decoded\n"},
        {fact(Fact::gif_unreadable, 0, 0, 0, 0, "the file ends early"), Status::cannot_read,
         "a.bmp: a damaged GIF: the file ends early\n"},
        {fact(Fact::animation_over_budget, 256, 256, 4097, 268435456), Status::too_large,
         "a.bmp: 4,097 frames of 256 x 256 pixels are more than the 268,435,456 pixels --max-pixels lets through\n"},
        {fact(Fact::gif_frame_data_short, 3, 2, 16000000), Status::cannot_read,
         "a.bmp: frame 3 of the GIF holds 2 bytes of data, too few for its 16,000,000 pixels\n"},
        {fact(Fact::gif_palettes_differ, 1), Status::bad_depth,
         "a.bmp: frame 1 of the GIF has colours of its own; -c converts it by its colours\n"},
        {fact(Fact::png_needs_colours, 2, 8), Status::bad_depth,
         "a.bmp: an RGB PNG (colour type 2, 8 bits); -c converts it by its colours\n"},
        {fact(Fact::png_needs_colours, 4, 16), Status::bad_depth,
         "a.bmp: a grey-and-alpha PNG (colour type 4, 16 bits); -c converts it by its colours\n"},
        {with_colours(fact(Fact::colours_too_many, 6), {{0xFF0000, 0, 0}, {0x00FF00, 1, 0}, {0x0000FF, 12, 345}}), Status::bad_depth,
         "a.bmp: 6 distinct colours that are not all greys; at most 4 are mapped: #FF0000 at 0,0, #00FF00 at 1,0, "
         "#0000FF at 12,345\n"},
        {fact(Fact::colours_equal_luminance, 0x646E64, 0x756495), Status::bad_depth,
         "a.bmp: two colours of equal luminance: #646E64 and #756495; -c cannot rank them\n"},
        {fact(Fact::bad_colour_bmp, 1, 24), Status::bad_depth,
         "a.bmp: compression 1 (RLE8) at 24 bits per pixel; -c reads 1, 4 and 8 bits uncompressed (or RLE8 at 8, "
         "RLE4 at 4), 16 and 32 bits uncompressed or in bit fields, and 24 bits uncompressed\n"},
        {fact(Fact::input_is_folder), Status::cannot_read, "a.bmp: a folder\n"},
        {fact(Fact::create_failed, static_cast<std::int64_t>(SystemReason::access_denied), 13), Status::cannot_create,
         "a.bmp: cannot create: permission denied\n"},
        {fact(Fact::write_failed, static_cast<std::int64_t>(SystemReason::no_space), 28), Status::cannot_write,
         "a.bmp: writing failed: no space left on the device\n"},
        {fact(Fact::open_failed, static_cast<std::int64_t>(SystemReason::unknown), 1234567), Status::cannot_read,
         "a.bmp: cannot open: system error 1,234,567\n"},
        {fact(Fact::side_too_large, -5, 3000000000, 2147483647), Status::too_large,
         "a.bmp: -5 x 3,000,000,000 pixels; a side may be at most 2,147,483,647\n"},
        {named(fact(Fact::search_failed, static_cast<std::int64_t>(SearchReason::no_entry)), "art/"), Status::no_match,
         "grix: no file matches a.bmp in the folder art/ (no such file or folder)\n"},
        {named(fact(Fact::search_failed, static_cast<std::int64_t>(SearchReason::other)), "."), Status::no_match,
         "grix: no file matches a.bmp in the folder . (the folder cannot be searched)\n"},
        {fact(Fact::pattern_would_match, 2), Status::no_match, "grix: a.bmp would match 2 files; a name without an extension gets .bmp\n"},
        {fact(Fact::folder_passed_over), Status::ok, "a.bmp: note: a folder, passed over\n"},
        {named(fact(Fact::extension_replaced), "out.psp", "out.bin"), Status::ok,
         "a.bmp: warning: written as out.psp, not out.bin: the output always takes the extension of what it holds\n"},
        {fact(Fact::empty_picture, 0, 8, 0, 3), Status::ok,
         "a.bmp: warning: the picture is 0 x 8 pixels, so the 2-bit .pgd with mask holds no pixels\n"},
        {fact(Fact::empty_picture_source, 8, 0, 0, 5), Status::ok,
         "a.bmp: warning: the picture is 8 x 0 pixels, so the C source of the .psp sprite declares an empty array, "
         "which a C compiler rejects\n"},
        {fact(Fact::high_indices_1bit, 3, 1, 2, 1), Status::ok,
         "a.bmp: warning: 3 pixels of index 4 or more (the first at x 1, y 2); in 1-bit .pgd they become black\n"},
        {fact(Fact::high_indices_1bit_reversed, 3, 1, 2, 1), Status::ok,
         "a.bmp: warning: 3 pixels of index 4 or more (the first at x 1, y 2); in 1-bit .pgd with -r they become "
         "white\n"},
        {fact(Fact::batch_stopped, 1), Status::bad_width_1bit, "a.bmp: the batch stopped here; 1 file written before it (-k goes on)\n"},
        {fact(Fact::batch_stopped, 0), Status::bad_width_1bit, "a.bmp: the batch stopped here; 0 files written before it (-k goes on)\n"},
        {fact(Fact::palette_not_light_to_dark, 0, -1, 85, 255), Status::ok,
         "a.bmp: warning: palette entries 0, 2, 3 do not run from light to dark (luminance 0, 85, 255); -r fits "
         "them, or -c maps them by their colours\n"},
        {fact(Fact::high_indices, 1, 3, 0, 4), Status::ok,
         "a.bmp: warning: 1 pixel of index 4 or more (the first at x 3, y 0); .pid icon has no transparency, so "
         "they become white\n"},
        {fact(Fact::transparent_pixels, 2, 0, 1, 2), Status::ok,
         "a.bmp: warning: 2 transparent pixels (the first at x 0, y 1); 2-bit .pgd has no transparency, so they "
         "become white\n"},
        {fact(Fact::colours_ranked, 0xE0F8D0, 0x1000000 | 0x88C070, 0x2000000 | 0x346856, 0x3000000 | 0x081820), Status::ok,
         "a.bmp: note: colours mapped by luminance: #E0F8D0 white, #88C070 light grey, #346856 dark grey, "
         "#081820 black\n"},
        {fact(Fact::colours_ranked, 0x00FF00, 0x2000000 | 0xFF0000, -1, -1), Status::ok,
         "a.bmp: note: colours mapped by luminance: #00FF00 white, #FF0000 dark grey\n"},
        {with_colours(fact(Fact::colours_ranked_close, 0xFFFFFF, 0x1000000 | 0xFA0A00, 0x2000000 | 0xFF0000,
                           0x3000000),
                      {{0xFA0A00, 0, 0}, {0xFF0000, 0, 0}}),
         Status::ok,
         "a.bmp: warning: colours mapped by luminance: #FFFFFF white, #FA0A00 light grey, #FF0000 dark grey, "
         "#000000 black; #FA0A00 and #FF0000 differ by less than 5% in luminance, so a small change would swap "
         "their levels\n"},
        // A code the system's reasons have no kind for, but grix has words for.
        {fact(Fact::open_failed, static_cast<std::int64_t>(SystemReason::unknown), kLoopCode), Status::cannot_read,
         "a.bmp: cannot open: too many levels of symbolic links\n"},
        {fact(Fact::none), Status::no_memory, "a.bmp: failed with status 11\n"},
        {fact(Fact::not_grix_output, 4, 0x424D3600), Status::not_grix_file,
         "a.bmp: not a file grix writes (starts with 42 4D 36 00); grix-view reads .pgd, .pid, .psp and the C source "
         "of each\n"},
        {fact(Fact::pgd_data_not_sides, 8, 2, 4, 2), Status::size_mismatch,
         "a.bmp: 8 x 2 pixels need 4 bytes of data, but the .pgd header gives 2\n"},
        {fact(Fact::psp_not_whole_tiles, 96, 24, 72, 8), Status::size_mismatch,
         "a.bmp: 96 bytes are not whole rows of 8 x 8 tiles at width 24 (72 bytes a row)\n"},
        {fact(Fact::source_values_broken, 6, 5), Status::not_grix_file,
         "a.bmp: the array of values is broken at line 6, column 5; values are 0 to 255, decimal or 0x hexadecimal, "
         "between commas\n"},
        {fact(Fact::bmp_too_large, 70000, 65535, 2293725118, 2147483647), Status::too_large,
         "a.bmp: a BMP of 70,000 x 65,535 pixels would take 2,293,725,118 bytes; a BMP holds at most 2,147,483,647\n"},
        {fact(Fact::png_encode_failed, 1, 0, 0, 0, "out of memory"), Status::no_memory,
         "a.bmp: the PNG could not be made: out of memory\n"},
    };
    for (const LineCase& c : cases) {
        const Captured got = format("a.bmp", c.status, c.diagnosis, MessageLanguage::english);
        // The number of the fact is printed on a failure, since the rows have no label to find
        // them by.
        EXPECT_EQ(got.line, c.english) << static_cast<int>(c.diagnosis.fact);
        // In this table the names of a line follow its path in the order of their index, so
        // joining them gives what the sink must have received. An unset name adds nothing.
        const std::string names = std::string(c.diagnosis.names[0]) + c.diagnosis.names[1];
        EXPECT_EQ(got.names, "a.bmp" + names) << static_cast<int>(c.diagnosis.fact);
    }
}

// The command line's facts: {p} is the program, the arguments are names
// (never converted), the letter shows as typed or, for a byte of a Japanese
// character, by its value.
TEST(DiagnosticLines, CommandLineFactsNameTheArgument) {
    // Unlike the table above, each row spells out its names, because a line may tell the same
    // argument twice: -dash.png gives "grix-dash.png-dash.png".
    struct CommandLineCase {
        Diagnosis diagnosis;
        Status status;
        std::string english;
        std::string names;  // what reached the line as names, in order
    };
    // The path is "grix" here, as these facts concern the program and not a file. A suggested
    // option such as help sits in the diagnosis's text, so it is in the line but not among the
    // names. The letter comes from values[0]: 'x' shows as x, while 0x95, the first byte of a
    // two-byte character, shows as 0x95 beside the untouched argument.
    const CommandLineCase cases[] = {
        {named(fact(Fact::option_unknown), "-o"), Status::bad_option, "grix: unknown option -o\n", "grix-o"},
        {named(fact(Fact::option_unknown_near, 0, 0, 0, 0, "help"), "--helpx"), Status::bad_option,
         "grix: unknown option --helpx; did you mean --help?\n", "grix--helpx"},
        {named(fact(Fact::option_unknown_letter, 'x'), "-x1"), Status::bad_option, "grix: unknown option letter x in -x1\n", "grix-x1"},
        {named(fact(Fact::option_unknown_letter, 0x95), "-\x95\x5c"), Status::bad_option,
         "grix: unknown option letter 0x95 in -\x95\x5c\n", "grix-\x95\x5c"},
        {named(fact(Fact::option_unknown_letter_name, 'a'), "-dash.png"), Status::bad_option,
         "grix: unknown option letter a in -dash.png; a file name goes after -- (grix -- -dash.png)\n",
         "grix-dash.png-dash.png"},
        {named(fact(Fact::option_value_refused), "--sheet", "abc"), Status::bad_option,
         "grix: option --sheet does not take the value abc\n", "grix--sheetabc"},
        {fact(Fact::argument_too_long, 2, 300, 255), Status::bad_option, "grix: argument 2 is 300 bytes long; an argument holds at most 255\n",
         "grix"},
        {fact(Fact::no_input_after_h), Status::no_input,
         "grix: no input file given (-h is C source in hexadecimal; --help lists the options)\n", "grix"},
        {named(fact(Fact::too_many_names, 1), "c.pgd"), Status::too_many_names,
         "grix: 1 name too many, from c.pgd on: grix takes an input and an output name (quote a pattern, so that "
         "the shell leaves it to grix)\n",
         "grixc.pgd"},
        {named(fact(Fact::wildcard_with_output), "out", "*.bmp"), Status::wildcard_with_output,
         "grix: an output name (out) cannot be given with the pattern *.bmp: each match is written beside it\n",
         "grixout*.bmp"},
    };
    for (const CommandLineCase& c : cases) {
        // The same call as for files; nothing but the path tells the two kinds of line apart.
        const Captured got = format("grix", c.status, c.diagnosis, MessageLanguage::english);
        EXPECT_EQ(got.line, c.english) << static_cast<int>(c.diagnosis.fact);
        EXPECT_EQ(got.names, c.names) << static_cast<int>(c.diagnosis.fact);
    }
}

// The pieces of the lists in Japanese, around the bytes that stay as they are.
TEST(DiagnosticLines, JapaneseListsJoinTheirPieces) {
    // The two values of -1 end the list after black, so the line feed must follow at once. The
    // expected bytes are split into two literals because a hex escape takes in every hex digit
    // after it: "\x81A" would be read as one escape.
    Captured got = format("a.png", Status::ok, fact(Fact::colours_ranked, 0xE0F8D0, 0x3000000 | 0x081820, -1, -1),
                          MessageLanguage::japanese);
    // #E0F8D0→白、#081820→黒
    EXPECT_NE(got.line.find("#E0F8D0\x81\xA8\x94\x92\x81" "A#081820\x81\xA8\x8D\x95\n"), std::string::npos);
    // The clause about the known format is a format within a format, so this checks that its words
    // join the bytes before it and the bracket after it.
    got = format("a.gif", Status::cannot_read, fact(Fact::unknown_format, 4, 0x47494638, 0, 0, "GIF"), MessageLanguage::japanese);
    // (先頭が47 49 46 38、GIFです)
    EXPECT_NE(got.line.find("47 49 46 38\x81" "AGIF\x82\xC5\x82\xB7)"), std::string::npos);
    // In Japanese the place stands in brackets instead of after "at", while its comma still parts
    // x from y: 3,0 and 4,0.
    got = format("a.png", Status::bad_depth, with_colours(fact(Fact::colours_too_many, 5), {{0xFF0000, 3, 0}, {0x00FF00, 4, 0}}),
                 MessageLanguage::japanese);
    // #FF0000(3,0)、#00FF00(4,0)
    EXPECT_NE(got.line.find("#FF0000(3,0)\x81" "A#00FF00(4,0)\n"), std::string::npos);
}

TEST(DiagnosticLines, NamesPassAsTheyAre) {
    // 表 ends in 5C, and a name may hold anything but a NUL: none of it is
    // taken for a field or converted.
    const char name[] = "\x95\x5c{0}\xff.bmp";
    // The path is sent to the sink as it is and never read as a format, so the braces in it stay.
    // Japanese is the harder case, as the words around it are Shift_JIS themselves.
    const Captured got = format(name, Status::cannot_read, fact(Fact::input_is_folder), MessageLanguage::japanese);
    EXPECT_EQ(got.names, name);
    // rfind from position 0 can match at the start alone, so this says that the line begins with
    // the name's exact bytes.
    EXPECT_EQ(got.line.rfind(name, 0), 0u);
}

// The other files a line names go as names too: shown as the path is,
// never converted; a name not given is left out.
TEST(DiagnosticLines, TheOtherFilesAreNames) {
    // Name 0 is the other picture and name 1 the output they share. The lengths count bytes: the
    // Japanese character in the second name takes two of its six.
    Diagnosis d = fact(Fact::output_clash);
    diagnosis_set_name(&d, 0, "a.bmp", 5);
    diagnosis_set_name(&d, 1, "\x95\x5c.pgd", 6);
    Captured got = format("a.png", Status::cannot_create, d, MessageLanguage::english);
    EXPECT_EQ(got.line, "a.png: not converted: its output \x95\x5c.pgd is the output of a.bmp too\n");
    // The words tell the output before the other picture, so name 1 arrives ahead of name 0. That
    // is why the names are written out here and not joined by index.
    EXPECT_EQ(got.names, "a.png\x95\x5c.pgda.bmp");
    got = format("a.png", Status::cannot_create, d, MessageLanguage::japanese);
    EXPECT_EQ(got.names, "a.png\x95\x5c.pgda.bmp");
    // Emptying name 0 takes out its bytes and nothing else, which leaves the two spaces that stood
    // around it in the line below.
    diagnosis_set_name(&d, 0, "", 0);
    got = format("a.png", Status::cannot_create, d, MessageLanguage::english);
    EXPECT_EQ(got.line, "a.png: not converted: its output \x95\x5c.pgd is the output of  too\n");
}

TEST(DiagnosticLines, EveryFactHasBothTexts) {
    // The loop runs over the numbers below Fact::count, so a new fact placed before count is
    // covered without a change here.
    for (int f = 0; f < static_cast<int>(Fact::count); ++f) {
        for (MessageLanguage language : {MessageLanguage::english, MessageLanguage::japanese}) {
            const char* format_text = fact_format(static_cast<Fact>(f), language);
            // This one must stop the test, as the next statement builds a string from the pointer.
            ASSERT_NE(format_text, nullptr) << f;
            const std::string text = format_text;
            // Every line names its file (the search names its pattern).
            EXPECT_NE(text.find("{p}"), std::string::npos) << f;
            if (language == MessageLanguage::english) {
                // The cast is needed where char is signed: a byte such as 0x95 would be negative
                // there and pass as less than 0x80.
                for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << f;
            }
        }
    }
    for (int r = 0; r < static_cast<int>(SystemReason::count); ++r) {
        for (MessageLanguage language : {MessageLanguage::english, MessageLanguage::japanese}) {
            // A reason without words would leave the line ending after "cannot open: ", so each
            // one needs a text in both languages.
            EXPECT_NE(std::string(system_reason_text(static_cast<SystemReason>(r), language)), "") << r;
        }
    }
}

// The fields of a format, in the order they appear, by their table names.
std::vector<std::string> fields_of(const char* format, MessageLanguage language) {
    // Reads a format by the same steps as expand, so that the tests see the fields expand would
    // see: "{p}: a folder" gives the one name "p".
    std::vector<std::string> fields;
    for (const char* at = format; *at != '\0';) {
        if (*at != '{') {
            // Whole characters are skipped here too, or the second byte of a Japanese one could
            // pass for a brace and add a false field.
            at += format_char_length(at, language);
            continue;
        }
        const char* end = std::strchr(at, '}');
        if (end == nullptr) break;
        // Builds the name from the bytes between the braces, leaving both braces out.
        fields.emplace_back(at + 1, end);
        at = end + 1;
    }
    return fields;
}

// A Japanese text that lost a field, or gained one, says something else than
// its English twin: both must name the same fields, each a known one.
TEST(DiagnosticLines, BothLanguagesOfAFactUseTheSameFields) {
    for (int f = 0; f < static_cast<int>(Fact::count); ++f) {
        const Fact fact_id = static_cast<Fact>(f);
        // Each list is read with its own language, since that decides how many bytes a character
        // takes.
        std::vector<std::string> english = fields_of(fact_format(fact_id, MessageLanguage::english),
                                                     MessageLanguage::english);
        std::vector<std::string> japanese = fields_of(fact_format(fact_id, MessageLanguage::japanese),
                                                      MessageLanguage::japanese);
        for (const std::string& name : english) {
            FactField field{};
            // Asking this of the English fields is enough: the lists must be equal further down,
            // so an unknown name in the Japanese text fails there.
            EXPECT_TRUE(find_fact_field(name.data(), name.size(), &field)) << f << ": {" << name << "}";
        }
        // English plurals have no Japanese twin.
        english.erase(std::remove(english.begin(), english.end(), "s0"), english.end());
        // Sorting lets each language put its fields where its grammar wants them. Repeats are
        // kept, so a field told twice in one text must be told twice in the other.
        std::sort(english.begin(), english.end());
        std::sort(japanese.begin(), japanese.end());
        EXPECT_EQ(english, japanese) << "fact " << f;
    }
}

// A hint's words follow its fact's, in the order of the hints, with its
// value told as a name: the user's bytes, never converted.
TEST(DiagnosticLines, HintsFollowTheFactAndNameTheirOption) {
    Diagnosis d = fact(Fact::create_failed, static_cast<std::int64_t>(SystemReason::no_such_folder));
    const char folder[] = "out\x95\x5c/";
    // The size of the array counts the closing zero, so one is taken off to give the length of the
    // folder's name.
    diagnosis_add_hint(&d, HintKind::output_dir, folder, sizeof folder - 1);
    Captured got = format("out\x95\x5c/.pgd", Status::cannot_create, d, MessageLanguage::english);
    // The hint follows the reason on the same line, and the line feed comes after the hint, not
    // after the fact.
    EXPECT_EQ(got.line, "out\x95\x5c/.pgd: cannot create: no such folder; --output-dir=out\x95\x5c/ makes the folder "
                        "and writes each output into it under its picture's name\n");
    // Two names arrive, the path and then the hint's value. "--output-dir" is missing from them
    // because the option is sent as text.
    EXPECT_EQ(got.names, "out\x95\x5c/.pgdout\x95\x5c/");
    got = format("out/.pgd", Status::cannot_create, d, MessageLanguage::japanese);
    // The option and its value must stand together in the Japanese line too, with the folder's
    // bytes unchanged.
    EXPECT_NE(got.line.find("--output-dir=out\x95\x5c/"), std::string::npos);

    // No name is set, so the line says "unknown option" with nothing after it, which leaves the
    // hints as the part under test.
    Diagnosis two = fact(Fact::option_unknown);
    diagnosis_add_hint(&two, HintKind::dither, "nearest", 7);
    diagnosis_add_hint(&two, HintKind::colours);
    // Nothing is put between hints when they are expanded, so the "; " before each belongs to its
    // own words. They come in the order they were added, dither and then colours.
    EXPECT_EQ(format("grix", Status::bad_option, two, MessageLanguage::english).line,
              "grix: unknown option ; --dither=nearest maps any colours to the four greys, dithered; "
              "--colours=C0,C1,C2,C3 names the four colours to map, white first\n");
    // Past the room for them, hints are dropped, not written over.
    for (int i = 0; i < 5; ++i) diagnosis_add_hint(&two, HintKind::sheet_form);
    EXPECT_EQ(two.hint_count, DIAGNOSIS_HINTS);
    // The first hint is still the first one added, so a full list turns new hints away instead of
    // replacing old ones.
    EXPECT_EQ(two.hints[0].kind, HintKind::dither);
}

// As for the facts: each hint has both texts, ASCII in English, naming the
// same fields, and it names its option, which a fact's own text cannot.
TEST(DiagnosticLines, EveryHintHasBothTextsWithTheSameFields) {
    // Counting starts at 1, so the kind numbered 0 is not asked to have words. format_diagnostic
    // passes over a kind whose words are null.
    for (int h = 1; h < static_cast<int>(HintKind::count); ++h) {
        const auto kind = static_cast<HintKind>(h);
        const char* english_text = hint_format(kind, MessageLanguage::english);
        const char* japanese_text = hint_format(kind, MessageLanguage::japanese);
        // Both pointers are checked with ASSERT because the loops below read through them.
        ASSERT_NE(english_text, nullptr) << h;
        ASSERT_NE(japanese_text, nullptr) << h;
        EXPECT_STRNE(hint_option(kind), "") << h;
        for (const char* at = english_text; *at != '\0'; ++at) EXPECT_LT(static_cast<unsigned char>(*at), 0x80) << h;
        std::vector<std::string> english = fields_of(english_text, MessageLanguage::english);
        std::vector<std::string> japanese = fields_of(japanese_text, MessageLanguage::japanese);
        // Looking in the English list is enough, as the comparison at the end holds the Japanese
        // one to the same fields.
        EXPECT_NE(std::find(english.begin(), english.end(), "o"), english.end()) << h;
        std::sort(english.begin(), english.end());
        std::sort(japanese.begin(), japanese.end());
        EXPECT_EQ(english, japanese) << "hint " << h;
    }
    for (int f = 0; f < static_cast<int>(Fact::count); ++f) {
        for (const std::string& name : fields_of(fact_format(static_cast<Fact>(f), MessageLanguage::english),
                                                 MessageLanguage::english)) {
            // A fact's format is expanded with no hint set, and there these two fields would write
            // nothing and leave a gap in the sentence. The English formats are read here; the
            // Japanese ones are tied to them by the test that compares both.
            EXPECT_TRUE(name != "o" && name != "v") << "fact " << f << " names a hint's field";
        }
    }
}

}  // namespace
