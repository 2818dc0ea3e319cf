// Why golden lines differ from the report, told from the graph: the facts of
// each explanation, as values, for the messages' words.
// Reads: in.txt again (through the stream it is given), out.txt and
// golden.txt (from their start, at offsets, so that no position moves).
// Writes: nothing.
// Status: the explanation fuzzer (fuzz/explain_fuzz.cpp) checks every fact an
// explanation states against the Bellman-Ford oracle, and its L number against
// the comparison's; tests/explanations_test.cpp and the case folders pin the
// words of each kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// How many differences are explained, and how much of a golden line is taken
// apart to explain it: a longer one is longer than any line a report writes.
constexpr int EXPLAINED_MOST = 10;
constexpr std::size_t EXPLAINED_LINE_MOST = 1024;

enum class Explained {
    // Realigned by pair: what golden.txt lists, and where.
    lacks,                 // golden.txt lists these report pairs nowhere (pairs, more)
    ends_after,            // ... and ends before their place (at is its end)
    out_of_order_after,    // pair is listed after other, which the report lists after it
    out_of_order_before,   // pair is listed before other, which the report lists before it
    all_out_of_order,      // every pair of the report is there, in another order
    listed_again,          // pair is listed times times
    lists_no_route,        // pair (listed times times) has no route
    lists_negative_cycle,  // a route between pair's vertices can pass a cycle of negative cost
    lists_too_costly,      // pair's shortest route costs INF or more
    lists_self,            // a vertex with itself, which a report never lists
    lists_outside,         // a vertex (text) that the graph does not have
    past_end,              // lines past the report's end
    // A line of a pair's record, against the report's line for that pair.
    path_in_hide_mode,     // a path, where Hide-path writes none
    no_path_in_show_mode,  // no path, where Show-path writes one
    path_not_vertices,     // the path is not vertices joined by "->"
    vertex_outside,        // the path names a vertex (text) that the graph does not have
    number_form,           // a number (text) that a report writes otherwise (canonical)
    not_from_source,       // the path does not start at the pair's source
    no_edge,               // a hop of the path is no edge (from, to)
    vertex_repeats,        // a vertex comes twice on the path (vertex)
    not_to_target,         // the path does not end at the pair's target
    not_shortest,          // a route (route, cost) longer than the shortest (shortest, kept)
    not_tie_rule,          // a shortest route, not the one kept (vertex, kept_vertex, kept)
    cost_of_route,         // the Cost line (said) against the golden route's sum (route, cost)
    cost_shortest,         // the Cost line (said) against the shortest cost
    cost_too_large,        // the Cost line's number (text) is beyond 64 bits
    true_cost,             // under a Path line already explained: the shortest cost
    no_cost_line,          // a Path line with no Cost line after it
    cost_misplaced,        // a Cost line that follows no Path line (said text)
    cost_repeated,         // a second Cost line after a record's Cost line
    long_line,             // a line longer than any a report writes (length)
    empty_line,            // an empty line where the report has a line
    not_report_line,       // anything else (text)
};

// Where a line names the form of a number, which part of it.
enum class NumberPlace { cost, pair, path };

struct Pair {
    int source = 0;
    int target = 0;
};

// One explanation line: the L number it starts with, its kind and its facts.
// Vertices in pair, other, pairs, route, kept, from, to, vertex and
// kept_vertex are always vertices of the graph; a vertex the graph does not
// have is only ever golden.txt's text.
struct Explanation {
    Explained kind = Explained::not_report_line;
    std::int64_t at = 0;
    Pair pair;
    Pair other;               // out of order: the pair it is listed after, or before
    std::vector<Pair> pairs;  // lacks, ends_after: the pairs named, at most 3
    std::int64_t more = 0;    // ... and how many more
    std::int64_t times = 1;   // how many times golden.txt lists the pair
    std::string text;         // golden.txt's text, as written: the line, or the path
    std::string number;       // golden.txt's text of a number: a vertex, a cost
    std::string canonical;    // number_form: the number as a report writes it
    NumberPlace place = NumberPlace::cost;
    std::vector<int> route;  // the golden path, when it is a route of the graph's vertices
    std::vector<int> kept;   // the report's route for the pair
    int from = -1;           // no_edge: the hop
    int to = -1;
    int vertex = -1;        // vertex_repeats; not_tie_rule: where the routes part
    int kept_vertex = -1;   // not_tie_rule: the kept route's vertex before it
    std::int64_t cost = 0;  // the golden route's sum
    std::int64_t shortest = 0;
    std::int64_t said = 0;      // the golden Cost line's number
    bool zero_cycle = false;    // the graph has a cycle of cost 0 or less: fewest edges first
    bool fewest_edges = false;  // ... and the kept route has fewer edges than the golden one
    bool show = false;          // in.txt's mode is Show-path
    int num = 0;                // the graph's vertex count
    std::int64_t length = 0;    // long_line: the line's length in bytes
};

// Why nothing was explained, when something should have been.
enum class Unexplained {
    none,
    input_unreadable,   // in.txt could not be read again
    input_changed,      // in.txt read again gives another report than out.txt holds
    report_unreadable,  // out.txt could not be read back (error)
    golden_unreadable,  // golden.txt could not be read again (error)
    out_of_memory,
};

struct Explanations {
    std::vector<Explanation> lines;
    std::int64_t rest = 0;  // explanations beyond those kept
    Unexplained why = Unexplained::none;
    int error = 0;  // the system's error number behind why, 0 for none
};

// Explains the first EXPLAINED_MOST differences between golden.txt and the
// report, after a comparison that ended in a mismatch: the graph read again
// from graph_text (in.txt, rewound) and solved anew, out.txt from report_fd
// and golden.txt from golden_fd, read from their start; golden.txt must hold
// the golden_lines lines the comparison found in it, and out.txt the bytes
// whose digest the comparison took (report_digest: Compared::yours_digest).
// Never throws: a file that cannot be read or is not as it was, and memory
// that runs out, are said in why.
Explanations explain_differences(std::istream& graph_text, int report_fd, int golden_fd,
                                 std::int64_t golden_lines, std::uint64_t report_digest);
