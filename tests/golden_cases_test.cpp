// Every folder of tests/cases is one run of grix or grix-view kept as data:
// its inputs are laid out in a fresh folder, the program runs there, and the
// status, both streams and every file left are compared with the folder's
// (tests/cases/README.md). The folders are listed when the program starts,
// so a new case is a new folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/golden_case.h"
#include "support/grix_e2e.h"
#include "support/native_names.h"
#include "support/process_runner.h"

namespace {

namespace fs = std::filesystem;

class GoldenCases : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCases, Run) {
    GoldenCase c;
    std::string problem;
    ASSERT_TRUE(read_golden_case(golden_cases_folder() / GetParam(), &c, &problem)) << GetParam() << ": " << problem;
    // A case whose platform file changed after ctest listed the tests.
    if (!c.platform.empty() && c.platform != this_platform()) GTEST_SKIP() << "a case for " << c.platform << " only";
    if (!golden_case_can_run(c)) GTEST_SKIP() << "a case for a grix built with " << c.needs;

    TempFolder root;
    const auto stand_ins = stand_ins_for(root.path);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
        std::string missing;
        if (replace_stand_ins(arg, stand_ins, &missing)) continue;
        if (missing == "alias") GTEST_SKIP() << "no second drive letter names " << stand_ins.at("root");
        FAIL() << "args: the stand-in {" << missing << "} has no value on this platform";
    }
    lay_out_case(c, root.path);
    if (HasFatalFailure()) return;
    const auto before = snapshot(root.path);

    const std::string program = c.program == Program::grix ? GRIX_BINARY : GRIX_VIEW_BINARY;
    const std::string folder = native_bytes(c.cwd.empty() ? root.path : root.path / path_from_bytes(c.cwd));
    // A plain locale, as the C++ cases run: the messages come as their bytes.
    const std::vector<EnvVar> env{{"LC_ALL", "C"}};
    const ProcessResult run = c.has_stdin ? run_process_with_input(program, args, folder, c.stdin_bytes, env)
                                          : run_process(program, args, folder, env);
    ASSERT_TRUE(run.started) << program;

    EXPECT_EQ(status_of(run), c.status);
    EXPECT_EQ(run.out, expected_stream(c, Stream::output, stand_ins)) << "standard output";
    expect_stderr_text(run.err, expected_stream(c, Stream::error, stand_ins));
    expect_entries(snapshot(root.path), expected_after(c, before));
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCases, ::testing::ValuesIn(golden_case_names()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// A folder whose name cannot name a test would be left out in silence.
TEST(GoldenCaseFolders, AreThereAndEachNamesItsTest) {
    ASSERT_TRUE(fs::is_directory(golden_cases_folder())) << golden_cases_folder();
    std::vector<std::string> refused;
    const std::vector<std::string> names = golden_case_names(&refused);
    EXPECT_FALSE(names.empty());
    for (const std::string& name : refused) {
        ADD_FAILURE() << "tests/cases/" << name << ": a case's name holds letters, digits and _ only";
    }
}

}  // namespace
