// The facts an explanation states, checked against the Bellman-Ford oracle
// (shortest_routes.h) on the graph as read, and its L number against the
// comparison's differing lines: for the explanation fuzzer and the
// random-damage test. It states each rule again, on its own, from golden.txt's
// bytes and the oracle: no code of the explainer's is called.
// - a hop said to be no edge is none; a route's sum is its edges' weights; a
//   shortest cost and a kept route are the oracle's; a pair said to lack a
//   route, or a shortest one, has none; a pair said to be lacking is reported
//   and listed nowhere; a pair said to be listed N times is; every vertex
//   named as a fact lies in the graph, and one said not to be in it is not;
// - an L number is a line that differs, golden.txt's end, or the other line
//   of a Path line and the line after it, of which one differs.
// Each check returns "" when it holds, else what is broken.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "shortest_routes.h"

namespace facts {
constexpr std::size_t KEPT_MOST = 1024;
constexpr int DECIMAL = 10;

// A decimal with an optional sign, digits only; fits is false beyond 64 bits.
inline bool decimal(const std::string& text, long long& value, bool& fits)
{
    const std::size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (first == text.size() || !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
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
inline std::vector<std::string> golden_lines(const std::string& golden)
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
        line.resize(std::min(line.size(), KEPT_MOST));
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
inline bool listed(const std::string& line, int n, Pair& pair)
{
    const std::string open = "Path(";
    if (line.rfind(open, 0) != 0) {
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
    if (!decimal(line.substr(open.size(), comma - open.size()), source, source_fits) ||
        !decimal(line.substr(comma + 1, close - comma - 1), target, target_fits)) {
        return false;
    }
    const bool in = source_fits && target_fits && source >= 0 && source < n && target >= 0 && target < n;
    pair = Pair{static_cast<int>(source), static_cast<int>(target)};
    return in;
}

// The differing L numbers, from the console's L blocks.
inline std::vector<std::int64_t> differing_of(const std::string& console)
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
    const oracle::Facts* facts = nullptr;  // nullptr for a graph too large to check
    int n = 0;
    std::vector<std::string> golden;  // golden.txt's lines, as golden_lines takes them
    std::vector<Pair> report;         // the oracle's reported pairs, in order
};

inline bool in_graph(const Checked& checked, int v) { return v >= 0 && v < checked.n; }

inline std::int64_t times_listed(const Checked& checked, Pair pair)
{
    std::int64_t times = 0;
    for (const std::string& line : checked.golden) {
        Pair named;
        times += listed(line, checked.n, named) && named.source == pair.source && named.target == pair.target
                     ? 1
                     : 0;
    }
    return times;
}

// Whether golden line at comes after golden.txt's last listing of the
// report's last pair and the line after it (its Cost line): past the report's end.
inline bool past_the_report(const Checked& checked, std::int64_t at)
{
    if (checked.report.empty()) {
        return true;
    }
    const Pair last = checked.report.back();
    std::int64_t listed_at = -1;
    for (std::size_t line = 0; line < checked.golden.size(); ++line) {
        Pair named;
        if (listed(checked.golden[line], checked.n, named) && named.source == last.source &&
            named.target == last.target) {
            listed_at = static_cast<std::int64_t>(line);
        }
    }
    return listed_at >= 0 && at > listed_at + 1;
}

inline std::int64_t place_of(const Checked& checked, Pair pair)
{
    for (std::size_t at = 0; at < checked.report.size(); ++at) {
        if (checked.report[at].source == pair.source && checked.report[at].target == pair.target) {
            return static_cast<std::int64_t>(at);
        }
    }
    return -1;
}

inline std::string route_broken(const Checked& checked, const std::vector<int>& route, std::int64_t cost)
{
    std::int64_t sum = 0;
    for (std::size_t hop = 0; hop < route.size(); ++hop) {
        if (!(in_graph(checked, route[hop]))) {
            return "a route of the graph's vertices";
        }
        if (hop > 0) {
            if (!(oracle::is_edge(checked.facts->weight, route[hop - 1], route[hop]))) {
                return "a route of edges";
            }
            sum += checked.facts->weight[route[hop - 1]][route[hop]];
        }
    }
    return sum == cost ? "" : "a route's sum";
}

inline std::string joined(const std::vector<int>& route)
{
    std::string text;
    for (std::size_t at = 0; at < route.size(); ++at) {
        text += (at > 0 ? "->" : "") + std::to_string(route[at]);
    }
    return text;
}

inline bool reported_pair(const Checked& checked, Pair p)
{
    return in_graph(checked, p.source) && in_graph(checked, p.target) &&
           oracle::reported(*checked.facts, p.source, p.target);
}

// Lines of golden.txt that lack pairs, list them out of order or again.
inline std::string broken_order_fact(const Checked& checked, const Explanation& line)
{
    const Pair pair = line.pair;
    switch (line.kind) {
    case Explained::lacks:
    case Explained::ends_after:
        if (line.pairs.empty()) {
            return "pairs named";
        }
        for (const Pair named : line.pairs) {
            if (!(reported_pair(checked, named) && times_listed(checked, named) == 0)) {
                return "a lacking pair is reported and unlisted";
            }
        }
        return "";
    case Explained::out_of_order_after:
    case Explained::out_of_order_before: {
        if (!(reported_pair(checked, pair) && reported_pair(checked, line.other))) {
            return "pairs of the report";
        }
        const bool after = place_of(checked, pair) < place_of(checked, line.other);
        return after == (line.kind == Explained::out_of_order_after) ? "" : "the report's order";
    }
    default:  // all_out_of_order, listed_again
        if (!(line.kind == Explained::all_out_of_order || times_listed(checked, pair) == line.times)) {
            return "listed that many times";
        }
        return reported_pair(checked, pair) ? "" : "a pair of the report";
    }
}

// A pair of the graph that the report leaves out, listed: its fate.
inline std::string broken_fate_fact(const Checked& checked, const Explanation& line)
{
    const Pair pair = line.pair;
    if (!(in_graph(checked, pair.source) && in_graph(checked, pair.target) && pair.source != pair.target)) {
        return "a pair of the graph";
    }
    if (!(times_listed(checked, pair) == line.times)) {
        return "listed that many times";
    }
    const oracle::FromSource& at = checked.facts->by_cost[pair.source];
    const bool none = !at.reached[pair.target];
    const bool cycle = !none && at.unbounded[pair.target];
    const bool costly = !none && !cycle && at.dist[pair.target] >= oracle::NO_EDGE_INF;
    const bool fate = line.kind == Explained::lists_no_route         ? none
                      : line.kind == Explained::lists_negative_cycle ? cycle
                                                                     : costly;
    return fate ? "" : "the pair's fate";
}

// A listing that is not a pair of the report: a vertex with itself, or outside the graph.
inline std::string broken_outside_fact(const Checked& checked, const Explanation& line)
{
    if (line.kind == Explained::lists_self) {
        return line.pair.source == line.pair.target && in_graph(checked, line.pair.source)
                   ? ""
                   : "a vertex with itself";
    }
    long long value = 0;
    bool fits = false;
    return decimal(line.number, value, fits) && (!fits || value < 0 || value >= checked.n)
               ? ""
               : "a vertex the graph does not have";
}

// A hop that is no edge: the path's first.
inline std::string broken_hop_fact(const Checked& checked, const Explanation& line)
{
    const oracle::Facts& facts = *checked.facts;
    if (!(in_graph(checked, line.from) && in_graph(checked, line.to) &&
          !oracle::is_edge(facts.weight, line.from, line.to))) {
        return "a hop said to be no edge is none";
    }
    std::size_t hop = 1;
    while (hop < line.route.size() && oracle::is_edge(facts.weight, line.route[hop - 1], line.route[hop])) {
        ++hop;
    }
    if (hop >= line.route.size() || line.route[hop - 1] != line.from || line.route[hop] != line.to ||
        joined(line.route) != line.text) {
        return "the hop named is the path's first that is no edge";
    }
    return "";
}

// Another shortest route than the kept one: where they part, and why the kept one is kept.
inline std::string broken_tie_fact(const Checked& checked, const Explanation& line)
{
    if (std::string broken = route_broken(checked, line.route, line.cost); !broken.empty()) {
        return broken;
    }
    if (!(line.cost == line.shortest && line.route != line.kept)) {
        return "another shortest route";
    }
    if (!(line.zero_cycle == checked.facts->cycle_of_zero_or_less)) {
        return "a cycle of cost 0 or less";
    }
    if (line.fewest_edges) {
        return line.kept.size() < line.route.size() ? "" : "fewer edges";
    }
    const auto mine = std::find(line.route.begin(), line.route.end(), line.vertex);
    const auto theirs = std::find(line.kept.begin(), line.kept.end(), line.vertex);
    if (!(mine != line.route.begin() && mine != line.route.end() && theirs != line.kept.begin() &&
          theirs != line.kept.end())) {
        return "the vertex where they part is on both";
    }
    if (!(*(theirs - 1) == line.kept_vertex && *(mine - 1) < line.kept_vertex)) {
        return "the kept route comes from the larger vertex";
    }
    return std::equal(mine, line.route.end(), theirs, line.kept.end()) ? "" : "the same after it";
}

// A number of a line written otherwise than the report writes it.
inline std::string broken_number_fact(const Checked& checked, const Explanation& line)
{
    long long value = 0;
    bool fits = false;
    if (!(decimal(line.number, value, fits) && fits && std::to_string(value) == line.canonical &&
          line.canonical != line.number)) {
        return "a number written otherwise";
    }
    // A Cost line's number written otherwise is named so only when its value is the report's.
    if (line.place == NumberPlace::cost) {
        return value == line.shortest ? "" : "a wrong cost named as a number written otherwise";
    }
    return in_graph(checked, static_cast<int>(value)) ? "" : "a vertex";
}

// Whether text is a decimal writing of value, in any form.
inline bool written_as(const std::string& text, long long value)
{
    long long read = 0;
    bool fits = false;
    return decimal(text, read, fits) && fits && read == value;
}

// A Cost line said to be wrong: the value it says is not the cost, and its number, as quoted, says that
// value.
inline std::string broken_cost_fact(const Checked& checked, const Explanation& line)
{
    if (line.kind == Explained::cost_of_route) {
        if (std::string broken = route_broken(checked, line.route, line.cost); !broken.empty()) {
            return broken;
        }
        if (line.cost != line.shortest) {
            return "a cost said wrongly";
        }
    }
    return line.said != line.shortest && written_as(line.number, line.said) ? "" : "a cost said wrongly";
}

// A line of a pair the report has, against that pair's record.
inline std::string broken_record_fact(const Checked& checked, const Explanation& line)
{
    const oracle::Facts& facts = *checked.facts;
    const Pair pair = line.pair;
    if (!(reported_pair(checked, pair))) {
        return "a pair of the report";
    }
    if (!(line.shortest == facts.kept[pair.source].dist[pair.target])) {
        return "the shortest cost";
    }
    if (!line.kept.empty() && joined(line.kept) != oracle::kept_path(facts, pair.source, pair.target)) {
        return "the kept route";
    }
    switch (line.kind) {
    case Explained::no_edge:
        return broken_hop_fact(checked, line);
    case Explained::not_from_source:
        return line.route.empty() || line.route.front() == pair.source || joined(line.route) != line.text
                   ? "a path that does not start at the source"
                   : "";
    case Explained::not_to_target:
        return line.route.empty() || line.route.back() == pair.target || joined(line.route) != line.text
                   ? "a path that does not end at the target"
                   : "";
    case Explained::vertex_repeats:
        return in_graph(checked, line.vertex) &&
                       std::count(line.route.begin(), line.route.end(), line.vertex) >= 2
                   ? ""
                   : "a vertex that repeats";
    case Explained::not_shortest:
        if (std::string broken = route_broken(checked, line.route, line.cost); !broken.empty()) {
            return broken;
        }
        return line.cost > line.shortest ? "" : "longer than the shortest";
    case Explained::not_tie_rule:
        return broken_tie_fact(checked, line);
    case Explained::cost_of_route:
    case Explained::cost_shortest:
        return broken_cost_fact(checked, line);
    case Explained::number_form:
        return broken_number_fact(checked, line);
    default:
        return "";
    }
}

// The facts of one explanation against the oracle.
inline std::string broken_fact(const Checked& checked, const Explanation& line)
{
    switch (line.kind) {
    case Explained::lacks:
    case Explained::ends_after:
    case Explained::out_of_order_after:
    case Explained::out_of_order_before:
    case Explained::all_out_of_order:
    case Explained::listed_again:
        return broken_order_fact(checked, line);
    case Explained::lists_no_route:
    case Explained::lists_negative_cycle:
    case Explained::lists_too_costly:
        return broken_fate_fact(checked, line);
    case Explained::lists_self:
    case Explained::lists_outside:
    case Explained::vertex_outside:
        return broken_outside_fact(checked, line);
    case Explained::past_end:
        return past_the_report(checked, line.at) ? "" : "a line past the report's end";
    case Explained::cost_misplaced:
    case Explained::cost_repeated:
    case Explained::empty_line:
    case Explained::not_report_line:
        return "";
    case Explained::long_line:
        return line.length > static_cast<std::int64_t>(KEPT_MOST) && line.num == checked.n ? ""
                                                                                           : "a long line";
    case Explained::no_cost_line:
        return reported_pair(checked, line.pair) ? "" : "a pair of the report";
    default:
        // Every other kind is about a line of a pair the report has.
        return broken_record_fact(checked, line);
    }
}

// The L number's place: a differing line, golden.txt's end, or the other line
// of a Path line and the line after it.
inline std::string broken_place(const Checked& checked, const std::vector<std::int64_t>& differing,
                                std::int64_t at)
{
    auto differs = [&](std::int64_t line) {
        return std::binary_search(differing.begin(), differing.end(), line);
    };
    auto path_line = [&](std::int64_t line) {
        return line >= 0 && line < static_cast<std::int64_t>(checked.golden.size()) &&
               checked.golden[static_cast<std::size_t>(line)].rfind("Path(", 0) == 0;
    };
    const bool end = at == static_cast<std::int64_t>(checked.golden.size());
    const bool partner = (path_line(at) && differs(at + 1)) || (path_line(at - 1) && differs(at - 1));
    return differs(at) || end || partner ? "" : "an L number where no line differs";
}

// The oracle's facts for the graph, and the golden lines, ready for the checks.
inline Checked checked_of(const oracle::Facts& facts, const std::string& golden)
{
    Checked checked;
    checked.facts = &facts;
    checked.n = static_cast<int>(facts.weight.size());
    checked.golden = golden_lines(golden);
    for (int s = 0; s < checked.n; ++s) {
        for (int t = 0; t < checked.n; ++t) {
            if (oracle::reported(facts, s, t)) {
                checked.report.push_back(Pair{s, t});
            }
        }
    }
    return checked;
}
}  // namespace facts
