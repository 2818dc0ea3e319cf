// Explains, after a mismatch, why golden lines differ from the report, using
// the graph. Reads in.txt again through the solver's reader (the stream the
// caller rewound), the report (out.txt, the program's own, from its checked
// descriptor) and golden.txt (its held descriptor), both from their start with
// reads at offsets, so no position moves; of a golden line it keeps at most
// EXPLAINED_LINE_MOST bytes. It writes nothing: it returns the facts, and the
// messages file has the words. It shares no state with the solver.
// The rules, in order, for each golden record (a Path line and the Cost line
// after it):
// - Out of step: the golden records are realigned with the report's by pair.
//   Pairs the report has and golden.txt skips, pairs golden.txt lists that
//   the report does not have (no route, only a negative cycle joins them, or
//   their shortest route costs INF or more), pairs listed again, and lines past
//   the report's end each make one note per run of the same kind, naming at
//   most 3 pairs. A line that matches once realigned is not explained.
// - A line that still differs gets one explanation: the mode (a path in
//   Hide-path mode, none in Show-path mode), then whether the golden path is a
//   route (its first fault: the start, a hop that is no edge, a vertex that
//   repeats, the end), then whether it is the shortest, then whether it is the
//   tie rule's (where, going back from the target, the two routes first part);
//   a Cost line against the golden route's sum, or the shortest cost; anything
//   else is not a line of a report. A line with a hint of the summary's
//   (trailing blanks, a byte-order mark, NUL bytes, a CR) gets none.
// The work is linear in the files and in each explained path, but for a
// Bellman-Ford from the source of each listed pair the report lacks.
#include "explain.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <limits>
#include <string>
#include <vector>

#include "harness/line_reader.h"
#include "platform/platform.h"
#include "solver/graph.h"
#include "solver/solve.h"

namespace {
constexpr std::size_t READ_BLOCK = 1 << 16;
constexpr std::size_t NAMED_MOST = 3;
constexpr int MOST_DIGITS = 9;        // a vertex number, well within an int
constexpr int MOST_COST_DIGITS = 18;  // a cost, well within 64 bits
constexpr int DECIMAL = 10;
const char HIDE_PATH[] = "Hide-path";
const char SHOW_PATH[] = "Show-path";
const char PATH_OPEN[] = "Path(";
const char PATH_CLOSE[] = "):";
const char COST_OPEN[] = "Cost:";
const char ARROW[] = "->";
const char UTF8_MARK[] = "\xEF\xBB\xBF";

// A file read line by line from its start, at offsets, keeping at most
// EXPLAINED_LINE_MOST bytes of a line.
struct LineReader {
    int fd = -1;
    std::int64_t offset = 0;
    std::string block;
    std::size_t at = 0;
    bool ended = false;
    bool failed = false;
    std::int64_t length = 0;  // of the line last delivered, all of it
};

// The next line into line (cut, with cut set, when longer); false at the end.
// In text mode a CR before the line feed is not part of the line.
bool next_line(LineReader& reader, std::string& line, bool& cut)
{
    line.clear();
    cut = false;
    reader.length = 0;
    bool any = false;
    for (;;) {
        if (reader.at == reader.block.size()) {
            if (reader.ended) {
                return any;
            }
            reader.block.resize(READ_BLOCK);
            const long got = read_descriptor_at(reader.fd, reader.block.data(), READ_BLOCK, reader.offset).value;
            reader.failed = got < 0;
            reader.ended = got <= 0;
            reader.block.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            reader.offset += got > 0 ? got : 0;
            reader.at = 0;
            continue;
        }
        any = true;
        const char* const start = reader.block.data() + reader.at;
        const std::size_t left = reader.block.size() - reader.at;
        const char* const end = std::find(start, start + left, '\n');
        const bool fed = end != start + left;
        const auto length = static_cast<std::size_t>(end - start);
        const std::size_t room = EXPLAINED_LINE_MOST - std::min(EXPLAINED_LINE_MOST, line.size());
        line.append(start, std::min(length, room));
        cut = cut || length > room;
        reader.length += static_cast<std::int64_t>(length);
        reader.at += length + (fed ? 1 : 0);
        if (fed) {
            if (text_rules().cr_before_feed_dropped && !cut && !line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
    }
}

// Unsigned decimal digits at text[at...], at most most of them; false if none.
bool number_at(const std::string& text, std::size_t& at, int most, std::int64_t& value)
{
    value = 0;
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' &&
           at - start < static_cast<std::size_t>(most)) {
        value = value * DECIMAL + (text[at] - '0');
        ++at;
    }
    return at > start && (at == text.size() || text[at] < '0' || text[at] > '9');
}

// Whether word stands at text[at...]; false when at is past the text's end.
bool starts_with(const std::string& text, std::size_t at, const char* word)
{
    return at <= text.size() && text.compare(at, std::strlen(word), word) == 0;
}

// "Path(i,k):" and the path after it.
bool path_line(const std::string& line, Pair& pair, std::string& path)
{
    std::size_t at = std::strlen(PATH_OPEN);
    std::int64_t source = 0;
    std::int64_t target = 0;
    if (!starts_with(line, 0, PATH_OPEN) || !number_at(line, at, MOST_DIGITS, source) || at >= line.size() ||
        line[at++] != ',' || !number_at(line, at, MOST_DIGITS, target) ||
        !starts_with(line, at, PATH_CLOSE)) {
        return false;
    }
    pair = {static_cast<int>(source), static_cast<int>(target)};
    path = line.substr(at + std::strlen(PATH_CLOSE));
    return true;
}

// "Cost:N", N a decimal with an optional minus sign.
bool cost_line(const std::string& line, std::int64_t& cost)
{
    std::size_t at = std::strlen(COST_OPEN);
    const bool negative = starts_with(line, at, "-");
    at += negative ? 1 : 0;
    if (!starts_with(line, 0, COST_OPEN) || !number_at(line, at, MOST_COST_DIGITS, cost) ||
        at != line.size()) {
        return false;
    }
    cost = negative ? -cost : cost;
    return true;
}

// Vertices joined by "->"; false for anything else.
bool vertices_of(const std::string& path, std::vector<int>& vertices)
{
    vertices.clear();
    for (std::size_t at = 0;;) {
        std::int64_t vertex = 0;
        if (!number_at(path, at, MOST_DIGITS, vertex)) {
            return false;
        }
        vertices.push_back(static_cast<int>(vertex));
        if (at == path.size()) {
            return true;
        }
        if (!starts_with(path, at, ARROW)) {
            return false;
        }
        at += std::strlen(ARROW);
    }
}

// A line a hint of the summary's covers: the hint says more than an explanation could.
bool hinted(const std::string& line, std::int64_t at)
{
    const bool blank_end = !line.empty() && (line.back() == ' ' || line.back() == '\t');
    return blank_end || (at == 0 && line.rfind(UTF8_MARK, 0) == 0) || line.find('\0') != std::string::npos ||
           line.find('\r') != std::string::npos;
}

struct Record {
    Pair pair;
    std::string path;
    std::string path_text;  // the whole Path line
    std::string cost_text;  // the whole Cost line
    std::int64_t cost = 0;
};

// The weight of u -> v when it is an edge.
bool edge(const Graph& graph, int u, int v, std::int64_t& weight)
{
    if (u < 0 || v < 0 || u >= graph.num || v >= graph.num || u == v) {
        return false;
    }
    weight = graph.weight[cell_of(graph.num, u, v)];
    return weight != 0 && weight != INF;
}

// Whether a closed walk of cost 0 or less exists, which only a weight below 1
// makes: Floyd-Warshall over exact sums, where the diagonal collects the
// cheapest closed walk through each vertex.
bool has_zero_cycle(const Graph& graph)
{
    const int n = graph.num;
    const auto cell = [n](int u, int v) { return cell_of(n, u, v); };
    std::vector<std::int64_t> walk(cell_of(n, n, 0), NO_ROUTE);
    bool below_one = false;
    for (int u = 0; u < n; ++u) {
        for (int v = 0; v < n; ++v) {
            std::int64_t weight = 0;
            if (edge(graph, u, v, weight)) {
                walk[cell(u, v)] = weight;
                below_one = below_one || weight < 1;
            }
        }
    }
    if (!below_one) {
        return false;
    }
    // Sums are clamped well above the 64-bit floor: a negative cycle only has to be seen.
    constexpr std::int64_t FLOOR = -(std::int64_t{1} << 62);
    for (int m = 0; m < n; ++m) {
        for (int u = 0; u < n; ++u) {
            if (walk[cell(u, m)] == NO_ROUTE) {
                continue;
            }
            for (int v = 0; v < n; ++v) {
                if (walk[cell(m, v)] != NO_ROUTE) {
                    const std::int64_t via = std::max(walk[cell(u, m)] + walk[cell(m, v)], FLOOR);
                    walk[cell(u, v)] = std::min(walk[cell(u, v)], via);
                }
            }
        }
    }
    for (int u = 0; u < n; ++u) {
        if (walk[cell(u, u)] <= 0) {
            return true;
        }
    }
    return false;
}

// Bellman-Ford from source: n rounds settle every shortest route, and a
// round more that still improves a vertex finds one that a negative cycle
// reaches; what such a vertex reaches is marked too. distance is NO_ROUTE
// where there is no route.
void routes_from(const Graph& graph, int source, std::vector<std::int64_t>& distance,
                 std::vector<char>& cycled)
{
    const int n = graph.num;
    distance.assign(static_cast<std::size_t>(n), NO_ROUTE);
    cycled.assign(static_cast<std::size_t>(n), 0);
    distance[static_cast<std::size_t>(source)] = 0;
    for (int round = 0; round <= n; ++round) {
        for (int u = 0; u < n; ++u) {
            const std::int64_t reached = distance[static_cast<std::size_t>(u)];
            for (int v = 0; v < n && reached != NO_ROUTE; ++v) {
                std::int64_t weight = 0;
                std::int64_t& to = distance[static_cast<std::size_t>(v)];
                if (edge(graph, u, v, weight) && reached + weight < to) {
                    to = reached + weight;
                    cycled[static_cast<std::size_t>(v)] =
                        static_cast<char>(round == n || cycled[static_cast<std::size_t>(v)] != 0);
                }
            }
        }
    }
    for (int pass = 0; pass < n; ++pass) {
        for (int u = 0; u < n; ++u) {
            for (int v = 0; v < n && cycled[static_cast<std::size_t>(u)] != 0; ++v) {
                std::int64_t weight = 0;
                if (edge(graph, u, v, weight)) {
                    cycled[static_cast<std::size_t>(v)] = 1;
                }
            }
        }
    }
}

// The state of one explaining pass.
struct Explainer {
    const Graph* graph = nullptr;
    std::string mode;
    std::vector<Record> report;
    std::vector<int> index;  // pair -> report record, -1 for none
    std::vector<char> seen;
    // The report's line numbers whose golden line has a hint: the hint covers
    // the pair there, which gets no note.
    std::vector<char> hinted_at;
    // Per source, once asked: the distances, and what a negative cycle reaches.
    std::vector<std::vector<std::int64_t>> distances;
    std::vector<std::vector<char>> cycled;
    int zero_cycle = -1;     // whether a cycle costs 0 or less: -1 until asked
    std::size_t next = 0;    // the report record golden.txt should list next
    bool note_open = false;  // the last line is a note that a run may still add to
    int explained = 0;
    Explanations result;
};

// Why a pair has no line in the report, from one Bellman-Ford per source at most.
Explained fate_of(Explainer& explainer, Pair pair)
{
    const Graph& graph = *explainer.graph;
    if (pair.source >= graph.num || pair.target >= graph.num || pair.source == pair.target) {
        return Explained::lists_no_route;
    }
    const auto source = static_cast<std::size_t>(pair.source);
    explainer.distances.resize(static_cast<std::size_t>(graph.num));
    explainer.cycled.resize(static_cast<std::size_t>(graph.num));
    if (explainer.distances[source].empty()) {
        routes_from(graph, pair.source, explainer.distances[source], explainer.cycled[source]);
    }
    const auto target = static_cast<std::size_t>(pair.target);
    if (explainer.distances[source][target] == NO_ROUTE) {
        return Explained::lists_no_route;
    }
    return explainer.cycled[source][target] != 0 ? Explained::lists_negative_cycle
                                                 : Explained::lists_too_costly;
}

int index_of(const Explainer& explainer, Pair pair)
{
    const int n = explainer.graph->num;
    if (pair.source >= n || pair.target >= n) {
        return -1;
    }
    return explainer.index[cell_of(n, pair.source, pair.target)];
}

// Whether a hint covers the report's record (its two lines).
bool record_hinted(const Explainer& explainer, std::size_t record)
{
    const std::vector<char>& hinted_at = explainer.hinted_at;
    return hinted_at[2 * record] != 0 || hinted_at[2 * record + 1] != 0;
}

// Adds a pair to the open note of its kind, or starts a note.
void note(Explainer& explainer, Explained kind, std::int64_t at, Pair pair)
{
    std::vector<Explanation>& lines = explainer.result.lines;
    if (!explainer.note_open || lines.empty() || lines.back().kind != kind) {
        if (explainer.explained >= EXPLAINED_MOST) {
            ++explainer.result.rest;
            return;
        }
        ++explainer.explained;
        Explanation line;
        line.kind = kind;
        line.at = at;
        lines.push_back(line);
        explainer.note_open = true;
    }
    Explanation& open = lines.back();
    if (open.pairs.size() < NAMED_MOST) {
        open.pairs.push_back(pair);
    } else {
        ++open.more;
    }
}

void explain(Explainer& explainer, Explanation line)
{
    if (explainer.explained >= EXPLAINED_MOST) {
        ++explainer.result.rest;
        return;
    }
    ++explainer.explained;
    explainer.result.lines.push_back(std::move(line));
}

// The golden path against the graph and the report's record; route_cost
// gets the sum of the hops that are edges.
Explanation path_explained(Explainer& explainer, std::int64_t at, const Record& rule,
                           const std::string& golden_line, const std::string& path, std::int64_t& route_cost)
{
    Explanation line;
    line.at = at;
    line.pair = rule.pair;
    line.path = path;
    line.rule_path = rule.path;
    line.shortest = rule.cost;
    line.mode = explainer.mode;
    if (explainer.mode == HIDE_PATH || path.empty()) {
        line.kind =
            explainer.mode == HIDE_PATH ? Explained::path_in_hide_mode : Explained::no_path_in_show_mode;
        return line;
    }
    std::vector<int> vertices;
    if (!vertices_of(path, vertices)) {
        line.kind = Explained::not_report_line;
        line.text = golden_line;
        return line;
    }
    line.kind = Explained::not_from_source;
    if (vertices.front() != rule.pair.source) {
        return line;
    }
    std::vector<char> visited(static_cast<std::size_t>(explainer.graph->num), 0);
    route_cost = 0;
    for (std::size_t hop = 0; hop < vertices.size(); ++hop) {
        const int vertex = vertices[hop];
        std::int64_t weight = 0;
        if (hop > 0 && !edge(*explainer.graph, vertices[hop - 1], vertex, weight)) {
            line.kind = Explained::no_edge;
            line.from = vertices[hop - 1];
            line.to = vertex;
            return line;
        }
        route_cost += weight;
        if (visited[static_cast<std::size_t>(vertex)] != 0) {
            line.kind = Explained::vertex_repeats;
            line.from = vertex;
            return line;
        }
        visited[static_cast<std::size_t>(vertex)] = 1;
    }
    if (vertices.back() != rule.pair.target) {
        line.kind = Explained::not_to_target;
        return line;
    }
    line.cost = route_cost;
    if (route_cost != rule.cost) {
        line.kind = Explained::not_shortest;
        return line;
    }
    // Going back from the target, where the two routes first part.
    std::vector<int> rules;
    vertices_of(rule.path, rules);
    std::size_t mine = vertices.size() - 1;
    std::size_t theirs = rules.size() - 1;
    while (mine > 0 && theirs > 0 && vertices[mine - 1] == rules[theirs - 1]) {
        --mine;
        --theirs;
    }
    line.kind = Explained::not_tie_rule;
    line.from = vertices[mine];
    line.to = theirs > 0 ? rules[theirs - 1] : -1;
    if (explainer.zero_cycle < 0) {
        explainer.zero_cycle = has_zero_cycle(*explainer.graph) ? 1 : 0;
    }
    line.zero_cycle = explainer.zero_cycle == 1;
    line.fewest_edges = line.zero_cycle && rules.size() < vertices.size();
    return line;
}

// A golden record whose pair the report has at the place golden.txt lists it.
void explain_record(Explainer& explainer, const Record& rule, std::int64_t at, const std::string& path_text,
                    const std::string& path, bool has_cost, const std::string& cost_text)
{
    const bool path_differs = path_text != rule.path_text;
    if (path_differs && !hinted(path_text, at)) {
        std::int64_t route_cost = 0;
        const Explanation line = path_explained(explainer, at, rule, path_text, path, route_cost);
        if (line.kind != Explained::not_shortest || route_cost > rule.cost) {
            explain(explainer, line);
        }
    }
    if (!has_cost) {
        Explanation line;
        line.kind = Explained::no_cost_line;
        line.at = at + 1;
        line.pair = rule.pair;
        explain(explainer, line);
        return;
    }
    if (cost_text == rule.cost_text || hinted(cost_text, at + 1)) {
        return;
    }
    Explanation line;
    line.at = at + 1;
    line.pair = rule.pair;
    line.shortest = rule.cost;
    line.path = rule.path;
    if (!cost_line(cost_text, line.said)) {
        line.kind = Explained::not_report_line;
        line.text = cost_text;
    } else if (path_differs) {
        line.kind = Explained::true_cost;
    } else {
        line.kind = explainer.mode == SHOW_PATH ? Explained::cost_of_route : Explained::cost_shortest;
        line.cost = rule.cost;
    }
    explain(explainer, line);
}

// A golden Path line of a pair, with the line after it when that is its Cost line.
void take_record(Explainer& explainer, std::int64_t at, Pair pair, const std::string& path_text,
                 const std::string& path, bool has_cost, const std::string& cost_text)
{
    const int found = index_of(explainer, pair);
    const int n = explainer.graph->num;
    if (found < 0) {
        note(explainer, fate_of(explainer, pair), at, pair);
        return;
    }
    std::vector<char>& seen = explainer.seen;
    if (seen[cell_of(n, pair.source, pair.target)] != 0 || static_cast<std::size_t>(found) < explainer.next) {
        note(explainer, Explained::appears_twice, at, pair);
        return;
    }
    for (std::size_t skipped = explainer.next; skipped < static_cast<std::size_t>(found); ++skipped) {
        if (!record_hinted(explainer, skipped)) {
            note(explainer, Explained::lacks, at, explainer.report[skipped].pair);
        }
    }
    explainer.next = static_cast<std::size_t>(found) + 1;
    seen[cell_of(n, pair.source, pair.target)] = 1;
    explainer.note_open = false;
    if (hinted(path_text, at)) {
        return;
    }
    explain_record(explainer, explainer.report[static_cast<std::size_t>(found)], at, path_text, path,
                   has_cost, cost_text);
}

bool read_report(Explainer& explainer, int report_fd)
{
    LineReader reader;
    reader.fd = report_fd;
    std::string path_text;
    std::string cost_text;
    bool cut = false;
    const int n = explainer.graph->num;
    explainer.index.assign(cell_of(n, n, 0), -1);
    explainer.seen.assign(cell_of(n, n, 0), 0);
    while (next_line(reader, path_text, cut)) {
        Record record;
        if (cut || !path_line(path_text, record.pair, record.path) || !next_line(reader, cost_text, cut) ||
            !cost_line(cost_text, record.cost) || index_of(explainer, record.pair) != -1) {
            return false;
        }
        record.path_text = path_text;
        record.cost_text = cost_text;
        explainer.index[cell_of(n, record.pair.source, record.pair.target)] =
            static_cast<int>(explainer.report.size());
        explainer.report.push_back(std::move(record));
    }
    explainer.hinted_at.assign(2 * explainer.report.size(), 0);
    return !reader.failed;
}

// The report's line at a line number, "" past its end.
std::string report_line_at(const Explainer& explainer, std::int64_t at)
{
    const auto record = static_cast<std::size_t>(at / 2);
    if (record >= explainer.report.size()) {
        return "";
    }
    return at % 2 == 0 ? explainer.report[record].path_text : explainer.report[record].cost_text;
}

// Marks a golden line that has a hint, where the report has a line.
void mark_hinted(Explainer& explainer, const std::string& line, std::int64_t at)
{
    if (hinted(line, at) && static_cast<std::size_t>(at) < explainer.hinted_at.size()) {
        explainer.hinted_at[static_cast<std::size_t>(at)] = 1;
    }
}

// A golden line as the comparison takes it: one CR off its end.
void take_golden_line(std::string& line, bool cut)
{
    if (!cut && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
}

// golden.txt as lines, with one line of look-ahead, for a Path line's Cost line.
struct GoldenLines {
    LineReader reader;
    std::string line;
    bool cut = false;
    bool held_whole = false;  // the line is short enough for the summary's hints to have looked at it
    std::string after;
    bool after_cut = false;
    bool after_held_whole = false;
    bool have_after = false;
};

// The next golden line into golden.line; false at the end.
bool next_golden(GoldenLines& golden)
{
    if (golden.have_after) {
        golden.line.swap(golden.after);
        golden.cut = golden.after_cut;
        golden.held_whole = golden.after_held_whole;
        golden.have_after = false;
        return true;
    }
    if (!next_line(golden.reader, golden.line, golden.cut)) {
        return false;
    }
    // The summary's hints look only at lines it holds whole.
    golden.held_whole = golden.reader.length < static_cast<std::int64_t>(LINE_MOST);
    return true;
}

bool peek_golden(GoldenLines& golden)
{
    golden.have_after = next_line(golden.reader, golden.after, golden.after_cut);
    golden.after_held_whole = golden.reader.length < static_cast<std::int64_t>(LINE_MOST);
    return golden.have_after;
}

// A golden Path line at at: its record, with the next line when that is its
// Cost line (then taken, and true).
bool take_path_line(Explainer& explainer, GoldenLines& golden, std::int64_t at, Pair pair,
                    const std::string& path)
{
    std::string& after = golden.after;
    if (peek_golden(golden)) {
        if (golden.after_held_whole) {
            mark_hinted(explainer, after, at + 1);
        }
        take_golden_line(after, golden.after_cut);
    }
    std::int64_t said = 0;
    // A hinted line after a Path line is taken for its Cost line: the hint covers it.
    const bool has_cost = golden.have_after && !golden.after_cut &&
                          (cost_line(after, said) || (golden.after_held_whole && hinted(after, at + 1)));
    take_record(explainer, at, pair, golden.line, path, has_cost, has_cost ? after : std::string());
    golden.have_after = golden.have_after && !has_cost;
    return has_cost;
}

// A golden line that is not a Path line.
void take_other_line(Explainer& explainer, const GoldenLines& golden, std::int64_t at)
{
    const std::string& line = golden.line;
    const bool covered = golden.held_whole && hinted(line, at);
    if (explainer.next >= explainer.report.size()) {
        // Past the report's end, an empty line matches the report's kept empty last line.
        if (!line.empty() && !covered) {
            note(explainer, Explained::past_end, at, Pair{});
        }
        return;
    }
    if (!covered && line != report_line_at(explainer, at)) {
        Explanation stray;
        stray.kind = Explained::not_report_line;
        stray.at = at;
        stray.text = line;
        explain(explainer, stray);
    }
    // A line in place of the Cost line of the record due here takes that
    // record's place, so that the records after it stay in step.
    const std::size_t due = explainer.next;
    if (at % 2 == 1 && static_cast<std::size_t>(at / 2) == due) {
        const Pair taken = explainer.report[due].pair;
        explainer.seen[cell_of(explainer.graph->num, taken.source, taken.target)] = 1;
        explainer.next = due + 1;
        explainer.note_open = false;
    }
}

// The report's pairs that golden.txt never came to, after its last line (at).
void take_end(Explainer& explainer, std::int64_t at)
{
    for (std::size_t left = explainer.next; left < explainer.report.size(); ++left) {
        const Pair pair = explainer.report[left].pair;
        if (explainer.seen[cell_of(explainer.graph->num, pair.source, pair.target)] == 0 &&
            !record_hinted(explainer, left)) {
            note(explainer, Explained::ends_after, at, pair);
        }
    }
}
}  // namespace

Explanations explain_differences(std::istream& graph_text, int report_fd, int golden_fd)
{
    Graph graph;
    InputProblem problem;
    if (!read_graph(graph_text, graph, problem) || problem.kind != InputFault::none) {
        return {};
    }
    Explainer explainer;
    explainer.graph = &graph;
    explainer.mode = std::string(graph.mode == Mode::show_path ? SHOW_PATH : HIDE_PATH);
    if (graph.mode == Mode::none || !read_report(explainer, report_fd)) {
        return {};
    }
    GoldenLines golden;
    golden.reader.fd = golden_fd;
    std::int64_t at = 0;
    for (; next_golden(golden); ++at) {
        if (golden.held_whole) {
            mark_hinted(explainer, golden.line, at);
        }
        take_golden_line(golden.line, golden.cut);
        // A byte-order mark, which a hint covers, is passed over to find the pair.
        const std::size_t start =
            at == 0 && golden.line.rfind(UTF8_MARK, 0) == 0 ? std::strlen(UTF8_MARK) : 0;
        Pair pair;
        std::string path;
        if (golden.cut || !path_line(golden.line.substr(start), pair, path)) {
            take_other_line(explainer, golden, at);
        } else if (take_path_line(explainer, golden, at, pair, path)) {
            ++at;
        }
    }
    if (golden.reader.failed) {
        return {};
    }
    take_end(explainer, at);
    return explainer.result;
}
