// The tie rule, stated once for both relaxations: of two routes to the same
// target that are equally short (and, where edges count, have as many edges),
// the one whose last hop leaves the larger-numbered vertex is kept.
// kept is the predecessor of the target on the route kept so far, offered the
// one on the route offered; true when the offered route wins the tie.
// Status: the solver fuzzer holds both relaxations to the Bellman-Ford oracle
// (reference/shortest_routes.h), which states the rule again on its own, and
// the fast one to the plain triple loop (reference/plain.h).
#pragma once

inline bool tie_won(int kept, int offered) { return kept < offered; }
