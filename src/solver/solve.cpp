// One solve: read the graph, relax it, report. Runs once per program run.
#include "solver.h"

void solve()
{
    if (!read_graph()) {
        return;
    }
    init_from();
    relax();
    write_report();
}
