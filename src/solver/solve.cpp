// One solve: read the graph, relax it, report. Runs once per program run.
// std::cin is untied from std::cout: every report line is flushed as it is
// written, so the flush of std::cout before each read would have nothing to do.
#include <iostream>
#include <string>

#include "solver.h"

Solved solve()
{
    std::cin.tie(nullptr);
    Solved solved;
    Graph graph;
    if (!read_graph(std::cin, graph, solved.problem)) {
        return solved;
    }
    load_graph(graph);
    init_from();
    relax();
    if (write_report(solved.problem)) {
        solved.negative_cycle = negative_cycle;
    }
    return solved;
}
