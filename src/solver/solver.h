// The shortest-path solver as the program runs it: a filter from std::cin to
// std::cout. Reads a vertex count, a weight matrix and a report-mode word;
// writes the distance (and, on request, the path) of every connected ordered
// pair. Knows nothing of files: whoever runs it decides what the streams are.
// It solves in the static matrices below, through the one entry of solve.h.
#pragma once

#include <cstdint>

#include "graph.h"
#include "solve.h"

extern int num;                   // vertex count, 0..MAXNUM once read
extern int cost[MAXNUM][MAXNUM];  // edge weights, then shortest distances; INF or more: no path
extern int from[MAXNUM][MAXNUM];  // predecessor of the column on the row's best route, -1 for none
// The exact distances, which the report prints when a weight lay outside
// 1..INF, since they may lie outside the 32-bit range.
extern std::int64_t exact[MAXNUM][MAXNUM];

// What a solve has to tell: the fault, when the input did not read whole, and
// the negative cycle, when a report was written that leaves out the pairs it joins.
struct Solved {
    InputProblem problem;
    NegativeCycle negative_cycle;     // none: no vertices
    std::uint64_t report_digest = 0;  // of the report's bytes as written (digest.h)
    int write_error = 0;              // the system's error number of a failed report write, 0 for none
};

// The static matrices as a workspace.
Workspace static_workspace();

// A graph with room for the most vertices, made before out.txt is opened, so
// that a run without the memory for it stops before it creates or truncates
// anything: reading into it then allocates nothing.
Graph graph_with_room();

// One solve of the graph on std::cin into graph, its report to std::cout. Runs once per program run.
Solved solve(Graph& graph);
