// The folders under examples/, run as a user would run them: each golden.txt
// but mismatch/'s is the report of the oracle (reference/shortest_routes.h)
// for its in.txt, and the run matches it; mismatch/ gives the mismatch verdict
// and its summary on standard error. The example at the top of examples/ is
// the one run-example runs.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"
#include "shortest_routes.h"
#include "texts.h"

namespace fs = std::filesystem;

namespace {
const char EXAMPLES[] = EXAMPLES_DIR;
const char MATCH_CONSOLE[] =
    "\n  Note: cout and printf are redirected to the file: out.txt\n\n"
    "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";
const char MISMATCH_VERDICT[] = "\n  Files mismatch!!!\n\n";
const char SUMMARY_START[] = "apsp: differing line pairs: ";

std::vector<std::string> example_names()
{
    std::vector<std::string> names{"."};
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(EXAMPLES))) {
        if (entry.is_directory()) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

class Example : public testing::TestWithParam<std::string> {};

TEST_P(Example, RunsAsItSays)
{
    const fs::path dir = fs::path(EXAMPLES) / GetParam();
    TempDir temp;
    for (const char* file : {"in.txt", "golden.txt"}) {
        fs::copy_file(dir / file, temp.path / file);
    }
    bool show = false;
    bool whole = false;
    const oracle::Weights weight = weights_of(read_file(dir / "in.txt"), show, whole);
    ASSERT_TRUE(whole) << GetParam() << ": an example's in.txt reads whole";
    const std::string report = oracle::report(weight, show).report;
    const Outcome run = run_program(temp.path);
    ASSERT_TRUE(run.exited) << GetParam();
    EXPECT_EQ(as_written(report), read_file(temp.path / "out.txt")) << GetParam() << ": out.txt";
    if (GetParam() == "mismatch") {
        EXPECT_NE(report, read_file(dir / "golden.txt")) << "the mismatch example must not match";
        EXPECT_NE(run.out.find(as_written(MISMATCH_VERDICT)), std::string::npos) << run.out;
        EXPECT_EQ(run.err.rfind(SUMMARY_START, 0), 0U) << run.err;
    } else {
        EXPECT_EQ(report, read_file(dir / "golden.txt"))
            << GetParam() << ": golden.txt is the oracle's report";
        EXPECT_EQ(as_written(MATCH_CONSOLE), run.out) << GetParam();
        EXPECT_EQ("", run.err) << GetParam();
    }
}

std::string test_name(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param == "." ? "run_example" : info.param;
    for (char& c : name) {
        c = c == '-' ? '_' : c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Folder, Example, testing::ValuesIn(example_names()), test_name);
}  // namespace
