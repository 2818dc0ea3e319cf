// The solver's whole state: static, zero at start, alive for the run.
// read_graph fills cost and num, relax rewrites cost and from (and, for weights
// outside 1..INF, exact and negative_cycle), the report only reads.
#include "solver.h"

int num;
int cost[MAXNUM][MAXNUM];
int from[MAXNUM][MAXNUM];
bool exact_costs;
std::int64_t exact[MAXNUM][MAXNUM];
int negative_cycle = NO_VERTEX;
