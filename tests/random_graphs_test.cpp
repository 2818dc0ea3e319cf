// Random graphs against an oracle of its own (reference/shortest_routes.h):
// Bellman-Ford from each source over exact integers, each path rebuilt from
// the target by the tie rule, on (cost, edges) where a cycle costs 0 or less.
// Two families: positive weights, small so that ties are common; and graphs
// with negative weights (shifted by vertex potentials, so that there is no
// cycle of cost 0 or less; with zero-weight edges shifted too, so that cycles of
// cost 0 are common; raw, so that negative cycles appear; and with one negative
// cycle planted that few sources reach), and weights near INF and the 32-bit
// limits. The run's golden file is the oracle's report, so
// the console must also show the match verdict, and standard error must name
// the oracle's negative cycle exactly when there is one and a report is written.
// Set APSP_SEED to replay one graph.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"
#include "shortest_routes.h"
#include "texts.h"

namespace {
constexpr int GRAPHS = 150;
constexpr int MAX_VERTICES = 101;
// Bellman-Ford takes n^4 steps on a graph with a negative cycle: the graphs with
// negative weights stay smaller, but for one in 25.
constexpr int MAX_NEGATIVE_VERTICES = 40;
constexpr std::int64_t INF = oracle::NO_EDGE_INF;
constexpr std::int64_t INT_LOW = -2147483648LL;
constexpr std::int64_t INT_HIGH = 2147483647LL;

const char MATCH_CONSOLE[] =
    "\n  Note: cout and printf are redirected to the file: out.txt\n\n"
    "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";

struct Graph {
    oracle::Weights weight;  // 0 (or INF) off the diagonal: no edge; the diagonal is noise
    bool show = true;
    std::string text;  // in.txt
};

// The kinds of weights a graph is made of.
enum class Kind { positive, shifted, shifted_with_zero_cycles, raw_negative, near_limits, planted_cycle };

// One edge's weight, 0 for none.
std::int64_t random_weight(Kind kind, std::mt19937& random, int max_weight, const std::vector<int>& potential,
                           int i, int k)
{
    std::uniform_int_distribution<int> small(1, max_weight);
    switch (kind) {
    case Kind::positive:
        return small(random);
    case Kind::shifted:
    case Kind::planted_cycle:
        return small(random) + potential[i] - potential[k];
    case Kind::shifted_with_zero_cycles:
        return small(random) - 1 + potential[i] - potential[k];
    case Kind::raw_negative:
        return small(random) - max_weight / 3;
    case Kind::near_limits: {
        const std::int64_t near[] = {INF - 1, INF, INF + 1, INT_HIGH, INT_LOW, -INF, 1 - INF, -1, 1, 2};
        return random() % 2 == 0 ? near[random() % 10] : small(random);
    }
    }
    return 0;
}

Graph random_graph(std::uint32_t seed, Kind kind)
{
    std::mt19937 random(seed);
    const int most = kind == Kind::positive || seed % 25 == 0 ? MAX_VERTICES : MAX_NEGATIVE_VERTICES;
    const int n = seed % 7 == 0 ? most : std::uniform_int_distribution<int>(1, most)(random);
    const double density = std::uniform_real_distribution<double>(0.02, 1.0)(random);
    const int max_weight = std::vector<int>{1, 2, 3, 10, 1000}[seed % 5];
    std::vector<int> potential(n);
    for (int& p : potential) {
        p = std::uniform_int_distribution<int>(-2 * max_weight, 2 * max_weight)(random);
    }
    Graph graph;
    graph.show = random() % 4 != 0;
    graph.weight.assign(n, std::vector<std::int64_t>(n, 0));
    const char* separators[] = {" ", " ", "\n", "\t", "\r\n", "  "};
    std::ostringstream text;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            if (i == k) {
                graph.weight[i][k] =
                    static_cast<std::int64_t>(random() % 10) - (kind == Kind::positive ? 0 : 5);
            } else if (std::bernoulli_distribution(density)(random)) {
                graph.weight[i][k] = random_weight(kind, random, max_weight, potential, i, k);
            }
        }
    }
    if (kind == Kind::planted_cycle && n >= 3) {
        // A negative cycle a <-> b that leads on to one vertex only: the pairs
        // of the sources that reach it and of those that do not sit side by side.
        const int a = static_cast<int>(random() % n);
        const int b = (a + 1 + static_cast<int>(random() % (n - 1))) % n;
        for (int k = 0; k < n; ++k) {
            graph.weight[a][k] = k == a ? graph.weight[a][k] : 0;
            graph.weight[b][k] = k == b ? graph.weight[b][k] : 0;
        }
        graph.weight[a][b] = -3;
        graph.weight[b][a] = 1;
        graph.weight[b][static_cast<int>(random() % n)] = 1;
    }
    text << n << "\n";
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            text << graph.weight[i][k] << separators[random() % 6];
        }
        text << "\n";
    }
    text << (graph.show ? "Show-path" : "Hide-path") << "\n";
    graph.text = text.str();
    return graph;
}

// Runs the program on GRAPHS graphs of the kinds, in turn, against the oracle.
void check_against_oracle(const std::vector<Kind>& kinds)
{
    std::uint32_t first = 1;
    int count = GRAPHS;
    if (const char* seed = std::getenv("APSP_SEED")) {
        first = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
        count = 1;
    }
    for (std::uint32_t seed = first; seed < first + static_cast<std::uint32_t>(count); ++seed) {
        const Graph graph = random_graph(seed, kinds[seed % kinds.size()]);
        const oracle::Result expected = oracle::report(graph.weight, graph.show);
        TempDir temp;
        write_file(temp.path / "in.txt", graph.text);
        write_file(temp.path / "golden.txt", expected.report);
        const Outcome run = run_program(temp.path);
        const std::string replay = "seed " + std::to_string(seed) +
                                   " (replay with APSP_SEED=" + std::to_string(seed) + "), " +
                                   std::to_string(graph.weight.size()) + " vertices: ";
        ASSERT_TRUE(run.exited) << replay << "the program did not end normally";
        ASSERT_TRUE(same(as_written(expected.report), read_file(temp.path / "out.txt")))
            << replay << "out.txt";
        ASSERT_TRUE(same(as_written(MATCH_CONSOLE), run.out)) << replay << "console";
        if (expected.negative_cycle < 0) {
            ASSERT_EQ(run.err, "") << replay << "standard error";
        } else {
            std::string why;
            ASSERT_TRUE(names_negative_cycle(run.err, graph.weight, why)) << replay << why;
        }
    }
}

TEST(RandomGraphs, PositiveWeightsMatchOracle) { check_against_oracle({Kind::positive}); }

std::string with_crlf(const std::string& text)
{
    std::string converted;
    for (const char c : text) {
        converted += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return converted;
}

// The largest report there is, as golden.txt with CR LF line ends: the golden
// reader's block ends mid-line again and again, and each refill must move the
// bytes not yet delivered to the front of the block, or lines are lost.
void check_complete_graph_with_crlf_golden(std::uint32_t seed)
{
    std::mt19937 random(seed);
    Graph graph;
    graph.weight.assign(MAX_VERTICES, std::vector<std::int64_t>(MAX_VERTICES, 0));
    std::ostringstream text;
    text << MAX_VERTICES << "\n";
    for (int i = 0; i < MAX_VERTICES; ++i) {
        for (int k = 0; k < MAX_VERTICES; ++k) {
            graph.weight[i][k] = i == k ? 0 : std::uniform_int_distribution<int>(1, 1000000)(random);
            text << graph.weight[i][k] << ' ';
        }
        text << "\n";
    }
    text << "Show-path\n";
    const oracle::Result expected = oracle::report(graph.weight, true);
    TempDir temp;
    write_file(temp.path / "in.txt", text.str());
    write_file(temp.path / "golden.txt", with_crlf(expected.report));
    const Outcome run = run_program(temp.path);
    ASSERT_TRUE(run.exited);
    EXPECT_TRUE(same(as_written(MATCH_CONSOLE), run.out)) << "console";
    EXPECT_EQ(run.err, "");
}

TEST(RandomGraphs, CompleteGraphWithCrLfGoldenMatches) { check_complete_graph_with_crlf_golden(7); }

TEST(RandomGraphs, NegativeWeightsMatchOracle)
{
    check_against_oracle({Kind::shifted, Kind::shifted_with_zero_cycles, Kind::raw_negative,
                          Kind::near_limits, Kind::planted_cycle});
}
}  // namespace
