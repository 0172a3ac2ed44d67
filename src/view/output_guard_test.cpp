/*
 * Runs check_output_not_input over a small tree in memory, one output path a case, against the
 * same three inputs. The cases part the two ways of meeting an input: by name under the tree's
 * rule, and by identity through links.
 */
#include "view/output_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_files.h"

namespace {

struct Case {
    const char* name;
    NameRule rule;
    const char* output;
    const char* refused_for;  // the input named, or null when the output is none
};

TEST(OutputGuard, TheOutputIsNoInputByNameNorByIdentity) {
    // "out.bmp" is not in the tree, so only names are compared; "old.bmp" is, so its identity is
    // compared as well and has to differ.
    const Case cases[] = {
        {"the input itself", NameRule::exact, "p.pgd", "p.pgd"},
        {"a frame of the set read", NameRule::exact, "f_01.psp", "f_01.psp"},
        {"another spelling of its path", NameRule::exact, "./f_00.psp", "f_00.psp"},
        {"a link to an input", NameRule::exact, "link.psp", "f_01.psp"},
        {"a second hard link of an input", NameRule::exact, "hard.pgd", "p.pgd"},
        {"a capital letter on Windows", NameRule::case_blind, "P.PGD", "p.pgd"},
        {"a capital letter on POSIX is another file", NameRule::exact, "P.PGD", nullptr},
        {"a new file", NameRule::exact, "out.bmp", nullptr},
        {"a file of its own", NameRule::exact, "old.bmp", nullptr},
    };
    for (const Case& c : cases) {
        // The name rule belongs to the tree, so each case builds its own.
        MemoryFiles tree(c.rule);
        tree.add_file("p.pgd");
        tree.add_file("f_00.psp");
        tree.add_file("f_01.psp");
        tree.add_file("old.bmp");
        tree.add_link("link.psp", "f_01.psp");
        tree.add_link("hard.pgd", "p.pgd");
        const char* names[] = {"p.pgd", "f_00.psp", "f_01.psp"};
        FileList inputs;
        const char* failed = nullptr;
        ASSERT_EQ(list_files(names, 3, &inputs, &failed), Status::ok);
        const char* input = nullptr;
        Diagnosis d;
        const Status status = check_output_not_input(c.output, inputs, &input, &d, tree.files());
        if (c.refused_for == nullptr) {
            EXPECT_EQ(status, Status::ok) << c.name;
            continue;
        }
        EXPECT_EQ(status, Status::cannot_create) << c.name;
        EXPECT_EQ(d.fact, Fact::output_is_view_input) << c.name;
        EXPECT_STREQ(d.names[0], c.refused_for) << c.name;
        ASSERT_NE(input, nullptr) << c.name;
        // The input is reported as it was given, not as the output spells it: "./f_00.psp" is
        // refused for "f_00.psp".
        EXPECT_STREQ(input, c.refused_for) << c.name;
    }
}

}  // namespace
