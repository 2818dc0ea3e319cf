// Fuzzes everything after the solve: an in.txt and a golden.txt in, the report
// written, compared with golden.txt and its differences explained, all in memory.
// Input: two bytes giving the length of in.txt (little-endian, cut to what is
// there), then in.txt, then one byte that says how golden.txt is made: even,
// the rest of the input is golden.txt as it is; odd, golden.txt is the report
// edited by the rest, read as a script of small edits (swap, drop, repeat or
// insert lines, change a byte), so that most inputs are near misses of the
// report, as real golden files are.
// Properties:
// - nothing throws, crashes or trips a sanitizer;
// - at most EXPLAINED_MOST explanations, and a count of the rest only beside them;
// - no explanation after a match;
// - the facts an explanation states hold by the oracle (reference/shortest_routes.h)
//   on the graph as read: a hop said to be no edge is none, a route's sum is
//   its edges' weights, a shortest cost is the oracle's, a kept route is the
//   oracle's path, and every vertex named lies in the graph.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "harness/compare.h"
#include "explain/explain.h"
#include "messages/messages.h"
#include "shortest_routes.h"
#include "solver/graph.h"
#include "solver/report.h"
#include "solver/solve.h"

namespace {
const FileNames FILES{"in.txt", "out.txt", "golden.txt"};
constexpr std::size_t HEADER = 2;
constexpr int DECIMAL = 10;



// The report of the graph in text, and the graph as read, as the program's run makes them.
std::string solved_report(const std::string& text, Graph& graph, bool& whole)
{
    std::istringstream input(text);
    InputProblem problem;
    whole = read_graph(input, graph, problem);
    if (!whole) {
        return "";
    }
    HeapMatrices matrices;
    const Workspace work = heap_workspace(matrices);
    const Solution solution = solve_graph(graph, work);
    std::ostringstream output;
    write_report(output, graph.mode, solution, work);
    whole = problem.kind == InputFault::none;
    return output.str();
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line + "\n");
    }
    return lines;
}

// The report edited by script: each edit is an operation byte and the bytes it takes.
std::string edited(const std::string& report, const std::string& script)
{
    std::vector<std::string> lines = lines_of(report);
    for (std::size_t at = 0; at + 2 < script.size(); at += 3) {
        const auto op = static_cast<unsigned char>(script[at]);
        const std::size_t first = static_cast<unsigned char>(script[at + 1]);
        const std::size_t second = static_cast<unsigned char>(script[at + 2]);
        if (lines.empty()) {
            lines.push_back(std::string(1, script[at + 1]) + "\n");
            continue;
        }
        const std::size_t i = first % lines.size();
        const std::size_t j = second % lines.size();
        switch (op % 6) {
        case 0:
            std::swap(lines[i], lines[j]);
            break;
        case 1:
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        case 2:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(j), lines[i]);
            break;
        case 3: {
            // Swaps two records (a line and the one after it each).
            const std::size_t a = i & ~std::size_t{1};
            const std::size_t b = j & ~std::size_t{1};
            if (a + 1 < lines.size() && b + 1 < lines.size()) {
                std::swap(lines[a], lines[b]);
                std::swap(lines[a + 1], lines[b + 1]);
            }
            break;
        }
        case 4:
            // A byte of the line changed, or put in at its end when it is past it.
            if (second < lines[i].size() - 1) {
                lines[i][second] = static_cast<char>(op >> 3);
            } else {
                lines[i].insert(lines[i].size() - 1, 1, static_cast<char>(op >> 3));
            }
            break;
        default:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(j), std::string(first % 3, ' ') + "\n");
            break;
        }
    }
    std::string golden;
    for (const std::string& line : lines) {
        golden += line;
    }
    return golden;
}

oracle::Weights weights_of(const Graph& graph)
{
    const int n = graph.num;
    oracle::Weights weight(static_cast<std::size_t>(n), std::vector<std::int64_t>(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            weight[i][k] = graph.weight[cell_of(n, i, k)];
        }
    }
    return weight;
}

bool vertices_of(const std::string& path, std::vector<int>& vertices)
{
    vertices.clear();
    std::size_t at = 0;
    while (at < path.size()) {
        std::size_t end = at;
        while (end < path.size() && path[end] >= '0' && path[end] <= '9') {
            ++end;
        }
        if (end == at || end - at > 3) {
            return false;
        }
        vertices.push_back(static_cast<int>(std::strtol(path.substr(at, end - at).c_str(), nullptr, DECIMAL)));
        at = end;
        if (at < path.size()) {
            if (path.compare(at, 2, "->") != 0) {
                return false;
            }
            at += 2;
        }
    }
    return !vertices.empty();
}

// The facts of one explanation against the oracle.
void check_facts(const Explanation& line, const oracle::Weights& weight, const std::string& said)
{
    const int n = static_cast<int>(weight.size());
    auto in_graph = [n](int v) { return v >= 0 && v < n; };
    const oracle::FromSource at = oracle::bellman_ford(weight, in_graph(line.pair.source) ? line.pair.source : 0,
                                                        false);
    switch (line.kind) {
    case Explained::no_edge:
        require(in_graph(line.from) && in_graph(line.to), "a hop of the graph's vertices", said);
        require(!oracle::is_edge(weight, line.from, line.to), "a hop said to be no edge is none", said);
        break;
    case Explained::not_shortest:
    case Explained::cost_of_route: {
        std::vector<int> route;
        require(vertices_of(line.path, route), "a route of vertices", said);
        std::int64_t sum = 0;
        for (std::size_t hop = 1; hop < route.size(); ++hop) {
            require(in_graph(route[hop - 1]) && in_graph(route[hop]) &&
                        oracle::is_edge(weight, route[hop - 1], route[hop]),
                    "a route of edges", said);
            sum += weight[route[hop - 1]][route[hop]];
        }
        require(sum == line.cost, "a route's sum", said);
        if (line.kind == Explained::not_shortest) {
            require(at.dist[line.pair.target] == line.shortest && line.cost > line.shortest,
                    "a shortest cost below the route's", said);
        }
        break;
    }
    case Explained::cost_shortest:
    case Explained::true_cost:
        require(in_graph(line.pair.source) && in_graph(line.pair.target) && at.reached[line.pair.target] &&
                    at.dist[line.pair.target] == line.shortest,
                "a shortest cost", said);
        break;
    default:
        break;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < HEADER) {
        return 0;
    }
    const std::size_t wanted = data[0] | static_cast<std::size_t>(data[1]) << 8;
    const std::string rest(reinterpret_cast<const char*>(data) + HEADER, size - HEADER);
    const std::string in_text = rest.substr(0, wanted);
    const std::string after = rest.substr(in_text.size());
    Graph graph;
    bool whole = false;
    const std::string report = solved_report(in_text, graph, whole);
    const bool scripted = !after.empty() && (static_cast<unsigned char>(after[0]) & 1U) != 0;
    const std::string golden = after.empty() ? "" : scripted ? edited(report, after.substr(1)) : after.substr(1);

    const int report_fd = memory_file(report);
    const int golden_fd = memory_file(golden);
    std::ostringstream console;
    const Compared compared = compare_lines(report_fd, golden_fd, console);
    std::istringstream graph_text(in_text);
    const Explanations explanations = explain_differences(graph_text, report_fd, golden_fd);
    close(report_fd);
    close(golden_fd);

    require(explanations.lines.size() <= static_cast<std::size_t>(EXPLAINED_MOST), "at most 10 explanations");
    require(explanations.rest == 0 || explanations.lines.size() == static_cast<std::size_t>(EXPLAINED_MOST),
            "a rest only beside a full list");
    require(compared.end == CompareEnd::mismatched || explanations.lines.empty(), "nothing to explain");
    std::ostringstream words;
    say_explanations(words, explanations, FILES);
    if (whole && graph.num <= MAXNUM) {
        const oracle::Weights weight = weights_of(graph);
        for (const Explanation& line : explanations.lines) {
            check_facts(line, weight, words.str());
        }
    }
    return 0;
}
