#include "batch/output_plan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "batch/output_folder.h"
#include "batch/output_naming.h"
#include "support/bmp_builder.h"
#include "support/memory_files.h"

namespace {

struct Link {
    const char* path;
    const char* target;
};

// What the plan says of each match: "input => file", and when it is
// refused, why and the other input named ("a.png => a.psp clash a.bmp").
std::vector<std::string> plan_of(const MemoryFiles& tree, const ConvertOptions& options) {
    char pattern[NAME_FIELD];
    PathParts parts;
    EXPECT_TRUE(complete_pattern(options.input_name, pattern, &parts));
    OutputPlan plan;
    SearchReason reason = SearchReason::other;
    const Status status = plan_outputs(tree.files(), options, pattern, parts, &plan, &reason);
    if (status != Status::ok) return {"status " + std::to_string(exit_status(status))};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < plan.count(); ++i) {
        const PlannedEntry& entry = plan.entry(i);
        const char* written = plan.text(entry.written);
        std::string line = std::string(plan.text(entry.input)) + " => " + (written != nullptr ? written : "(none)");
        const char* refusals[] = {"", " clash ", " is_input ", " is_its_input "};
        if (entry.refusal != OutputRefusal::none) {
            line += refusals[static_cast<int>(entry.refusal)];
            line += plan.text(plan.entry(entry.other).input);
        }
        lines.push_back(line);
    }
    return lines;
}

// A 4-bit picture of 16 x 8: two cells of a sheet of 8 x 8.
std::vector<std::uint8_t> two_cells() {
    TestBmp bmp;
    bmp.width = 16;
    bmp.height = 8;
    bmp.bit_count = 4;
    bmp.indices.assign(16 * 8, 1);
    return make_bmp(bmp);
}

// Each match with the file its plan is about: the one its refusal names
// ("a.bmp => a_00.psp is_input a_00.psp"), or else its first file and how
// many more it writes ("b.psp => b_00.psp +2": the second frame and the list).
std::vector<std::string> files_of(const MemoryFiles& tree, const ConvertOptions& options) {
    char pattern[NAME_FIELD];
    PathParts parts;
    EXPECT_TRUE(complete_pattern(options.input_name, pattern, &parts));
    OutputPlan plan;
    SearchReason reason = SearchReason::other;
    const Status status = plan_outputs(tree.files(), options, pattern, parts, &plan, &reason);
    if (status != Status::ok) return {"status " + std::to_string(exit_status(status))};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < plan.count(); ++i) {
        const PlannedEntry& entry = plan.entry(i);
        std::string line = std::string(plan.text(entry.input)) + " => ";
        const char* refusals[] = {"", " clash ", " is_input ", " is_its_input "};
        if (entry.refusal != OutputRefusal::none) {
            line += plan.text(entry.clashed);
            line += refusals[static_cast<int>(entry.refusal)];
            line += plan.text(plan.entry(entry.other).input);
        } else if (entry.file_count == 0) {
            line += "(none)";
        } else {
            line += plan.text(plan.file(entry.first_file));
            if (entry.file_count > 1) line += " +" + std::to_string(entry.file_count - 1);
        }
        lines.push_back(line);
    }
    return lines;
}

ConvertOptions options_for(const char* letters, const char* input, const char* output = "") {
    ConvertOptions options{};
    options.mode = Mode::psp_sprite;
    for (const char* p = letters; *p != '\0'; ++p) {
        switch (*p) {
            case 'm': options.mode = Mode::pgd_2bit_mask; break;
            case 'h': options.output_form = OutputForm::source_hexadecimal; break;
            case 'H': options.header = true; break;
            case 'S': options.sheet.cell_width = options.sheet.cell_height = 8; break;
            case 'O': std::strcpy(options.output_dir, "out"); break;
            default: ADD_FAILURE() << "no such letter " << *p;
        }
    }
    std::strcpy(options.input_name, input);
    std::strcpy(options.output_name, output);
    return options;
}

struct PlanCase {
    const char* name;
    std::vector<const char*> files;
    std::vector<Link> links;
    const char* letters;  // m: -m, h: -h, H: --header, S: --sheet=8x8, O: --output-dir=out; -s else
    const char* input;
    const char* output;
    std::vector<std::string> exact;       // the plan by POSIX's rule of names
    std::vector<std::string> case_blind;  // by Windows'; empty: as by POSIX's
};

// The plan's rules, by name and by file, under both rules of names, in a
// tree of memory: every platform tries the other's too.
TEST(OutputPlan, RefusesWhatWouldReplaceAnOutputOrAnInput) {
    std::vector<std::string> many_files;
    std::vector<std::string> many_plan;
    for (int i = 0; i < 40; ++i) {
        // Appended: GCC 12 takes "p" + std::to_string(...) at -O3 for an
        // overlapping copy (a false -Wrestrict).
        const std::string name = std::string("p").append(std::to_string(10 + i));
        many_files.push_back("art/" + name + ".bmp");
        many_plan.push_back("art/" + name + ".bmp => out/" + name + ".psp");
    }
    std::vector<std::string> many_refused = many_plan;
    many_refused[7] += " is_input art/p33.bmp";
    std::vector<const char*> many;
    for (const std::string& file : many_files) many.push_back(file.c_str());

    const PlanCase cases[] = {
        {"two pictures of one name", {"a.bmp", "a.png", "b.bmp"}, {}, "", "a.*", "",
         {"a.bmp => a.psp", "a.png => a.psp clash a.bmp"}, {}},
        {"names that differ in letter case", {"a.bmp", "A.png"}, {}, "", "a.*", "",
         {"a.bmp => a.psp", "A.png => A.psp"}, {"a.bmp => a.psp", "A.png => A.psp clash a.bmp"}},
        {"an output that is another input", {"a.bmp", "a.pgd"}, {}, "m", "a.*", "",
         {"a.bmp => a.pgd is_input a.pgd", "a.pgd => a.pgd is_its_input a.pgd"}, {}},
        {"an input in other letters", {"a.bmp", "A.PGD"}, {}, "m", "a.*", "",
         {"a.bmp => a.pgd", "A.PGD => A.pgd"},
         {"a.bmp => a.pgd is_input A.PGD", "A.PGD => A.pgd is_its_input A.PGD"}},
        {"an output that links to its input", {"hero.bmp"}, {{"hero.psp", "hero.bmp"}}, "", "hero", "",
         {"hero.bmp => hero.psp is_its_input hero.bmp"}, {}},
        {"an output that links to another input", {"a.bmp", "b.bmp"}, {{"a.psp", "b.bmp"}}, "", "*", "",
         {"a.bmp => a.psp is_input b.bmp", "b.bmp => b.psp"}, {}},
        {"two outputs that are one file", {"a.bmp", "b.bmp", "b.psp"}, {{"a.psp", "b.psp"}}, "", "*", "",
         {"a.bmp => a.psp", "b.bmp => b.psp clash a.bmp"}, {}},
        {"the output name given", {"a.bmp", "b.psp"}, {}, "", "a", "b.bin", {"a.bmp => b.psp"}, {}},
        {"C source", {"art/a.bmp", "art/a.png"}, {}, "hH", "art/a.*", "",
         {"art/a.bmp => art/a.c", "art/a.png => art/a.c clash art/a.bmp"}, {}},
        {"C source of a C file", {"a.bmp", "a.c"}, {}, "h", "a.*", "",
         {"a.bmp => a.c is_input a.c", "a.c => a.c is_its_input a.c"}, {}},
        // The frames of a sheet are planned by the path their numbers go into.
        {"the frames of two sheets", {"hero.bmp", "hero.png"}, {}, "S", "hero.*", "",
         {"hero.bmp => hero.psp", "hero.png => hero.psp clash hero.bmp"}, {}},
        {"the output folder", {"art/a.bmp", "art/b.bmp"}, {{"out/b.psp", "art/a.bmp"}}, "O", "art/*", "",
         {"art/a.bmp => out/a.psp", "art/b.bmp => out/b.psp is_input art/a.bmp"}, {}},
        {"one name in the output folder", {"art/a.bmp", "art/a.psp"}, {}, "O", "art/a.*", "",
         {"art/a.bmp => out/a.psp", "art/a.psp => out/a.psp clash art/a.bmp"}, {}},
        // Standard output writes no file, but is checked as the file it
        // would have been, whose name the C text gives.
        {"standard output", {"a.bmp"}, {}, "", "a.bmp", "-", {"a.bmp => a.psp"}, {}},
        // Many outputs into one folder are found by one listing of it.
        {"a folder of many outputs", many, {{"out/p17.psp", "art/p33.bmp"}}, "O", "art/*", "", many_refused, {}},
        {"a listing in other letters", many, {{"OUT/P17.PSP", "art/p33.bmp"}}, "O", "art/*", "", many_plan,
         many_refused},
        {"nothing matches", {"a.png"}, {}, "", "a", "", {"status 6"}, {}},
    };
    for (const PlanCase& c : cases) {
        for (NameRule rule : {NameRule::exact, NameRule::case_blind}) {
            SCOPED_TRACE(std::string(c.name) + (rule == NameRule::exact ? " (exact names)" : " (case-blind names)"));
            MemoryFiles tree(rule);
            // A sheet's frames are planned by its header: each input is a
            // picture of two cells.
            const bool sheet = std::strchr(c.letters, 'S') != nullptr;
            for (const char* file : c.files) {
                if (sheet) {
                    tree.add_file(file, two_cells());
                } else {
                    tree.add_file(file);
                }
            }
            for (const Link& link : c.links) {
                if (!tree.is_file(link.target)) tree.add_file(link.target);
                tree.add_link(link.path, link.target);
            }
            const ConvertOptions options = options_for(c.letters, c.input, c.output);
            const std::vector<std::string>& expected =
                rule == NameRule::case_blind && !c.case_blind.empty() ? c.case_blind : c.exact;
            EXPECT_EQ(plan_of(tree, options), expected);
            EXPECT_TRUE(tree.made().empty());  // a plan writes nothing
        }
    }
}

// Every file a match writes is checked, not only the one it is known by:
// each frame of a sheet (as many as its header makes), the header beside
// a C source; and no file it does not write (a sheet's own name).
TEST(OutputPlan, ChecksEveryFileOfEveryRow) {
    struct FilesCase {
        const char* name;
        std::vector<const char*> pictures;  // two cells each
        std::vector<const char*> others;    // "x", no picture
        std::vector<Link> links;
        const char* letters;
        const char* input;
        const char* output;
        std::vector<std::string> exact;
        std::vector<std::string> case_blind;  // empty: as exact
    };
    const FilesCase cases[] = {
        {"a frame that is its input", {"a_00.psp"}, {}, {}, "S", "a_00.psp", "a",
         {"a_00.psp => a_00.psp is_its_input a_00.psp"}, {}},
        {"a frame that links to its input", {"b.bmp"}, {}, {{"b_00.psp", "b.bmp"}}, "S", "b.bmp", "",
         {"b.bmp => b_00.psp is_its_input b.bmp"}, {}},
        {"a frame that is another input", {"d.bmp", "d_00.psp"}, {}, {}, "S", "d*.*", "",
         {"d.bmp => d_00.psp is_input d_00.psp", "d_00.psp => d_00_00.psp +2"}, {}},
        {"a frame that is an input in other letters", {"a.bmp", "A_01.PSP"}, {}, {}, "S", "a*.*", "",
         {"a.bmp => a_00.psp +2", "A_01.PSP => A_01_00.psp +2"},
         {"a.bmp => a_01.psp is_input A_01.PSP", "A_01.PSP => A_01_00.psp +2"}},
        {"the frames of two sheets", {"hero.bmp", "hero.png"}, {}, {}, "S", "hero.*", "",
         {"hero.bmp => hero_00.psp +2", "hero.png => hero_00.psp clash hero.bmp"}, {}},
        {"a header that is its input", {"c.h"}, {}, {}, "hH", "c.h", "", {"c.h => c.h is_its_input c.h"}, {}},
        {"a header that is another input", {"e.bmp", "e.h"}, {}, {}, "hH", "e.*", "",
         {"e.bmp => e.h is_input e.h", "e.h => e.h is_its_input e.h"}, {}},
        {"a header that links to another input", {"f.bmp", "g.bmp"}, {}, {{"f.h", "g.bmp"}}, "hH", "*", "",
         {"f.bmp => f.h is_input g.bmp", "g.bmp => g.h +1"}, {}},
        {"the list of frames that is another input", {"h.bmp", "h.psp.frames"}, {}, {}, "S", "h*.*", "",
         {"h.bmp => h.psp.frames is_input h.psp.frames", "h.psp.frames => h.psp_00.psp +2"}, {}},
        // A sheet writes its frames, never the file their numbers go into.
        {"a sheet's own name", {"b.psp"}, {}, {}, "S", "b.psp", "", {"b.psp => b_00.psp +2"}, {}},
        // Standard output writes no file at all.
        {"frames on standard output", {"a_00.psp"}, {}, {}, "S", "a_00.psp", "-", {"a_00.psp => (none)"}, {}},
        {"a file on standard output", {"a.pgd"}, {}, {}, "m", "a.pgd", "-", {"a.pgd => (none)"}, {}},
        {"the frames of a sheet in the output folder", {"art/a.bmp"}, {}, {{"out/a_01.psp", "art/a.bmp"}}, "SO",
         "art/a.bmp", "", {"art/a.bmp => out/a_01.psp is_its_input art/a.bmp"}, {}},
        // A header that cannot be read plans no frame: the conversion
        // fails and writes none.
        {"no picture", {}, {"x.bmp"}, {}, "S", "x.bmp", "", {"x.bmp => (none)"}, {}},
    };
    for (const FilesCase& c : cases) {
        for (NameRule rule : {NameRule::exact, NameRule::case_blind}) {
            SCOPED_TRACE(std::string(c.name) + (rule == NameRule::exact ? " (exact names)" : " (case-blind names)"));
            MemoryFiles tree(rule);
            for (const char* file : c.pictures) tree.add_file(file, two_cells());
            for (const char* file : c.others) tree.add_file(file);
            for (const Link& link : c.links) tree.add_link(link.path, link.target);
            const ConvertOptions options = options_for(c.letters, c.input, c.output);
            const std::vector<std::string>& expected =
                rule == NameRule::case_blind && !c.case_blind.empty() ? c.case_blind : c.exact;
            EXPECT_EQ(files_of(tree, options), expected);
            EXPECT_TRUE(tree.made().empty());
        }
    }
}

// A sheet of many cells is one input of many files: its folder is listed
// once, as a batch's is, and a frame found there is still checked by the
// file it is.
TEST(OutputPlan, TheFramesOfALargeSheetAreFoundByOneListing) {
    TestBmp bmp;
    bmp.width = 40 * 8;
    bmp.height = 8;
    bmp.bit_count = 4;
    bmp.indices.assign(static_cast<std::size_t>(bmp.width) * 8, 1);
    for (NameRule rule : {NameRule::exact, NameRule::case_blind}) {
        for (const char* link : {"out/a_33.psp", "OUT/A_33.PSP"}) {
            SCOPED_TRACE(std::string(link) + (rule == NameRule::exact ? " (exact names)" : " (case-blind names)"));
            MemoryFiles tree(rule);
            tree.add_file("art/a.bmp", make_bmp(bmp));
            tree.add_folder("out");
            tree.add_file("out/a_07.psp");
            tree.add_link(link, "art/a.bmp");
            const bool same_name = rule == NameRule::case_blind || link[0] == 'o';
            const std::vector<std::string> expected = {same_name ? "art/a.bmp => out/a_33.psp is_its_input art/a.bmp"
                                                                 : "art/a.bmp => out/a_00.psp +40"};
            EXPECT_EQ(files_of(tree, options_for("SO", "art/a.bmp")), expected);
        }
    }
}

// A picture from standard input has one entry, named after --name or
// "stdin", and nothing to refuse.
TEST(OutputPlan, StandardInputIsOneEntry) {
    struct Case {
        const char* array_name;
        const char* output;
        const char* letters;
        const char* written;
    };
    const Case cases[] = {
        {"", "", "", "stdin.psp"},
        {"hero", "", "h", "hero.c"},
        {"hero", "-", "", "hero.psp"},
        {"", "", "O", "out/stdin.psp"},
    };
    for (const Case& c : cases) {
        ConvertOptions options = options_for(c.letters, "-", c.output);
        std::strcpy(options.array_name, c.array_name);
        OutputPlan plan;
        ASSERT_EQ(plan_standard_input(options, &plan), Status::ok);
        ASSERT_EQ(plan.count(), 1u);
        EXPECT_STREQ(plan.text(plan.entry(0).input), "-");
        EXPECT_STREQ(plan.text(plan.entry(0).written), c.written);
        EXPECT_EQ(plan.entry(0).refusal, OutputRefusal::none);
    }
}

// Another run that replaces its outputs beside this one may give a freed
// file's number to a new file of another name between two looks, so that
// two outputs seem one file: a second look tells them apart. Two names of
// one file stay refused.
TEST(OutputPlan, OutputsThatSeemOneFileAtOneLookAreLookedAtAgain) {
    struct Case {
        const char* name;
        bool link;  // b.psp a second name of a.psp
        bool seems;  // b.psp's first look answers with a.psp's file
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"one look of a file being replaced", false, true, {"a.bmp => a.psp", "b.bmp => b.psp"}},
        {"two names of one file", true, false, {"a.bmp => a.psp", "b.bmp => b.psp clash a.bmp"}},
        {"two names of one file, looked at twice", true, true, {"a.bmp => a.psp", "b.bmp => b.psp clash a.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFiles tree(NameRule::exact);
        tree.add_file("a.bmp");
        tree.add_file("b.bmp");
        tree.add_file("a.psp");
        if (c.link) {
            tree.add_link("b.psp", "a.psp");
        } else {
            tree.add_file("b.psp");
        }
        if (c.seems) tree.seem_once("b.psp", "a.psp");
        EXPECT_EQ(plan_of(tree, options_for("", "*")), c.expected);
    }
}

// --output-dir's folder and those above it, made before the first picture
// is read: a file in the way, or a folder that cannot be made, is 13 with
// the name at fault; standard output makes none. By both rules of names.
TEST(OutputFolder, MadeAmongTheFiles) {
    struct Case {
        const char* name;
        const char* output_dir;
        const char* output;
        std::vector<const char*> files;
        std::vector<const char*> folders;
        const char* refused;  // a folder that cannot be made, or null
        Status status;
        Fact fact;
        const char* failed;
        std::vector<std::string> made;  // empty: as exact, by either rule
        std::vector<std::string> made_case_blind;
    };
    const Case cases[] = {
        {"the folders of the way", "build/gfx", "", {}, {}, nullptr, Status::ok, Fact::none, "",
         {"build", "build/gfx"}, {}},
        {"an output name's folders", "build", "sub/hero", {}, {"build"}, nullptr, Status::ok, Fact::none, "",
         {"build/sub"}, {}},
        {"there already, in other letters", "Build/Gfx", "", {}, {"build/gfx"}, nullptr, Status::ok, Fact::none, "",
         {"Build", "Build/Gfx"}, {"(none)"}},
        {"a file in the way", "art/a.bmp/gfx", "", {"art/a.bmp"}, {}, nullptr, Status::cannot_create,
         Fact::output_dir_not_folder, "art/a.bmp", {"(none)"}, {}},
        {"a folder that cannot be made", "ro/gfx", "", {}, {"ro"}, "ro/gfx", Status::cannot_create,
         Fact::folder_create_failed, "ro/gfx", {"(none)"}, {}},
        {"standard output", "gfx", "-", {}, {}, nullptr, Status::ok, Fact::none, "", {"(none)"}, {}},
    };
    for (const Case& c : cases) {
        for (NameRule rule : {NameRule::exact, NameRule::case_blind}) {
            SCOPED_TRACE(std::string(c.name) + (rule == NameRule::exact ? " (exact names)" : " (case-blind names)"));
            MemoryFiles tree(rule);
            for (const char* file : c.files) tree.add_file(file);
            for (const char* folder : c.folders) tree.add_folder(folder);
            if (c.refused != nullptr) tree.refuse_create(c.refused);
            ConvertOptions options = options_for("", "a.bmp", c.output);
            std::strcpy(options.output_dir, c.output_dir);
            Diagnosis diagnosis;
            char failed[NAME_FIELD];
            EXPECT_EQ(make_run_output_folder(tree.files(), options, &diagnosis, failed), c.status);
            EXPECT_EQ(diagnosis.fact, c.fact);
            EXPECT_STREQ(failed, c.failed);
            std::vector<std::string> made = tree.made();
            if (made.empty()) made.push_back("(none)");
            EXPECT_EQ(made, rule == NameRule::case_blind && !c.made_case_blind.empty() ? c.made_case_blind : c.made);
        }
    }
}

}  // namespace
