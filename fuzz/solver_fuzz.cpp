// Fuzzes the solver: arbitrary bytes as its standard input, in memory.
// The graph is solved through the solver's one entry, in a workspace on the
// heap. For weights in 1..INF the relaxation must leave cost and from exactly
// as the plain triple loop (reference/plain.h) does on the same graph,
// whichever of its copies it takes. Whatever the weights, the report must be byte for byte the
// plain report's on the same matrices, and, for an input that reads whole (of
// at most ORACLE_MOST vertices, so that the oracle's n^4 steps stay quick), the
// report of the Bellman-Ford oracle (reference/shortest_routes.h) on the graph
// as read, with the same negative cycle named.
// What it writes must be a well-formed report: pairs of lines "Path(i,k):" and
// "Cost:N", with 0 <= i, k < num, i != k, the pairs in increasing (i, k) order,
// N a 64-bit decimal below INF, and either no path on every pair (Hide-path)
// or on every pair a path of vertices below num that starts with i and ends
// with k, at most num + 1 hops long. What the program would say on standard
// error (the words the messages file gives the fault the solver hands back) is
// nothing exactly when the input reads whole by a reader of this file's own, and
// otherwise one line; after a refused count the report is empty. The weights
// stored are those `in >> weight` stores, cell by cell, which the solver's own
// reader of weights (it keeps each weight's text, for the messages) must equal.
// The digest the report hands back is the digest of the bytes it wrote.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "messages/messages.h"
#include "plain.h"
#include "shortest_routes.h"
#include "solver/digest.h"
#include "solver/graph.h"
#include "solver/report.h"
#include "solver/solve.h"

namespace {
const char TOO_MANY_VERTICES[] = "apsp: in.txt: too many vertices: ";
const char COUNT_OUT_OF_RANGE[] = "apsp: in.txt: the vertex count is out of range: ";
const char PATH_OPEN[] = "Path(";
const char PATH_CLOSE[] = "):";
const char COST[] = "Cost:";
const std::size_t LONGEST_INT = 11;   // "-2147483648"
const std::size_t LONGEST_COST = 20;  // "-9223372036854775808"
constexpr int ORACLE_MOST = 40;
constexpr int DECIMAL = 10;

// A decimal written by operator<<: optional minus sign, digits, in range of an int
// (or of 64 bits, with wide).
bool parse_int(const std::string& text, long long& value, bool wide = false)
{
    if (text.empty() || text.size() > (wide ? LONGEST_COST : LONGEST_INT)) {
        return false;
    }
    const std::size_t first = text[0] == '-' ? 1 : 0;
    if (first == text.size() || (text[first] == '0' && text.size() > first + 1)) {
        return false;
    }
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    errno = 0;
    value = std::strtoll(text.c_str(), nullptr, DECIMAL);
    const bool in_range = wide ? errno == 0 : value >= INT32_MIN && value <= INT32_MAX;
    return in_range && !(first == 1 && value == 0);
}

std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size()) {
        pieces.push_back(text.substr(start, at - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

void check_path(const std::string& path, long long source, long long target, const std::string& line, int num)
{
    const std::vector<std::string> hops = split(path, "->");
    require(hops.size() >= 2 && hops.size() <= static_cast<std::size_t>(num) + 2, "path length", line);
    for (const std::string& hop : hops) {
        long long vertex = -1;
        require(parse_int(hop, vertex) && vertex >= 0 && vertex < num, "path vertex", line);
    }
    require(std::stoll(hops.front()) == source, "path starts at the source", line);
    require(std::stoll(hops.back()) == target, "path ends at the target", line);
}

void check_report(const std::string& report, int num)
{
    require(report.empty() || report.back() == '\n', "report ends with a line feed", report);
    std::vector<std::string> lines = split(report, "\n");
    lines.pop_back();
    require(lines.size() % 2 == 0, "report is pairs of lines", report);
    long long previous = -1;
    std::size_t with_path = 0;
    for (std::size_t at = 0; at < lines.size(); at += 2) {
        const std::string& path_line = lines[at];
        const std::string& cost_line = lines[at + 1];
        const std::size_t close = path_line.find(PATH_CLOSE);
        require(path_line.rfind(PATH_OPEN, 0) == 0 && close != std::string::npos, "path line", path_line);
        const std::size_t pair_start = std::strlen(PATH_OPEN);
        const std::vector<std::string> pair = split(path_line.substr(pair_start, close - pair_start), ",");
        long long i = -1;
        long long k = -1;
        require(pair.size() == 2 && parse_int(pair[0], i) && parse_int(pair[1], k), "pair", path_line);
        require(i >= 0 && i < num && k >= 0 && k < num && i != k, "pair in range", path_line);
        require(i * num + k > previous, "pairs in order", path_line);
        previous = i * num + k;
        const std::string path = path_line.substr(close + std::strlen(PATH_CLOSE));
        if (!path.empty()) {
            check_path(path, i, k, path_line, num);
            ++with_path;
        }
        long long distance = 0;
        require(
            cost_line.rfind(COST, 0) == 0 && parse_int(cost_line.substr(std::strlen(COST)), distance, true),
            "cost line", cost_line);
        require(distance < INF, "no cost of INF or more", cost_line);
    }
    require(with_path == 0 || with_path == lines.size() / 2, "one mode for the whole report", report);
}
// Reads whole: a count in 0..MAXNUM, count * count weights that are ints, then a mode word.
bool reads_whole(const std::string& text, bool& show)
{
    std::istringstream in(text);
    int count = -1;
    if (!(in >> count) || count < 0 || count > MAXNUM) {
        return false;
    }
    for (int cell = 0, weight = 0; cell < count * count; ++cell) {
        if (!(in >> weight)) {
            return false;
        }
    }
    std::string mode;
    in >> mode;
    show = mode == "Show-path";
    return mode == "Show-path" || mode == "Hide-path";
}

// The weights as `in >> weight` stores them, cell by cell, after the count:
// what the solver's own reader of weights must store.
std::vector<int> extracted_weights(const std::string& text, int num)
{
    std::istringstream in(text);
    int count = 0;
    in >> count;
    std::vector<int> weights(static_cast<std::size_t>(num) * static_cast<std::size_t>(num), 0);
    for (int& weight : weights) {
        in >> weight;
    }
    return weights;
}

// The fast path against the plain triple loop, on the graph as read.
void check_fast_path(const Graph& graph, const Workspace& work)
{
    static int plain_cost[MAXNUM][MAXNUM];
    static int plain_from[MAXNUM][MAXNUM];
    plain_load(graph, plain_cost, plain_from);
    plain_relax(graph.num, plain_cost, plain_from);
    for (int i = 0; i < graph.num; ++i) {
        for (int k = 0; k < graph.num; ++k) {
            require(
                work.cost[i][k] == plain_cost[i][k] && work.from[i][k] == plain_from[i][k],
                "relaxation as the plain loop",
                std::to_string(graph.num) + " vertices, cell " + std::to_string(i) + "," + std::to_string(k));
        }
    }
}

// The graph as read, for the oracle: INF off the diagonal is no edge there too.
oracle::Result oracle_report(const Graph& graph, bool show)
{
    const int n = graph.num;
    oracle::Weights weight(n, std::vector<std::int64_t>(n, 0));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            weight[i][k] = graph.weight[cell_of(n, i, k)];
        }
    }
    return oracle::report(weight, show);
}

int lowest_on_negative_walk(const Solution& solution)
{
    const auto& walk = solution.on_negative_walk;
    const auto lowest = std::find(walk.begin(), walk.end(), 1);
    return lowest == walk.end() ? -1 : static_cast<int>(lowest - walk.begin());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream input(text);
    Graph graph;
    InputProblem problem;
    const bool counted = read_graph(input, graph, problem);
    std::ostringstream output;
    HeapMatrices matrices;
    const Workspace work = heap_workspace(matrices);
    Solution solution;
    Written written;
    if (counted) {
        solution = solve_graph(graph, work);
        if (!solution.exact_costs) {
            check_fast_path(graph, work);
        }
        written = write_report(output, graph.mode, solution, work);
    }
    // The digest the report hands back is the digest of what it wrote, by the table, whole.
    Digest whole_digest;
    whole_digest.crc = crc_by_table(CRC_START, output.str().data(), output.str().size());
    whole_digest.bytes = output.str().size();
    require(written.digest == digest_value(whole_digest), "the report's digest is of its bytes");

    // As main says it, in the messages file's words; the solver itself says nothing.
    const std::string words = input_problem_words(problem, "in.txt");
    const std::string said = words.empty() ? "" : words + "\n";
    bool show = false;
    const bool whole = reads_whole(text, show);
    // A count read whole is followed by its weights; the count's own reader is checked by the cases.
    if (counted && graph.num > 0 && problem.kind != InputFault::count_not_a_number) {
        require(graph.weight == extracted_weights(text, graph.num), "the weights formatted extraction reads");
    }
    require(said.empty() == whole, "standard error empty exactly when the input reads whole", said);
    if (counted && graph.mode != Mode::none) {
        std::ostringstream plain;
        plain_write_report(plain, show, graph.num, work.cost, work.from,
                           solution.exact_costs ? work.exact : nullptr);
        require(output.str() == plain.str(), "report as the plain report", output.str());
    }
    if (whole && graph.num <= ORACLE_MOST) {
        const oracle::Result expected = oracle_report(graph, show);
        require(output.str() == expected.report, "report as the oracle's",
                output.str() + "--\n" + expected.report);
        const int named = lowest_on_negative_walk(solution);
        require(named == expected.negative_cycle, "negative cycle as the oracle's",
                std::to_string(named) + " against " + std::to_string(expected.negative_cycle));
    }
    require(said.empty() || said.find('\n') == said.size() - 1, "standard error is one line", said);
    const bool refusal = said.rfind(TOO_MANY_VERTICES, 0) == 0 || said.rfind(COUNT_OUT_OF_RANGE, 0) == 0;
    require(counted || (refusal && output.str().empty()), "refused count", said);
    check_report(output.str(), graph.num);
    return 0;
}
