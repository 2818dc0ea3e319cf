// Why golden lines differ from the report, told from the graph: the facts of
// each explanation, for the harness's words.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <cstddef>

// How many differing line blocks are explained, and how much of a golden line is kept to explain it.
constexpr int EXPLAINED_MOST = 10;
constexpr std::size_t EXPLAINED_LINE_MOST = 1024;

enum class Explained {
    lacks,                 // out of step: golden.txt lacks pairs the report has
    ends_after,            // out of step: golden.txt ends (after line at - 1), lacking pairs
    lists_no_route,        // out of step: golden.txt lists a pair with no route
    lists_negative_cycle,  // out of step: ... a pair that only a cycle of negative cost joins
    lists_too_costly,      // out of step: ... a pair whose shortest route costs INF or more
    appears_twice,         // out of step: a pair listed again
    past_end,              // out of step: golden.txt has lines past the report's end
    path_in_hide_mode,     // a path where Hide-path writes none
    no_path_in_show_mode,  // no path where Show-path writes one
    not_from_source,       // the path does not start at the pair's source
    no_edge,               // a hop of the path is no edge (from, to)
    vertex_repeats,        // a vertex comes twice on the path (vertex)
    not_to_target,         // the path does not end at the pair's target
    not_shortest,          // a real route (cost) longer than the shortest (shortest, rule path)
    not_tie_rule,          // a shortest route, not the rule's (vertex where they part, rule path)
    cost_of_route,         // the Cost line (said) against the golden route's sum (cost)
    cost_shortest,         // the Cost line (said) against the shortest cost
    true_cost,             // under an explained Path line: the shortest cost
    no_cost_line,          // a Path line with no Cost line after it
    not_report_line,       // a line that is not a line of a report (text)
};

struct Pair {
    int source = 0;
    int target = 0;
};

// One explanation line: the L number it starts with, its kind and its facts.
struct Explanation {
    Explained kind = Explained::not_report_line;
    std::int64_t at = 0;
    Pair pair;
    std::vector<Pair> pairs;  // out of step: the pairs named, at most 3
    std::int64_t more = 0;    // out of step: how many more pairs
    std::string path;         // the golden path as written
    std::string rule_path;    // the report's path for the pair
    int from = -1;            // a hop's start, or the vertex where two routes part
    int to = -1;              // a hop's end, or the rule's vertex there
    std::int64_t cost = 0;    // the golden route's sum
    std::int64_t shortest = 0;
    std::int64_t said = 0;      // the golden Cost line's number
    bool zero_cycle = false;    // the graph has a cycle of cost 0 or less: the rule counts edges first
    bool fewest_edges = false;  // ... and the rule's route has fewer edges than the golden one
    std::string mode;           // in.txt's mode word
    std::string text;           // the golden line, for not_report_line
};

struct Explanations {
    std::vector<Explanation> lines;
    std::int64_t rest = 0;  // differing lines beyond those explained
};

// Explains the first EXPLAINED_MOST differences that the realignment by pair
// leaves, after a comparison that ended in a mismatch: the graph read again
// from graph_text (in.txt, rewound, through the solver's reader), the report
// from report_fd and golden.txt from golden_fd, both read from their start
// without moving their positions. Nothing when the input does not read whole,
// or when a file cannot be read again.
Explanations explain_differences(std::istream& graph_text, int report_fd, int golden_fd);
