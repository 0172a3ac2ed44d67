/*
 * Checks which command-line options ways_out offers for a diagnosis, and that the JSON record
 * carries the same ones. The tests build diagnoses by hand, through diagnose and
 * diagnosis_add_hint, so no picture is converted. One test flattens the result into the words a
 * user would type, another checks that a suggested mode accepts the refused size, and the last
 * compares the record byte for byte. Suggested mode options also go back through grix's own option
 * parser, which ties the spellings here to the ones the program reads.
 */
#include "web/way_out.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cli/options_parser.h"
#include "common/file_formats.h"

namespace {

// Joins the ways with spaces, as option or option=value, so one comparison covers their order,
// their number and their values. An empty string means that no way was offered.
std::string words_of(const Diagnosis& diagnosis) {
    WayOut ways[MAX_WAYS_OUT];
    const std::size_t count = ways_out(diagnosis, ways);
    std::string words;
    for (std::size_t i = 0; i < count; ++i) {
        if (!words.empty()) words += ' ';
        words += ways[i].option;
        if (ways[i].value[0] != '\0') words += std::string("=") + ways[i].value;
    }
    return words;
}

// ways_out reads the refused mode from the fourth value of both facts, so the order of the
// arguments matters. For a width the third value is only a 0 that keeps the mode in its place. The
// mode must have a row in the mode facts, since the pointer is used unchecked.
Diagnosis size_refused(Fact fact, std::int64_t width, std::int64_t height, Mode mode) {
    Diagnosis diagnosis;
    if (fact == Fact::not_icon_size) {
        diagnose(&diagnosis, fact, width, height, ICON_SIDE, static_cast<std::int64_t>(mode));
    } else {
        diagnose(&diagnosis, fact, width, mode_facts(mode)->width_multiple, 0, static_cast<std::int64_t>(mode));
    }
    return diagnosis;
}

// The argv pointers point into the strings of args, so args must not grow or change once they are
// taken.
Mode mode_of_option(const char* option) {
    std::vector<std::string> args{"grix", option, "a.png"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ConvertOptions options;
    Request request;
    EXPECT_EQ(parse_options(static_cast<int>(args.size()), argv.data(), &options, &request), Status::ok) << option;
    return options.mode;
}

}  // namespace

// What the page may apply as it is: a switch, or an option with the value
// the hint gives; a hint that leaves the value to the user is no button.
TEST(WaysOut, FromTheFactsAndTheHintsWithAValue) {
    Diagnosis rgba;
    diagnose(&rgba, Fact::png_needs_colours, 6, 8);
    Diagnosis bmp;
    diagnose(&bmp, Fact::bad_depth_needs_colours, 24);
    Diagnosis photo;
    diagnose(&photo, Fact::colours_too_many, 7);
    diagnosis_add_hint(&photo, HintKind::dither, "floyd-steinberg", 15);
    // This hint comes without a value, so ways_out skips it and only --dither is expected.
    diagnosis_add_hint(&photo, HintKind::colours);
    Diagnosis grid;
    diagnose(&grid, Fact::sheet_not_whole, 64, 32, 12, 16);
    diagnosis_add_hint(&grid, HintKind::sheet_margin, "2", 1);
    diagnosis_add_hint(&grid, HintKind::sheet_spacing, "1", 1);
    diagnosis_add_hint(&grid, HintKind::sheet_cell, "16x16", 5);
    Diagnosis sheet_form;
    diagnose(&sheet_form, Fact::option_value_refused);
    diagnosis_add_hint(&sheet_form, HintKind::sheet_form);
    Diagnosis plain;
    diagnose(&plain, Fact::bad_depth, 16);

    const struct {
        const char* what;
        Diagnosis diagnosis;
        const char* words;
    } cases[] = {
        {"an RGBA PNG", rgba, "-c"},
        {"a 24-bit BMP", bmp, "-c"},
        {"too many colours for -c", photo, "--dither=floyd-steinberg"},
        {"a grid that leaves pixels over", grid, "--sheet-margin=2 --sheet-spacing=1 --sheet=16x16"},
        {"a --sheet value without its form", sheet_form, ""},
        {"a depth nothing reads", plain, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(words_of(c.diagnosis), c.words) << c.what;
}

// The mode a refused size fits keeps the refused mode's transparency and
// greys where one can; every mode offered takes the size, and its option
// is the one grix reads as that mode.
TEST(WaysOut, TheModeARefusedSizeFits) {
    // In the first row 12 does not suit -s, and -m is taken before -2 because it matches in both
    // mask and depth. A width of 10 leaves 2 over when divided by 4, so the two-bit modes offer
    // nothing for it.
    const struct {
        Fact fact;
        std::int64_t width;
        std::int64_t height;
        Mode refused;
        const char* option;  // "" for none
    } cases[] = {
        {Fact::width_not_multiple, 12, 8, Mode::psp_sprite, "-m"},
        {Fact::width_not_multiple, 12, 8, Mode::pgd_1bit, "-2"},
        {Fact::width_not_multiple, 10, 8, Mode::pgd_2bit, ""},
        {Fact::width_not_multiple, 10, 8, Mode::pgd_2bit_mask, ""},
        {Fact::not_icon_size, 64, 32, Mode::pid_icon, "-2"},
        {Fact::not_icon_size, 30, 30, Mode::pid_icon, ""},
    };
    for (const auto& c : cases) {
        const Diagnosis diagnosis = size_refused(c.fact, c.width, c.height, c.refused);
        WayOut ways[MAX_WAYS_OUT];
        const std::size_t count = ways_out(diagnosis, ways);
        const std::string given = count > 0 ? ways[0].option : "";
        EXPECT_EQ(given, c.option) << c.width << "x" << c.height;
        if (count == 0) continue;
        EXPECT_EQ(ways[0].kind, WayKind::mode);
        const ModeFacts* facts = mode_facts(mode_of_option(ways[0].option));
        ASSERT_NE(facts, nullptr);
        EXPECT_NE(facts->mode, c.refused);
        // The divisor is not zero here: a mode of fixed side is either the one refused or ruled
        // out by the unknown height, and the others are offered only with a positive multiple.
        EXPECT_EQ(c.width % facts->width_multiple, 0) << ways[0].option;
    }
}

TEST(WaysOut, AsTheRecordThePageReads) {
    Diagnosis diagnosis;
    diagnose(&diagnosis, Fact::colours_too_many, 7);
    diagnosis_add_hint(&diagnosis, HintKind::dither, "floyd-steinberg", 15);
    JsonText json;
    write_ways_json(&json, diagnosis);
    EXPECT_EQ(std::string(json.text(), json.size()),
              "[{\"kind\":\"dither\",\"option\":\"--dither\",\"value\":\"floyd-steinberg\"}]");
    // A diagnosis without facts or hints still gives a valid empty array, not empty text.
    JsonText none;
    write_ways_json(&none, Diagnosis{});
    EXPECT_EQ(std::string(none.text(), none.size()), "[]");
}
