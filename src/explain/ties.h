// Tie checks: a shortest route that golden.txt gives and the report's kept
// one, which cost the same: where, going back from the target, they first
// part, and which vertex the kept one comes from there. Of equal routes the
// one whose hop into that vertex leaves the larger-numbered vertex is kept
// (tie_rule.h); where the graph has a cycle of cost 0 or less, of the
// shortest routes those with the fewest edges come first.
#pragma once

#include <vector>

#include "explain.h"

// Fills line's vertex, kept_vertex, zero_cycle and fewest_edges for the two
// routes; false when they do not part (they are the same route).
bool explain_tie(Explanation& line, const std::vector<int>& route, const std::vector<int>& kept,
                 bool zero_cycle);
