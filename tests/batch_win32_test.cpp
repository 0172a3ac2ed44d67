// The batch loop on Windows against the real binary. The system's search
// gives its own order and its own reasons; where the outcome rests on them,
// the expectation is taken from the platform's search itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/ansi_files_win32.h"
#include "support/grix_e2e.h"
#include "support/native_names.h"
#include "support/search_order.h"

namespace {

const std::string kNoEntry = "no such file or folder";
const std::string kOther = "the folder cannot be searched";

struct BatchCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<Entry> before;
    Status status;
    std::vector<std::string> reasons;  // the search's: any one of them, without line end
    std::vector<Expected> written;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

const std::string kLongDir(200, 'd');

// A search that finds nothing, whose reason the system chooses. The rest of
// the batch's cases on Windows are golden-case folders (tests/cases/batch_*).
const BatchCase kCases[] = {
    {"NoMatch", {"*.bmp"}, {bytes_file("a.txt", "x")}, STATUS_NO_MATCH, {kNoEntry}, {}},
    {"MissingDirectory", {"nodir\\*.bmp"}, {}, STATUS_NO_MATCH, {kNoEntry}, {}},
    // Windows reports a file used as a folder as a name it refuses, Wine and
    // other file systems as a path that is not there.
    {"DirectoryIsAFile", {"a.bmp\\*.bmp"}, {bmp_file("a.bmp", 16, 16)}, STATUS_NO_MATCH, {kNoEntry, kOther}, {}},
    {"WildcardInDirectory", {"*\\a.bmp"}, {bmp_file("x/a.bmp", 16, 16)}, STATUS_NO_MATCH, {kOther}, {}},
};

class Batch : public ::testing::TestWithParam<BatchCase> {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(Batch, StatusOutputAndFiles) {
    const BatchCase& c = GetParam();
    lay_out(root_, c.before);
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args);
    EXPECT_EQ(status_of(run), c.status);
    EXPECT_EQ(run.out, expected_stdout(c.status));
    // Which reason the system gives varies; the line says one of them.
    bool known = false;
    for (const std::string& reason : c.reasons) {
        known = known || run.err == expected_stderr(search_line(c.args[0], reason));
    }
    if (runs_in_english()) {
        EXPECT_TRUE(known) << run.err;
    } else {
        // In Japanese: the line names the name searched for and ends in its reason.
        const std::string name = c.args[0].substr(c.args[0].find_last_of('\\') + 1);
        EXPECT_EQ(run.err.rfind(expected_stderr("grix: "), 0), 0u) << run.err;
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
        EXPECT_EQ(run.err.substr(run.err.size() - 3), ")\r\n") << run.err;
    }
    expect_files(root_, before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, Batch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BatchCase>& p) { return p.param.name; });

// Cases that stop at one entry: which files are written before it depends on
// the order of the search, which is the platform's own.
struct StopCase {
    const char* name;
    std::vector<std::string> args;
    std::string pattern;  // the search that the run makes, in the case's folder
    std::vector<Entry> before;
    std::map<std::string, Status> stops;  // entries that end the batch, and how
    std::string extension;
    long long size;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

const StopCase kStopCases[] = {
    {"BadWidth", {"-1", "*.bmp"}, "*.bmp",
     {bmp_file("a.bmp", 16, 16), bmp_file("b.bmp", 10, 16), bmp_file("c.bmp", 16, 16)},
     {{"b.bmp", STATUS_BAD_WIDTH_1BIT}}, ".pgd", kPgd1Size},
    {"EntryIsAFolder", {"*.bmp"}, "*.bmp", {folder("a.bmp"), bmp_file("b.bmp", 16, 16)},
     {{"a.bmp", STATUS_CANNOT_READ}}, ".pgd", kPgdMaskSize},
    // "." and ".." are folders like any other, wherever the system puts them.
    {"DotEntries", {"*.*"}, "*.*", {bmp_file("a.bmp", 16, 16)},
     {{".", STATUS_CANNOT_READ}, {"..", STATUS_CANNOT_READ}}, ".pgd", kPgdMaskSize},
};

class BatchOrder : public ::testing::TestWithParam<StopCase> {
protected:
    void SetUp() override { root_ = make_temp_folder(); }
    void TearDown() override { remove_temp_folder(root_); }
    std::filesystem::path root_;
};

TEST_P(BatchOrder, StopsAtTheFirstEntryThatFails) {
    const StopCase& c = GetParam();
    lay_out(root_, c.before);
    const std::vector<std::string> order = search_order(root_, c.pattern);
    ASSERT_FALSE(order.empty());
    Status status = STATUS_OK;
    std::vector<Expected> written;
    std::string stopped;
    for (const std::string& name : order) {
        auto stop = c.stops.find(name);
        if (stop != c.stops.end()) {
            status = stop->second;
            stopped = name;
            break;
        }
        written.push_back(wrote(name.substr(0, name.rfind('.')) + c.extension, c.size));
    }
    ASSERT_NE(status, STATUS_OK) << "the search yields no entry that stops the batch";
    const auto before = snapshot(root_);
    ProcessResult run = run_grix(root_, c.args);
    EXPECT_EQ(status_of(run), status);
    EXPECT_EQ(run.out, expected_stdout(status));
    // The failure's line and the stop's, both naming the entry.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 3) << run.err;
    EXPECT_NE(run.err.find("\n" + stopped + ": "), std::string::npos) << run.err;
    expect_files(root_, before, written);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchOrder, ::testing::ValuesIn(kStopCases),
                         [](const ::testing::TestParamInfo<StopCase>& p) { return p.param.name; });

// Two inputs whose outputs are one file by the system's rules of names:
// the later one in the search's order is refused, and the run stops there
// unless -k is given.
TEST(BatchClashes, TheSecondInputOfAnOutputIsRefused) {
    struct Case {
        std::vector<std::string> args;
        std::vector<Entry> before;
        std::string extension;
        long long size;
        std::vector<Expected> others;  // written besides the first of the pair
    };
    const Case cases[] = {
        {{"-m", "a.*"}, {bmp_file("a.bmp", 16, 16), png_file("A.png", 16, 8)}, ".pgd", kPgdMaskSize, {}},
        {{"-d", "a.*"}, {bmp_file("a.bmp", 16, 16), png_file("A.png", 16, 8)}, ".c", -1, {}},
        {{"-k", "-m", "a*.*"},
         {bmp_file("a.bmp", 16, 16), png_file("A.png", 16, 8), bmp_file("ab.bmp", 16, 16)},
         ".pgd",
         kPgdMaskSize,
         {wrote("ab.pgd", kPgdMaskSize)}},
    };
    for (const Case& c : cases) {
        const TempFolder root_folder;
        const std::filesystem::path& root = root_folder.path;
        lay_out(root, c.before);
        std::vector<std::string> pair;
        for (const std::string& name : search_order(root, c.args.back())) {
            if (name == "a.bmp" || name == "A.png") pair.push_back(name);
        }
        ASSERT_EQ(pair.size(), 2u);
        const std::string stem = pair[0].substr(0, 1);
        const std::string output = pair[1].substr(0, 1) + c.extension;
        std::string lines = pair[1] + ": not converted: its output " + output + " is the output of " + pair[0] + " too\n";
        const bool keep_going = c.args[0] == "-k";
        if (!keep_going) lines += pair[1] + ": the batch stopped here; 1 file written before it (-k goes on)\n";
        std::vector<Expected> written{wrote(stem + c.extension, c.size)};
        written.insert(written.end(), c.others.begin(), c.others.end());
        const auto before = snapshot(root);
        ProcessResult run = run_grix(root, c.args);
        EXPECT_EQ(status_of(run), STATUS_CANNOT_CREATE) << c.args.back();
        EXPECT_EQ(run.out, expected_stdout(STATUS_CANNOT_CREATE));
        expect_stderr(run.err, lines);
        expect_files(root, before, written);
    }
}

// "*.*" matches every name on Windows: what a killed run may leave of an
// output is passed over, neither read nor named; an output that is there
// already is replaced whole.
TEST(BatchTemporaries, AnUnfinishedOutputIsNoInput) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    lay_out(root, {bmp_file("a.bmp", 16, 16), bytes_file("grix-unfinished-0a1b2c3d", "half"),
                   bytes_file("a.pgd", "an old output")});
    const auto before = snapshot(root);
    ProcessResult run = run_grix(root, {"-k", "-m", "*.*"});
    EXPECT_EQ(run.err.find("grix-unfinished"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("a.bmp: "), std::string::npos) << run.err;  // its output is the input a.pgd
    run = run_grix(root, {"-m", "a.bmp"});
    EXPECT_EQ(status_of(run), STATUS_OK) << run.err;
    expect_files(root, before, {wrote("a.pgd", kPgdMaskSize)});
}

// Paths longer than the 259 bytes of a field are refused, never cut. The
// folder is given relative to the case's folder, so that only grix's own
// limit is met and not the system's.
TEST(BatchLongPaths, TooLongInputEndsTheBatchTooLongOutputDoesNot) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    struct Case {
        std::string pattern;
        std::vector<Entry> before;
        Status status;
        std::vector<Expected> written;
    };
    const Case cases[] = {
        // 201 bytes of folder and 64 of name.
        {kLongDir + "\\*.bmp", {bmp_file(kLongDir + "/" + std::string(60, 'a') + ".bmp", 16, 16)},
         STATUS_CANNOT_READ, {}},
        // 259 bytes exactly: the input fits, its output with ".pgd" does not.
        {kLongDir + "\\*.b",
         {bmp_file(kLongDir + "/" + std::string(56, 'a') + ".b", 16, 16), bmp_file(kLongDir + "/b.b", 16, 16)},
         STATUS_CANNOT_CREATE, {wrote(kLongDir + "/b.pgd", kPgdMaskSize)}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(root / kLongDir);
        lay_out(root, c.before);
        const auto before = snapshot(root);
        ProcessResult run = run_grix(root, {c.pattern});
        EXPECT_EQ(status_of(run), c.status) << c.pattern;
        expect_files(root, before, c.written);
    }
}

// The ANSI functions take paths of up to 259 bytes: a temporary beside an
// output that near the limit takes a short name, and an output whose own
// name is shorter than that has no room for one and is refused with a line.
// An argument holds 255 bytes, so the outputs are those of pictures that a
// pattern finds; their folders are reached from the case's folder, by the
// ANSI functions, as grix reaches them.
TEST(BatchLongPaths, OutputsUpTo259BytesAreWrittenWhereATemporaryFits) {
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    lay_out(root, {bmp_file("a.bmp", 16, 16)});
    std::ifstream in(root / "a.bmp", std::ios::binary);
    const std::string picture((std::istreambuf_iterator<char>(in)), {});
    const EnteredFolder here(native_bytes(root));
    ASSERT_TRUE(here.entered());
    struct Case {
        std::size_t length;  // of the output path
        std::size_t name;    // of its last part
        Status status;
    };
    const Case cases[] = {
        {242, 8, Status::ok},  {250, 9, Status::ok},  {259, 9, Status::ok},
        {259, 13, Status::ok}, {255, 30, Status::ok}, {259, 8, Status::cannot_create},
    };
    char letter = 'a';
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes, a name of " + std::to_string(c.name));
        const std::string folder_name = std::string(1, letter++) + std::string(c.length - c.name - 2, 'f');
        const std::string stem = std::string(c.name - 4, 'n');
        const std::string output = folder_name + "\\" + stem + ".pgd";
        ASSERT_EQ(output.size(), c.length);
        ASSERT_TRUE(ansi_make_folder(folder_name));
        ASSERT_TRUE(ansi_write_file(folder_name + "\\" + stem + ".bmp", picture));
        // Twice: the second replaces the file the first wrote. The pattern
        // takes ".bmp", and stays within the 255 bytes of an argument.
        for (int round = 0; round < 2; ++round) {
            ProcessResult run = run_grix(root, {"-m", folder_name + "\\*"});
            EXPECT_EQ(status_of(run), c.status) << run.err;
            if (c.status != Status::ok) {
                expect_stderr(run.err, output + ": no room for a temporary file beside it: a temporary's name takes 9 "
                                                "bytes, and a path 259 at most\n");
            }
        }
        std::vector<std::string> expected{stem + ".bmp"};
        if (c.status == Status::ok) expected.push_back(stem + ".pgd");
        EXPECT_EQ(ansi_names_in(folder_name), expected);
        ansi_remove_folder(folder_name);
    }
}

}  // namespace
