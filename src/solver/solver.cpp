// The program's solve: the graph from std::cin, solved in the static matrices,
// the report to std::cout. State: static, zero at start, alive for the run.
// std::cin is untied from std::cout: every report line is flushed as it is
// written, so the flush of std::cout before each read would have nothing to do.
#include "solver.h"

#include <cstdint>
#include <iostream>

#include "digest.h"
#include "report.h"
#include "solve.h"

int num;
int cost[MAXNUM][MAXNUM];
int from[MAXNUM][MAXNUM];
std::int64_t exact[MAXNUM][MAXNUM];

namespace {
std::int64_t edges[MAXNUM][MAXNUM];
}  // namespace

Workspace static_workspace() { return Workspace{cost, from, exact, edges}; }

Graph graph_with_room()
{
    Graph graph;
    graph.weight.reserve(cell_of(MAXNUM, MAXNUM, 0));
    return graph;
}

Solved solve(Graph& graph)
{
    std::cin.tie(nullptr);
    Solved solved;
    solved.report_digest = digest_value(Digest{});
    if (!read_graph(std::cin, graph, solved.problem)) {
        return solved;
    }
    num = graph.num;
    const Solution solution = solve_graph(graph, static_workspace());
    const Written written = write_report(std::cout, graph.mode, solution, static_workspace());
    solved.report_digest = written.digest;
    solved.write_error = written.error;
    if (graph.mode != Mode::none) {
        solved.negative_cycle = solution.negative_cycle;
    }
    return solved;
}
