// The explanations after a mismatch, one kind a row: a small graph, a
// golden.txt that is wrong in one known way, and the exact explanation lines
// on standard error (those that start with an L number, and the count of the
// rest), worked out by hand from the graph. The console must end in the
// mismatch verdict, out.txt must be the oracle's report, and a run whose
// golden.txt is that report must say nothing on standard error at all.
// Then random graphs, each golden.txt damaged in one known way, must be
// explained as that kind.
#include <cctype>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"
#include "shortest_routes.h"
#include "texts.h"

namespace {
const char MISMATCH_END[] = "\n  Files mismatch!!!\n\n";

struct Row {
    const char* what;
    std::string input;
    std::string golden;
    std::string explained;  // the explanation lines, each ending in a line feed
};

// Edges 0->2, 2->1, 1->3, all of weight 1. Its report:
//   L0 Path(0,1):0->2->1  L1 Cost:2   L2 Path(0,2):0->2  L3 Cost:1
//   L4 Path(0,3):0->2->1->3  L5 Cost:3   L6 Path(1,3):1->3  L7 Cost:1
//   L8 Path(2,1):2->1  L9 Cost:1   L10 Path(2,3):2->1->3  L11 Cost:2
const char WORKED[] = "4\n0 0 1 0\n0 0 0 1\n0 1 0 0\n0 0 0 0\n";

std::string worked_report(const std::string& third, const std::string& third_cost = "Cost:3")
{
    return "Path(0,1):0->2->1\nCost:2\nPath(0,2):0->2\nCost:1\n" + third + "\n" + third_cost +
           "\nPath(1,3):1->3\nCost:1\nPath(2,1):2->1\nCost:1\nPath(2,3):2->1->3\nCost:2\n";
}

// Every Cost line of a complete graph of 4 vertices wrong: 12 differing lines,
// of which the first 10 are explained, and the count of the other 2.
Row more_than_ten()
{
    Row row{"more than 10 differing lines", "4\n0 1 1 1\n1 0 1 1\n1 1 0 1\n1 1 1 0\nHide-path\n", "", ""};
    int line = 0;
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            if (i == k) {
                continue;
            }
            row.golden += "Path(" + std::to_string(i) + "," + std::to_string(k) + "):\nCost:2\n";
            if (line < 10) {
                row.explained += "L" + std::to_string(2 * line + 1) +
                                 ": golden.txt says Cost:2, but the shortest route from " +
                                 std::to_string(i) + " to " + std::to_string(k) + " costs 1\n";
            }
            ++line;
        }
    }
    row.explained += "apsp: not explained: 2 more (only the first 10 differences are)\n";
    return row;
}

std::vector<Row> rows()
{
    const std::string show = std::string(WORKED) + "Show-path\n";
    return {
        {"a hop that is no edge", show, worked_report("Path(0,3):0->3"),
         "L4: golden.txt's path 0->3: there is no edge 0->3\n"},
        {"a path that does not start at the source", show, worked_report("Path(0,3):2->1->3"),
         "L4: golden.txt's path 2->1->3: it does not start at 0\n"},
        {"a path that does not end at the target", show, worked_report("Path(0,3):0->2->1"),
         "L4: golden.txt's path 0->2->1: it does not end at 3\n"},
        {"a vertex that repeats", "3\n0 1 0\n1 0 1\n0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:1\nPath(0,2):0->1->0->1->2\nCost:2\nPath(1,0):1->0\nCost:1\nPath(1,2):1->2\n"
         "Cost:1\n",
         "L2: golden.txt's path 0->1->0->1->2: vertex 0 repeats\n"},
        {"a route longer than the shortest", "4\n0 1 0 5\n0 0 0 1\n0 0 0 0\n0 0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:1\nPath(0,3):0->3\nCost:2\nPath(1,3):1->3\nCost:1\n",
         "L2: 0->3 costs 5; the shortest route from 0 to 3 costs 2 (0->1->3)\n"},
        {"a shortest route that is not the tie rule's", "4\n0 1 1 0\n0 0 0 1\n0 0 0 1\n0 0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:1\nPath(0,2):0->2\nCost:1\nPath(0,3):0->1->3\nCost:2\nPath(1,3):1->3\nCost:1\n"
         "Path(2,3):2->3\nCost:1\n",
         "L4: 0->1->3 is a shortest route, but of equal routes the one whose last hop leaves the "
         "larger-numbered "
         "vertex is kept: 0->2->3\n"},
        {"routes that part before the last hop",
         "5\n0 1 1 0 0\n0 0 0 1 0\n0 0 0 1 0\n0 0 0 0 1\n0 0 0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:1\nPath(0,2):0->2\nCost:1\nPath(0,3):0->2->3\nCost:2\nPath(0,4):0->1->3->"
         "4\nCost:3\n"
         "Path(1,3):1->3\nCost:1\nPath(1,4):1->3->4\nCost:2\nPath(2,3):2->3\nCost:1\nPath(2,4):2->3->4\nCost:"
         "2\n"
         "Path(3,4):3->4\nCost:1\n",
         "L6: 0->1->3->4 is a shortest route, but of equal routes the one whose hop into 3 leaves the "
         "larger-numbered vertex, 2, is kept: 0->2->3->4\n"},
        {"a cycle of cost 0 or less: the fewest edges", "4\n0 1 0 0\n0 0 1 2\n0 -1 0 1\n0 0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:1\nPath(0,2):0->1->2\nCost:2\nPath(0,3):0->1->2->3\nCost:3\nPath(1,2):1->2\n"
         "Cost:1\nPath(1,3):1->3\nCost:2\nPath(2,1):2->1\nCost:-1\nPath(2,3):2->3\nCost:1\n",
         "L4: 0->1->2->3 is a shortest route, but the graph has a cycle of cost 0 or less, so of equal "
         "routes the "
         "one with the fewest edges is kept: 0->1->3\n"},
        {"a cycle of cost 0 elsewhere: the fewest edges count, then the tie rule",
         "5\n0 1 1 0 0\n0 0 0 1 0\n0 0 0 1 0\n0 0 0 0 1\n0 0 0 -1 0\nShow-path\n",
         "Path(0,1):0->1\nCost:1\nPath(0,2):0->2\nCost:1\nPath(0,3):0->1->3\nCost:2\nPath(0,4):0->2->3->"
         "4\nCost:3\n"
         "Path(1,3):1->3\nCost:1\nPath(1,4):1->3->4\nCost:2\nPath(2,3):2->3\nCost:1\nPath(2,4):2->3->4\nCost:"
         "2\n"
         "Path(3,4):3->4\nCost:1\nPath(4,3):4->3\nCost:-1\n",
         "L4: 0->1->3 is a shortest route, but the graph has a cycle of cost 0 or less, so of equal routes "
         "with the "
         "fewest edges the one whose last hop leaves the larger-numbered vertex is kept: 0->2->3\n"},
        {"a Cost line under a real route", show, worked_report("Path(0,3):0->2->1->3", "Cost:8"),
         "L5: golden.txt says Cost:8, but its route 0->2->1->3 costs 3\n"},
        {"a Cost line under an explained Path line", show, worked_report("Path(0,3):0->3", "Cost:1"),
         "L4: golden.txt's path 0->3: there is no edge 0->3\nL5: the shortest route from 0 to 3 costs 3\n"},
        {"a path in Hide-path mode", std::string(WORKED) + "Hide-path\n",
         "Path(0,1):\nCost:2\nPath(0,2):\nCost:1\nPath(0,3):0->2->1->3\nCost:3\nPath(1,3):\nCost:1\n"
         "Path(2,1):\nCost:1\nPath(2,3):\nCost:2\n",
         "L4: golden.txt's line has a path, but in.txt's mode word is Hide-path, which writes none\n"},
        {"a Cost line in Hide-path mode", std::string(WORKED) + "Hide-path\n",
         "Path(0,1):\nCost:2\nPath(0,2):\nCost:1\nPath(0,3):\nCost:4\nPath(1,3):\nCost:1\n"
         "Path(2,1):\nCost:1\nPath(2,3):\nCost:2\n",
         "L5: golden.txt says Cost:4, but the shortest route from 0 to 3 costs 3\n"},
        {"no path in Show-path mode", show, worked_report("Path(0,3):"),
         "L4: golden.txt's line has no path, but in.txt's mode word is Show-path, which writes one\n"},
        {"a pair left out", show,
         "Path(0,1):0->2->1\nCost:2\nPath(0,3):0->2->1->3\nCost:3\nPath(1,3):1->3\nCost:1\nPath(2,1):2->1\n"
         "Cost:1\nPath(2,3):2->1->3\nCost:2\n",
         "L2: golden.txt lacks (0,2)\n"},
        {"a pair left out, and one real difference after it", show,
         "Path(0,1):0->2->1\nCost:2\nPath(0,3):0->2->1->3\nCost:3\nPath(1,3):1->3\nCost:1\nPath(2,1):2->1\n"
         "Cost:7\nPath(2,3):2->1->3\nCost:2\n",
         "L2: golden.txt lacks (0,2)\nL7: golden.txt says Cost:7, but its route 2->1 costs 1\n"},
        {"a pair with no route", show,
         "Path(0,1):0->2->1\nCost:2\nPath(0,2):0->2\nCost:1\nPath(0,3):0->2->1->3\nCost:3\nPath(1,0):1->0\n"
         "Cost:1\nPath(1,3):1->3\nCost:1\nPath(2,1):2->1\nCost:1\nPath(2,3):2->1->3\nCost:2\n",
         "L6: golden.txt lists (1,0), which has no route\n"},
        {"a pair that only a negative cycle joins", "3\n0 1 0\n0 0 -3\n0 1 0\nShow-path\n",
         "Path(0,1):0->1\nCost:1\n",
         "L0: golden.txt lists (0,1), which has no shortest path: a route from 0 to 1 can pass a cycle of "
         "negative cost\n"},
        {"a pair whose route costs too much", "3\n0 999999999 0\n0 0 999999999\n0 0 0\nShow-path\n",
         "Path(0,1):0->1\nCost:999999999\nPath(0,2):0->1->2\nCost:1999999998\nPath(1,2):1->2\nCost:"
         "999999999\n",
         "L2: golden.txt lists (0,2), whose shortest route costs 1000000000 or more, so it has no line\n"},
        {"a pair listed twice", show,
         "Path(0,1):0->2->1\nCost:2\nPath(0,1):0->2->1\nCost:2\nPath(0,2):0->2\nCost:1\nPath(0,3):0->2->1->"
         "3\n"
         "Cost:3\nPath(1,3):1->3\nCost:1\nPath(2,1):2->1\nCost:1\nPath(2,3):2->1->3\nCost:2\n",
         "L2: golden.txt lists (0,1) twice; the report lists each pair once\n"},
        {"golden.txt ends early", show, "Path(0,1):0->2->1\nCost:2\nPath(0,2):0->2\nCost:1\n",
         "L4: golden.txt ends after L3, and lacks (0,3), (1,3), (2,1) and 1 more\n"},
        {"lines past the report's end", show, worked_report("Path(0,3):0->2->1->3") + "that is all\n",
         "L12: golden.txt has lines past the report's end\n"},
        {"a line that is not a report's, in place of a Path line", show, worked_report("via 0->2->1->3"),
         "L4: golden.txt's line is not a line of a report: \"via 0->2->1->3\"\nL4: golden.txt lacks (0,3)\n"},
        {"a blank at the end, which a hint names, is taken off and the rest explained", show,
         worked_report("Path(0,3):0->3 "), "L4: golden.txt's path 0->3: there is no edge 0->3\n"},
        more_than_ten(),
    };
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

// The explanation lines of standard error, and the count of the rest.
std::string explanations_of(const std::string& errors)
{
    return lines_where(errors, [](const std::string& line) {
        return explanation_line(line) || line.rfind("apsp: not explained: ", 0) == 0;
    });
}

class Explanation : public testing::TestWithParam<Row> {};

TEST_P(Explanation, SaysWhy)
{
    const Row& row = GetParam();
    bool show = false;
    bool whole = false;
    const oracle::Weights weight = weights_of(row.input, show, whole);
    ASSERT_TRUE(whole) << row.what;
    const std::string report = oracle::report(weight, show).report;
    TempDir dir;
    write_file(dir.path / "in.txt", row.input);
    write_file(dir.path / "golden.txt", row.golden);
    const Outcome run = run_program(dir.path);
    ASSERT_TRUE(run.exited) << row.what;
    EXPECT_EQ(as_written(report), read_file(dir.path / "out.txt")) << row.what;
    if (row.golden == report) {
        EXPECT_EQ(run.err.find('L'), std::string::npos) << row.what;
        return;
    }
    const std::string end = as_written(MISMATCH_END);
    EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), end.size())), end) << row.what;
    EXPECT_TRUE(same(as_written(row.explained), explanations_of(run.err))) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Rows, Explanation, testing::ValuesIn(rows()));

// A record of the oracle's report: the pair, its path's vertices and its cost.
struct Line {
    int source = 0;
    int target = 0;
    std::vector<int> path;
    std::int64_t cost = 0;
};

std::vector<Line> records_of(const std::string& report)
{
    std::vector<Line> records;
    std::istringstream lines(report);
    std::string path_line;
    std::string cost_line;
    while (std::getline(lines, path_line) && std::getline(lines, cost_line)) {
        Line record;
        char skip = 0;
        std::istringstream path(path_line.substr(5));
        path >> record.source >> skip >> record.target >> skip >> skip;
        int vertex = 0;
        while (path >> vertex) {
            record.path.push_back(vertex);
            path >> skip >> skip;
        }
        record.cost = std::stoll(cost_line.substr(5));
        records.push_back(record);
    }
    return records;
}

std::string joined(const std::vector<int>& path)
{
    std::string text;
    for (std::size_t at = 0; at < path.size(); ++at) {
        text += (at > 0 ? "->" : "") + std::to_string(path[at]);
    }
    return text;
}

std::string report_of(const std::vector<Line>& records)
{
    std::string text;
    for (const Line& record : records) {
        text += "Path(" + std::to_string(record.source) + "," + std::to_string(record.target) +
                "):" + joined(record.path) + "\nCost:" + std::to_string(record.cost) + "\n";
    }
    return text;
}

std::string pair_text(const Line& record)
{
    return "(" + std::to_string(record.source) + "," + std::to_string(record.target) + ")";
}

enum class Damage { cost_changed, pair_dropped, hop_replaced, longer_route, tie_flipped };

// Damages the report in one way, when the graph allows it, and says what the
// explanation must be; "" when it does not.
std::string damage(std::vector<Line>& records, const oracle::Weights& weight, Damage kind,
                   std::mt19937& random)
{
    const int n = static_cast<int>(weight.size());
    auto edge = [&weight, n](int u, int v) { return u != v && u < n && v < n && weight[u][v] != 0; };
    const std::size_t picked = random() % records.size();
    Line& record = records[picked];
    const std::string at = "L" + std::to_string(2 * picked);
    switch (kind) {
    case Damage::cost_changed: {
        const std::int64_t cost = record.cost;
        record.cost += 1;
        return "L" + std::to_string(2 * picked + 1) + ": golden.txt says Cost:" + std::to_string(cost + 1) +
               ", but its route " + joined(record.path) + " costs " + std::to_string(cost) + "\n";
    }
    case Damage::pair_dropped: {
        const Line dropped = record;
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(picked));
        if (picked == records.size()) {
            return at + ": golden.txt ends after L" + std::to_string(2 * picked - 1) + ", and lacks " +
                   pair_text(dropped) + "\n";
        }
        return at + ": golden.txt lacks " + pair_text(dropped) + "\n";
    }
    case Damage::hop_replaced:
        for (int v = 0; v < n && record.path.size() > 2; ++v) {
            const int before = record.path[record.path.size() - 3];
            if (!edge(before, v) && v != before) {
                record.path[record.path.size() - 2] = v;
                return at + ": golden.txt's path " + joined(record.path) + ": there is no edge " +
                       std::to_string(before) + "->" + std::to_string(v) + "\n";
            }
        }
        return "";
    case Damage::longer_route:
        for (Line& other : records) {
            if (other.path.size() > 2 && edge(other.source, other.target) &&
                weight[other.source][other.target] > other.cost) {
                const std::size_t index = static_cast<std::size_t>(&other - records.data());
                const std::string rule = joined(other.path);
                other.path = {other.source, other.target};
                return "L" + std::to_string(2 * index) + ": " + joined(other.path) + " costs " +
                       std::to_string(weight[other.source][other.target]) + "; the shortest route from " +
                       std::to_string(other.source) + " to " + std::to_string(other.target) + " costs " +
                       std::to_string(other.cost) + " (" + rule + ")\n";
            }
        }
        return "";
    case Damage::tie_flipped:
        // Another last hop into the target, from a smaller vertex, on a route as short.
        for (Line& other : records) {
            const int last = other.path.size() > 1 ? other.path[other.path.size() - 2] : -1;
            for (const Line& to_before : records) {
                if (to_before.source != other.source || to_before.target >= last ||
                    !edge(to_before.target, other.target) ||
                    to_before.cost + weight[to_before.target][other.target] != other.cost) {
                    continue;
                }
                const std::size_t index = static_cast<std::size_t>(&other - records.data());
                const std::string rule = joined(other.path);
                other.path = to_before.path;
                other.path.push_back(other.target);
                return "L" + std::to_string(2 * index) + ": " + joined(other.path) +
                       " is a shortest route, but of equal routes the one whose last hop leaves the "
                       "larger-numbered "
                       "vertex is kept: " +
                       rule + "\n";
            }
        }
        return "";
    }
    return "";
}

// Random graphs of small positive weights, so that ties are common, each
// golden.txt the oracle's report damaged in one way: the explanation is that
// damage's, and the only one.
TEST(RandomExplanations, DamageIsExplainedAsItsKind)
{
    const Damage kinds[] = {Damage::cost_changed, Damage::pair_dropped, Damage::hop_replaced,
                            Damage::longer_route, Damage::tie_flipped};
    int explained = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const int n = 4 + static_cast<int>(random() % 12);
        oracle::Weights weight(static_cast<std::size_t>(n),
                               std::vector<std::int64_t>(static_cast<std::size_t>(n), 0));
        std::string input = std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < n; ++k) {
                weight[i][k] = i != k && random() % 3 == 0 ? 1 + static_cast<std::int64_t>(random() % 3) : 0;
                input += std::to_string(weight[i][k]) + (k + 1 < n ? " " : "\n");
            }
        }
        input += "Show-path\n";
        std::vector<Line> records = records_of(oracle::report(weight, true).report);
        if (records.size() < 2) {
            continue;
        }
        const Damage kind = kinds[seed % 5];
        const std::string expected = damage(records, weight, kind, random);
        if (expected.empty()) {
            continue;
        }
        TempDir dir;
        write_file(dir.path / "in.txt", input);
        write_file(dir.path / "golden.txt", report_of(records));
        const Outcome run = run_program(dir.path);
        ASSERT_TRUE(run.exited) << "seed " << seed;
        EXPECT_TRUE(same(as_written(expected), explanations_of(run.err))) << "seed " << seed << "\n"
                                                                          << run.err;
        ++explained;
    }
    EXPECT_GT(explained, 30) << "too few graphs allowed their damage";
}
}  // namespace
