// Random graphs against an oracle of its own: distances by Dijkstra from each
// source, each path rebuilt by stepping back from the target to the largest
// vertex u with dist(s,u) + w(u,cur) = dist(s,cur). Small weights make ties
// common. The run's golden file is the oracle's report, so the console must
// also show the match verdict. Set APSP_SEED to replay one graph.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"

namespace {
constexpr int GRAPHS = 150;
constexpr int MAX_VERTICES = 101;
constexpr std::int64_t NONE = -1;

const char MATCH_CONSOLE[] =
    "\n  Note: cout and printf are redirected to the file: out.txt\n\n"
    "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";

using Matrix = std::vector<std::vector<std::int64_t>>;

struct Graph {
    int n = 0;
    Matrix weight;  // 0 off the diagonal: no edge; the diagonal is noise
    bool show = true;
    std::string text;  // in.txt
};

Graph random_graph(std::uint32_t seed)
{
    std::mt19937 random(seed);
    Graph graph;
    graph.n = seed % 7 == 0 ? MAX_VERTICES : std::uniform_int_distribution<int>(1, MAX_VERTICES)(random);
    const double density = std::uniform_real_distribution<double>(0.02, 1.0)(random);
    const int max_weight = std::vector<int>{1, 2, 3, 10, 1000}[seed % 5];
    graph.show = random() % 4 != 0;
    graph.weight.assign(graph.n, std::vector<std::int64_t>(graph.n, 0));
    const char* separators[] = {" ", " ", "\n", "\t", "\r\n", "  "};
    std::ostringstream text;
    text << graph.n << "\n";
    for (int i = 0; i < graph.n; ++i) {
        for (int k = 0; k < graph.n; ++k) {
            if (i == k) {
                graph.weight[i][k] = static_cast<std::int64_t>(random() % 10);
            } else if (std::bernoulli_distribution(density)(random)) {
                graph.weight[i][k] = std::uniform_int_distribution<int>(1, max_weight)(random);
            }
            text << graph.weight[i][k] << separators[random() % 6];
        }
        text << "\n";
    }
    text << (graph.show ? "Show-path" : "Hide-path") << "\n";
    graph.text = text.str();
    return graph;
}

bool edge(const Graph& graph, int u, int v) { return u != v && graph.weight[u][v] != 0; }

std::vector<std::int64_t> dijkstra(const Graph& graph, int source)
{
    std::vector<std::int64_t> dist(graph.n, NONE);
    std::vector<bool> done(graph.n, false);
    dist[source] = 0;
    for (;;) {
        int best = -1;
        for (int v = 0; v < graph.n; ++v) {
            if (!done[v] && dist[v] != NONE && (best < 0 || dist[v] < dist[best])) {
                best = v;
            }
        }
        if (best < 0) {
            return dist;
        }
        done[best] = true;
        for (int v = 0; v < graph.n; ++v) {
            if (edge(graph, best, v) && (dist[v] == NONE || dist[best] + graph.weight[best][v] < dist[v])) {
                dist[v] = dist[best] + graph.weight[best][v];
            }
        }
    }
}

std::string oracle_report(const Graph& graph)
{
    std::ostringstream report;
    for (int s = 0; s < graph.n; ++s) {
        const std::vector<std::int64_t> dist = dijkstra(graph, s);
        for (int t = 0; t < graph.n; ++t) {
            if (t == s || dist[t] == NONE) {
                continue;
            }
            report << "Path(" << s << "," << t << "):";
            if (graph.show) {
                std::vector<int> backwards{t};
                for (int cur = t; cur != s;) {
                    int pred = -1;
                    for (int u = 0; u < graph.n; ++u) {
                        if (dist[u] != NONE && edge(graph, u, cur) &&
                            dist[u] + graph.weight[u][cur] == dist[cur]) {
                            pred = u;
                        }
                    }
                    cur = pred;
                    backwards.push_back(cur);
                }
                for (auto v = backwards.rbegin(); v != backwards.rend(); ++v) {
                    report << *v << (v + 1 == backwards.rend() ? "" : "->");
                }
            }
            report << "\nCost:" << dist[t] << "\n";
        }
    }
    return report.str();
}

TEST(RandomGraphs, ReportMatchesOracle)
{
    std::uint32_t first = 1;
    int count = GRAPHS;
    if (const char* seed = std::getenv("APSP_SEED")) {
        first = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
        count = 1;
    }
    for (std::uint32_t seed = first; seed < first + static_cast<std::uint32_t>(count); ++seed) {
        const Graph graph = random_graph(seed);
        const std::string expected = oracle_report(graph);
        TempDir temp;
        write_file(temp.path / "in.txt", graph.text);
        write_file(temp.path / "golden.txt", expected);
        const Outcome run = run_program(temp.path);
        const std::string replay = "seed " + std::to_string(seed) +
                                   " (replay with APSP_SEED=" + std::to_string(seed) + "), " +
                                   std::to_string(graph.n) + " vertices: ";
        ASSERT_TRUE(run.exited) << replay << "the program did not end normally";
        ASSERT_TRUE(same(as_written(expected), read_file(temp.path / "out.txt"))) << replay << "out.txt";
        ASSERT_TRUE(same(as_written(MATCH_CONSOLE), run.out)) << replay << "console";
        ASSERT_EQ(run.err, "") << replay << "standard error";
    }
}
}  // namespace
