#include "web/option_fault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

OptionFault fault_of(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return find_option_fault(static_cast<int>(arguments.size()), argv.data());
}

}  // namespace

// The option a refusal is marked on is the one grix's line is about,
// whichever of grix's checks refuses it; a command line grix takes marks
// none.
TEST(OptionFault, NamesTheOptionGrixRefusesBeforeReadingThePicture) {
    struct Case {
        std::vector<std::string> argv;
        Status status;
        std::string spelling;
        Fact fact;
    };
    const std::vector<Case> cases = {
        {{"grix", "-s", "--sheet=16x16", "hero.png"}, Status::ok, "", Fact::none},
        {{"grix", "--sheet=16", "hero.png"}, Status::bad_option, "--sheet", Fact::option_value_refused},
        // Cells the mode cannot take, known before any file is read.
        {{"grix", "--sheet=15x15", "hero.png"}, Status::bad_option, "--sheet", Fact::none},
        {{"grix", "--sheet-margin=2", "hero.png"}, Status::bad_option, "--sheet-margin", Fact::option_needs_sheet},
        {{"grix", "--max-pixels=ten", "hero.png"}, Status::bad_option, "--max-pixels", Fact::none},
        {{"grix", "--colours=#zz", "hero.png"}, Status::bad_option, "--colours", Fact::none},
        // The colour mapping is at fault, however it was asked for.
        {{"grix", "-r", "-c", "hero.png"}, Status::bad_option, "-c", Fact::reversed_with_colours},
        {{"grix", "-cr", "hero.png"}, Status::bad_option, "-c", Fact::reversed_with_colours},
        {{"grix", "-r", "--dither=atkinson", "hero.png"}, Status::bad_option, "--dither", Fact::reversed_with_colours},
        // A clash that names no argument.
        {{"grix", "--header", "hero.png"}, Status::bad_option, "--header", Fact::header_without_source},
        // Under a file of settings the sheet is judged with each input's lines.
        {{"grix", "--settings=art.grix", "--sheet=15x15", "hero.png"}, Status::ok, "", Fact::none},
    };
    for (const Case& c : cases) {
        const OptionFault fault = fault_of(c.argv);
        const std::string where = c.argv[1] + " " + c.argv[2];
        EXPECT_EQ(fault.status, c.status) << where;
        EXPECT_EQ(std::string(fault.spelling), c.spelling) << where;
        if (c.fact != Fact::none) {
            EXPECT_EQ(fault.diagnosis.fact, c.fact) << where;
        }
        if (c.status != Status::ok) {
            EXPECT_NE(fault.diagnosis.fact, Fact::none) << where;
        }
    }
}
