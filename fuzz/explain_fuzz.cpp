// Fuzzes everything after the solve: an in.txt and a golden.txt in, the report
// written, compared with golden.txt and its differences explained, all in memory.
// Input: two bytes giving the length of in.txt (little-endian, cut to what is
// there), then in.txt, then one byte that says how golden.txt is made: even,
// the rest of the input is golden.txt as it is; odd, golden.txt is the report
// edited by the rest, read as a script of small edits (swap, drop, repeat or
// insert lines or records, change a byte), so that most inputs are near
// misses of the report, as real golden files are.
// Properties:
// - nothing throws, crashes or trips a sanitizer;
// - at most EXPLAINED_MOST explanations, a count of the rest only beside them,
//   none after a match, and every file read (they are all in memory);
// - each explanation's L number is a golden line the comparison found to
//   differ, golden.txt's end, or the other line of a Path line and the line
//   after it of which one differs;
// - the facts each states hold by the Bellman-Ford oracle
//   (reference/shortest_routes.h) on the graph as read, for graphs of up to
//   ORACLE_MOST vertices: hops said to be no edge are none, a route's sum is its
//   edges' weights, a shortest cost and a kept route are the oracle's, a pair
//   said to lack a route or a shortest one has none, a pair said to be lacking
//   is reported and listed nowhere, a pair said to be listed N times is, and
//   every vertex named as a fact lies in the graph, while a vertex said not
//   to be in it is not;
// - the words are one line for each explanation (tests/messages_test.cpp
//   renders every sentence with sample facts).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "fuzz_support.h"
#include "harness/compare.h"
#include "messages/messages.h"
#include "shortest_routes.h"
#include "solver/graph.h"
#include "solver/report.h"
#include "solver/solve.h"

namespace {
const FileNames FILES{"in.txt", "out.txt", "golden.txt"};
constexpr std::size_t HEADER = 2;
constexpr int ORACLE_MOST = 40;
constexpr std::size_t KEPT_MOST = 1024;
constexpr int DECIMAL = 10;
constexpr int EDITS = 6;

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

// The report edited by script: each edit is an operation byte and the two bytes it takes.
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
        switch (op % EDITS) {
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

// A decimal with an optional sign, digits only; fits is false beyond 64 bits.
bool decimal(const std::string& text, long long& value, bool& fits)
{
    const std::size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (first == text.size() ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    errno = 0;
    value = std::strtoll(text.c_str(), nullptr, DECIMAL);
    fits = errno == 0;
    return true;
}

// The golden lines as the explanations should take them: one CR off the end,
// the blanks and tabs at the end off, on the first line a UTF-8 mark off, and
// at most KEPT_MOST bytes kept. The file's own split and trim, not the program's.
std::vector<std::string> golden_lines(const std::string& golden)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < golden.size()) {
        const std::size_t feed = golden.find('\n', start);
        std::string line = golden.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        start = feed == std::string::npos ? golden.size() : feed + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const bool whole = line.size() <= KEPT_MOST;
        line = line.substr(0, KEPT_MOST);
        if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line = line.substr(3);
        }
        while (whole && !line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The pair a Path line names, when both of its numbers are vertices of n.
bool listed(const std::string& line, int n, Pair& pair)
{
    if (line.rfind("Path(", 0) != 0) {
        return false;
    }
    const std::size_t comma = line.find(',');
    const std::size_t close = line.find("):");
    if (comma == std::string::npos || close == std::string::npos || comma > close) {
        return false;
    }
    long long source = 0;
    long long target = 0;
    bool source_fits = false;
    bool target_fits = false;
    if (!decimal(line.substr(5, comma - 5), source, source_fits) ||
        !decimal(line.substr(comma + 1, close - comma - 1), target, target_fits)) {
        return false;
    }
    const bool in = source_fits && target_fits && source >= 0 && source < n && target >= 0 && target < n;
    pair = Pair{static_cast<int>(source), static_cast<int>(target)};
    return in;
}

// The differing L numbers, from the console's L blocks.
std::vector<std::int64_t> differing_of(const std::string& console)
{
    std::vector<std::int64_t> numbers;
    std::istringstream lines(console);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() >= 3 && line[0] == 'L' && line.back() == ':' && line[1] >= '0' && line[1] <= '9') {
            numbers.push_back(std::stoll(line.substr(1, line.size() - 2)));
        }
    }
    return numbers;
}

struct Checked {
    const oracle::Facts* facts = nullptr;
    int n = 0;
    std::vector<std::string> golden;
    std::vector<Pair> report;  // the oracle's reported pairs, in order
    std::string words;
};

bool in_graph(const Checked& checked, int v) { return v >= 0 && v < checked.n; }

std::int64_t times_listed(const Checked& checked, Pair pair)
{
    std::int64_t times = 0;
    for (const std::string& line : checked.golden) {
        Pair named;
        times += listed(line, checked.n, named) && named.source == pair.source && named.target == pair.target ? 1 : 0;
    }
    return times;
}

std::int64_t place_of(const Checked& checked, Pair pair)
{
    for (std::size_t at = 0; at < checked.report.size(); ++at) {
        if (checked.report[at].source == pair.source && checked.report[at].target == pair.target) {
            return static_cast<std::int64_t>(at);
        }
    }
    return -1;
}

void check_route(const Checked& checked, const std::vector<int>& route, std::int64_t cost)
{
    std::int64_t sum = 0;
    for (std::size_t hop = 0; hop < route.size(); ++hop) {
        require(in_graph(checked, route[hop]), "a route of the graph's vertices", checked.words);
        if (hop > 0) {
            require(oracle::is_edge(checked.facts->weight, route[hop - 1], route[hop]), "a route of edges",
                    checked.words);
            sum += checked.facts->weight[route[hop - 1]][route[hop]];
        }
    }
    require(sum == cost, "a route's sum", checked.words);
}

std::string joined(const std::vector<int>& route)
{
    std::string text;
    for (std::size_t at = 0; at < route.size(); ++at) {
        text += (at > 0 ? "->" : "") + std::to_string(route[at]);
    }
    return text;
}

// The facts of one explanation against the oracle.
void check_facts(const Checked& checked, const Explanation& line)
{
    const oracle::Facts& facts = *checked.facts;
    const std::string& words = checked.words;
    const Pair pair = line.pair;
    auto reported = [&](Pair p) {
        return in_graph(checked, p.source) && in_graph(checked, p.target) && oracle::reported(facts, p.source, p.target);
    };
    auto shortest = [&](Pair p) { return facts.kept[p.source].dist[p.target]; };
    switch (line.kind) {
    case Explained::lacks:
    case Explained::ends_after:
        require(!line.pairs.empty(), "pairs named", words);
        for (const Pair named : line.pairs) {
            require(reported(named) && times_listed(checked, named) == 0, "a lacking pair is reported and unlisted",
                    words);
        }
        return;
    case Explained::out_of_order_after:
    case Explained::out_of_order_before: {
        require(reported(pair) && reported(line.other), "pairs of the report", words);
        const bool after = place_of(checked, pair) < place_of(checked, line.other);
        require(after == (line.kind == Explained::out_of_order_after), "the report's order", words);
        return;
    }
    case Explained::all_out_of_order:
    case Explained::listed_again:
        require(line.kind == Explained::all_out_of_order || times_listed(checked, pair) == line.times,
                "listed that many times", words);
        require(reported(pair), "a pair of the report", words);
        return;
    case Explained::lists_no_route:
    case Explained::lists_negative_cycle:
    case Explained::lists_too_costly: {
        require(in_graph(checked, pair.source) && in_graph(checked, pair.target) && pair.source != pair.target,
                "a pair of the graph", words);
        require(times_listed(checked, pair) == line.times, "listed that many times", words);
        const oracle::FromSource& at = facts.by_cost[pair.source];
        const bool none = !at.reached[pair.target];
        const bool cycle = !none && at.unbounded[pair.target];
        const bool costly = !none && !cycle && at.dist[pair.target] >= oracle::NO_EDGE_INF;
        require(line.kind == Explained::lists_no_route ? none
                : line.kind == Explained::lists_negative_cycle ? cycle
                                                                 : costly,
                "the pair's fate", words);
        return;
    }
    case Explained::lists_self:
        require(pair.source == pair.target && in_graph(checked, pair.source), "a vertex with itself", words);
        return;
    case Explained::lists_outside:
    case Explained::vertex_outside: {
        long long value = 0;
        bool fits = false;
        require(decimal(line.number, value, fits) && (!fits || value < 0 || value >= checked.n),
                "a vertex the graph does not have", words);
        return;
    }
    case Explained::past_end:
    case Explained::cost_misplaced:
    case Explained::cost_repeated:
    case Explained::empty_line:
    case Explained::not_report_line:
        return;
    case Explained::long_line:
        require(line.length > static_cast<std::int64_t>(KEPT_MOST) && line.num == checked.n, "a long line", words);
        return;
    case Explained::no_cost_line:
        require(reported(pair), "a pair of the report", words);
        return;
    default:
        break;
    }
    // Every other kind is about a line of a pair the report has.
    require(reported(pair), "a pair of the report", words);
    require(line.shortest == shortest(pair), "the shortest cost", words);
    if (!line.kept.empty()) {
        require(joined(line.kept) == oracle::kept_path(facts, pair.source, pair.target), "the kept route", words);
    }
    switch (line.kind) {
    case Explained::no_edge:
        require(in_graph(checked, line.from) && in_graph(checked, line.to) &&
                    !oracle::is_edge(facts.weight, line.from, line.to),
                "a hop said to be no edge is none", words);
        break;
    case Explained::vertex_repeats:
        require(in_graph(checked, line.vertex) && std::count(line.route.begin(), line.route.end(), line.vertex) >= 2,
                "a vertex that repeats", words);
        break;
    case Explained::not_shortest:
        check_route(checked, line.route, line.cost);
        require(line.cost > line.shortest, "longer than the shortest", words);
        break;
    case Explained::not_tie_rule: {
        check_route(checked, line.route, line.cost);
        require(line.cost == line.shortest && line.route != line.kept, "another shortest route", words);
        require(line.zero_cycle == facts.cycle_of_zero_or_less, "a cycle of cost 0 or less", words);
        if (line.fewest_edges) {
            require(line.kept.size() < line.route.size(), "fewer edges", words);
            break;
        }
        const auto mine = std::find(line.route.begin(), line.route.end(), line.vertex);
        const auto theirs = std::find(line.kept.begin(), line.kept.end(), line.vertex);
        require(mine != line.route.begin() && mine != line.route.end() && theirs != line.kept.begin() &&
                    theirs != line.kept.end(),
                "the vertex where they part is on both", words);
        require(*(theirs - 1) == line.kept_vertex && *(mine - 1) < line.kept_vertex,
                "the kept route comes from the larger vertex", words);
        require(std::equal(mine, line.route.end(), theirs, line.kept.end()), "the same after it", words);
        break;
    }
    case Explained::cost_of_route:
        check_route(checked, line.route, line.cost);
        require(line.cost == line.shortest && line.said != line.cost, "a cost said wrongly", words);
        break;
    case Explained::cost_shortest:
        require(line.said != line.shortest, "a cost said wrongly", words);
        break;
    case Explained::number_form: {
        long long value = 0;
        bool fits = false;
        require(decimal(line.number, value, fits) && fits && std::to_string(value) == line.canonical &&
                    line.canonical != line.number,
                "a number written otherwise", words);
        require(line.place == NumberPlace::cost || in_graph(checked, static_cast<int>(value)), "a vertex", words);
        break;
    }
    default:
        break;
    }
}

// The L number's place: a differing line, golden.txt's end, or the other line
// of a Path line and the line after it.
void check_place(const Checked& checked, const std::vector<std::int64_t>& differing, std::int64_t at)
{
    auto differs = [&](std::int64_t line) { return std::binary_search(differing.begin(), differing.end(), line); };
    auto path_line = [&](std::int64_t line) {
        return line >= 0 && line < static_cast<std::int64_t>(checked.golden.size()) &&
               checked.golden[static_cast<std::size_t>(line)].rfind("Path(", 0) == 0;
    };
    const bool end = at == static_cast<std::int64_t>(checked.golden.size());
    const bool partner = (path_line(at) && differs(at + 1)) || (path_line(at - 1) && differs(at - 1));
    require(differs(at) || end || partner, "an L number where a line differs", checked.words);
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
    if (!whole || compared.end != CompareEnd::mismatched) {
        close(report_fd);
        close(golden_fd);
        return 0;
    }
    std::istringstream graph_text(in_text);
    const Explanations explanations = explain_differences(graph_text, report_fd, golden_fd);
    close(report_fd);
    close(golden_fd);

    std::ostringstream words;
    say_explanations(words, explanations, FILES);
    require(explanations.why == Unexplained::none, "every file read", words.str());
    require(explanations.lines.size() <= static_cast<std::size_t>(EXPLAINED_MOST), "at most 10 explanations");
    require(explanations.rest == 0 || explanations.lines.size() == static_cast<std::size_t>(EXPLAINED_MOST),
            "a rest only beside a full list");
    const std::string said = words.str();
    const auto said_lines = static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n'));
    require(said_lines == explanations.lines.size() + (explanations.rest > 0 ? 1 : 0), "one line each", said);
    Checked checked;
    checked.n = graph.num;
    checked.golden = golden_lines(golden);
    checked.words = "in.txt:\n" + in_text + "\ngolden.txt:\n" + golden + "\nsaid:\n" + words.str();
    const std::vector<std::int64_t> differing = differing_of(console.str());
    for (const Explanation& line : explanations.lines) {
        check_place(checked, differing, line.at);
    }
    if (graph.num <= ORACLE_MOST) {
        const oracle::Facts facts = oracle::facts_of(weights_of(graph));
        checked.facts = &facts;
        for (int s = 0; s < graph.num; ++s) {
            for (int t = 0; t < graph.num; ++t) {
                if (oracle::reported(facts, s, t)) {
                    checked.report.push_back(Pair{s, t});
                }
            }
        }
        for (const Explanation& line : explanations.lines) {
            check_facts(checked, line);
        }
    }
    return 0;
}
