#include "output/staged_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/whole_file.h"
#include "support/memory_files.h"

namespace {

Status write_text(const FileSystem& files, const char* path, const std::string& text) {
    return write_whole_file(path, {reinterpret_cast<const unsigned char*>(text.data()), text.size()}, nullptr, files);
}

// Nothing takes its place before the commit, and those staged as last (a
// list of frames, a header) take theirs after the others.
TEST(StagedFiles, FilesTakeTheirPlacesAtTheCommitTheLastAfterTheOthers) {
    MemoryFiles tree(NameRule::exact);
    tree.add_file("a_00.psp", "old");
    {
        StagedFiles staged(tree.files());
        ASSERT_TRUE(staged.ready());
        EXPECT_EQ(write_text(staged.files(), "a_00.psp", "frame 0"), Status::ok);
        stage_last(staged.files(), true);
        EXPECT_EQ(write_text(staged.files(), "a.frames", "list"), Status::ok);
        stage_last(staged.files(), false);
        EXPECT_EQ(write_text(staged.files(), "a_01.psp", "frame 1"), Status::ok);
        EXPECT_TRUE(tree.made().empty());
        EXPECT_EQ(tree.bytes("a_00.psp"), "old");
        EXPECT_EQ(staged.commit(nullptr, nullptr), Status::ok);
    }
    EXPECT_EQ(tree.made(), (std::vector<std::string>{"a_00.psp", "a_01.psp", "a.frames"}));
    EXPECT_EQ(tree.bytes("a_00.psp"), "frame 0");

    // A set that goes without its commit leaves every file as it was.
    {
        StagedFiles staged(tree.files());
        EXPECT_EQ(write_text(staged.files(), "a_00.psp", "again"), Status::ok);
    }
    EXPECT_EQ(tree.bytes("a_00.psp"), "frame 0");
    EXPECT_EQ(tree.made().size(), 3u);
    // A table of no set takes the word as nothing.
    stage_last(tree.files(), true);
}

}  // namespace
