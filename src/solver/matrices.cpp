// The solver's whole state: static, zero at start, alive for the run.
// read_graph fills cost and num, relax rewrites cost and from, the report only reads.
#include "solver.h"

int num;
int cost[MAXNUM][MAXNUM];
int from[MAXNUM][MAXNUM];
