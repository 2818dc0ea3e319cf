// The report as the explanations see it: out.txt's pairs in order, taken
// apart by the report's own reader (solver/report_line.h), with the graph read
// again and solved anew behind it, for what out.txt cannot say (edges, the
// fate of a pair it leaves out, whether a cycle costs 0 or less).
// Reads: out.txt, from its start, through the line reader.
// Rule: the fresh solve must give out.txt's report line for line; when it
// does not, in.txt has changed since the report was written, and nothing is
// explained.
// Memory: one entry a pair of the graph, and the solve's workspace.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "explain.h"
#include "solver/graph.h"
#include "solver/solve.h"

struct ReportView {
    const Graph* graph = nullptr;
    Solution solution;
    Workspace work;
    std::vector<Pair> pairs;  // the report's pairs, in its order
    std::vector<int> record;  // for each pair of vertices (cell_of), its place in pairs, -1 for none
    Closure closure;          // for the fate of pairs the report leaves out
};

// Whether s and t are vertices of the graph.
bool in_graph(const ReportView& view, std::int64_t vertex);

// The place of (s, t) in the report, -1 when it has no line (s and t in the graph).
int record_of(const ReportView& view, int source, int target);

// The report's line at a line number (Path and Cost lines alternate), as the
// writer writes it; "" past the report's end.
std::string report_line_at(const ReportView& view, std::int64_t at);

// The kept route and cost of the report's record.
std::vector<int> kept_route(const ReportView& view, int record);
std::int64_t kept_cost(const ReportView& view, int record);

// What became of out.txt, read against the fresh solve.
// read: out.txt is the fresh solve's report; differs: it is not, though it
// holds the bytes the comparison read (so in.txt gives another report now);
// changed: its bytes are not those the comparison read (another program
// changed it since); unreadable: a read failed.
enum class ReportRead { read, unreadable, differs, changed };

// Reads out.txt (report_fd) whole into view.pairs and view.record, checking
// every line against the fresh solve's, and its digest against the
// comparison's (compared_digest); error gets the system's error number.
ReportRead read_report(ReportView& view, int report_fd, std::uint64_t compared_digest, int& error);
