// Small graphs with negative weights, weights near INF and routes past the
// 32-bit range, each with its exact out.txt and standard error, worked out by
// hand from the rules: sums are exact, a missing edge is never part of a route,
// a pair is reported when its shortest route costs less than INF; where a cycle
// costs 0 or less, of the shortest routes those with the fewest edges count;
// pairs that a negative cycle joins are left out, and standard error names
// one such cycle once, when a report is written: a simple cycle of the graph's
// edges whose stated cost is its exact sum, below 0. golden.txt is the
// expected report, so the console must also show the match verdict.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"
#include "texts.h"

namespace {
struct Row {
    const char* what;
    std::string input;
    std::string report;
    std::string stderr_text;
};

const char MATCH_CONSOLE[] =
    "\n  Note: cout and printf are redirected to the file: out.txt\n\n"
    "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";

// Standard error names a cycle of negative cost (which one is the solver's choice).
const char A_CYCLE[] = "(a cycle of negative cost is named)";

// Edges 0->1 (2), 1->2 (-3), 2->1 (1): a cycle of cost -2 through 1 and 2,
// which 0 reaches; 2->3 (1) leads on to 3 and 4, which do not reach it; 0->5 (4)
// is a pair of a source that reaches the cycle, but not through it.
const char SOME_SOURCES_REACH_THE_CYCLE[] =
    "6\n0 2 0 0 0 4\n0 0 -3 0 0 0\n0 1 0 1 0 0\n0 0 0 0 5 0\n0 0 0 1 0 0\n0 0 0 0 0 0\n";

std::vector<Row> rows()
{
    return {
        {"a DAG with negative weights", "4\n0 4 1 0\n0 0 0 -3\n0 2 0 5\n0 0 0 0\nShow-path\n",
         "Path(0,1):0->2->1\nCost:3\nPath(0,2):0->2\nCost:1\nPath(0,3):0->2->1->3\nCost:0\n"
         "Path(1,3):1->3\nCost:-3\nPath(2,1):2->1\nCost:2\nPath(2,3):2->1->3\nCost:-1\n",
         ""},
        {"no edge into 0: INF plus -1 is no route", "3\n0 5 2\n0 0 0\n0 -1 0\nShow-path\n",
         "Path(0,1):0->2->1\nCost:1\nPath(0,2):0->2\nCost:2\nPath(2,1):2->1\nCost:-1\n", ""},
        {"a vertex without edges gets no routes", "4\n0 4 0 0\n0 0 -2 0\n0 0 0 3\n0 0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:4\nPath(0,2):0->1->2\nCost:2\nPath(0,3):0->1->2->3\nCost:5\n"
         "Path(1,2):1->2\nCost:-2\nPath(1,3):1->2->3\nCost:1\nPath(2,3):2->3\nCost:3\n",
         ""},
        {"a positive cycle with a negative edge", "3\n0 2 0\n0 0 -1\n2 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:2\nPath(0,2):0->1->2\nCost:1\nPath(1,0):1->2->0\nCost:1\n"
         "Path(1,2):1->2\nCost:-1\nPath(2,0):2->0\nCost:2\nPath(2,1):2->0->1\nCost:4\n",
         ""},
        {"no cycle of cost 0 or less: a tie goes to the larger predecessor, not the fewest edges",
         "3\n0 2 1\n0 0 -1\n0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:2\nPath(0,2):0->1->2\nCost:1\nPath(1,2):1->2\nCost:-1\n", ""},
        {"a cycle of cost 0: the direct edge has the fewest edges", "3\n0 1 0\n0 0 1\n0 -1 0\nShow-path\n",
         "Path(0,1):0->1\nCost:1\nPath(0,2):0->1->2\nCost:2\nPath(1,2):1->2\nCost:1\nPath(2,1):2->1\nCost:-"
         "1\n",
         ""},
        {"a cycle of cost 0: of equal routes the fewest edges, then the larger predecessor",
         "4\n0 1 0 0\n0 0 1 2\n0 -1 0 1\n0 0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:1\nPath(0,2):0->1->2\nCost:2\nPath(0,3):0->1->3\nCost:3\n"
         "Path(1,2):1->2\nCost:1\nPath(1,3):1->3\nCost:2\nPath(2,1):2->1\nCost:-1\nPath(2,3):2->3\nCost:1\n",
         ""},
        {"a negative cycle that every source reaches", "3\n0 1 0\n0 0 -2\n0 1 0\nShow-path\n", "",
         A_CYCLE},
        {"a negative cycle that only some sources reach",
         std::string(SOME_SOURCES_REACH_THE_CYCLE) + "Show-path\n",
         "Path(0,5):0->5\nCost:4\nPath(3,4):3->4\nCost:5\nPath(4,3):4->3\nCost:1\n", A_CYCLE},
        {"a negative cycle, Hide-path", std::string(SOME_SOURCES_REACH_THE_CYCLE) + "Hide-path\n",
         "Path(0,5):\nCost:4\nPath(3,4):\nCost:5\nPath(4,3):\nCost:1\n", A_CYCLE},
        {"a negative cycle and no report: only the mode word is told",
         std::string(SOME_SOURCES_REACH_THE_CYCLE) + "show-path\n", "",
         "in.txt: the report mode is \"show-path\", expected Show-path or Hide-path; no report is written\n"},
        {"two negative cycles: one is named, once",
         "5\n0 0 0 1 0\n0 0 -1 0 0\n0 -1 0 0 0\n0 0 0 0 -1\n0 0 0 -1 0\nHide-path\n", "", A_CYCLE},
        {"weights of INF - 1, INF (no edge) and INF + 1 beside negative ones",
         "4\n0 999999999 0 0\n0 0 -1 1000000001\n0 0 0 1000000000\n-2 0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:999999999\nPath(0,2):0->1->2\nCost:999999998\nPath(1,0):1->3->0\nCost:"
         "999999999\n"
         "Path(1,2):1->2\nCost:-1\nPath(3,0):3->0\nCost:-2\nPath(3,1):3->0->1\nCost:999999997\n"
         "Path(3,2):3->0->1->2\nCost:999999996\n",
         ""},
        {"a weight above INF alone is no path", "2\n0 1000000001\n0 0\nShow-path\n", "", ""},
        {"a route below -2^31 is printed exactly",
         "4\n0 -2147483648 0 0\n0 0 -2147483648 0\n0 0 0 -2147483648\n0 0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:-2147483648\nPath(0,2):0->1->2\nCost:-4294967296\n"
         "Path(0,3):0->1->2->3\nCost:-6442450944\nPath(1,2):1->2\nCost:-2147483648\n"
         "Path(1,3):1->2->3\nCost:-4294967296\nPath(2,3):2->3\nCost:-2147483648\n",
         ""},
        {"negative diagonal values are ignored", "3\n-5 1 0\n0 -7 -1\n0 0 -9\nShow-path\n",
         "Path(0,1):0->1\nCost:1\nPath(0,2):0->1->2\nCost:0\nPath(1,2):1->2\nCost:-1\n", ""},
    };
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

class NegativeWeights : public testing::TestWithParam<Row> {};

TEST_P(NegativeWeights, ExactReport)
{
    const Row& row = GetParam();
    TempDir dir;
    write_file(dir.path / "in.txt", row.input);
    write_file(dir.path / "golden.txt", row.report);
    const Outcome run = run_program(dir.path);
    ASSERT_TRUE(run.exited) << row.what;
    EXPECT_EQ(run.status, 0) << row.what;
    EXPECT_TRUE(same(as_written(row.report), read_file(dir.path / "out.txt"))) << row.what;
    if (row.stderr_text == A_CYCLE) {
        bool show = false;
        bool whole = false;
        std::string why;
        EXPECT_TRUE(names_negative_cycle(run.err, weights_of(row.input, show, whole), why)) << row.what << ": " << why;
    } else {
        EXPECT_TRUE(same(as_written(row.stderr_text), run.err)) << row.what;
    }
    EXPECT_TRUE(same(as_written(MATCH_CONSOLE), run.out)) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Rows, NegativeWeights, testing::ValuesIn(rows()));
}  // namespace
