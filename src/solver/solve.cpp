// One solve: read the graph, relax it, report. Runs once per program run.
// std::cin is untied from std::cout: every report line is flushed as it is
// written, so the flush of std::cout before each read would have nothing to do.
#include <iostream>
#include <string>

#include "solver.h"

std::string solve()
{
    std::cin.tie(nullptr);
    std::string fault;
    if (!read_graph(fault)) {
        return fault;
    }
    init_from();
    relax();
    write_report(fault);
    return fault;
}
