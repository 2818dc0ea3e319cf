// One solve: read the graph, relax it, report. Runs once per program run.
// std::cin is untied from std::cout: every report line is flushed as it is
// written, so the flush of std::cout before each read would have nothing to do.
#include <iostream>

#include "solver.h"

void solve()
{
    std::cin.tie(nullptr);
    if (!read_graph()) {
        return;
    }
    init_from();
    relax();
    write_report();
}
