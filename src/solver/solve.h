// The solver's one entry: a Graph solved in a workspace the caller gives, and
// the facts of the solution as a value. The program solves in its static
// matrices (solver.h); the explanations solve the graph read again in a
// workspace on the heap of their own; the fuzzers and the benchmarks call it
// as they are. Nothing is shared between two solves but what the caller gives.
// Rules: see relax.cpp (shortest routes, the tie rule, negative weights) and
// the functions below (the fate of a pair, the kept route, a negative cycle).
// Time: MAXNUM^3 steps of the relaxation; twice that where a cycle costs 0 or
// less; a negative cycle is found by one Bellman-Ford, n rounds of n^2 steps.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "graph.h"

// An exact cost of no route: above every sum of routes.
constexpr std::int64_t NO_ROUTE = std::numeric_limits<std::int64_t>::max();

// The matrices a solve works in, each MAXNUM x MAXNUM, of which the num x num
// block is used: cost and from, and for weights outside 1..INF exact (64-bit
// sums) and edges (the edges of each route). The rows are read and written
// through these pointers only, so that no two of them overlap.
struct Workspace {
    int (*cost)[MAXNUM] = nullptr;
    int (*from)[MAXNUM] = nullptr;
    std::int64_t (*exact)[MAXNUM] = nullptr;
    std::int64_t (*edges)[MAXNUM] = nullptr;
};

// The matrices of a workspace on the heap, for a solve that must share none
// with the program's.
struct HeapMatrices {
    std::unique_ptr<int[][MAXNUM]> cost;
    std::unique_ptr<int[][MAXNUM]> from;
    std::unique_ptr<std::int64_t[][MAXNUM]> exact;
    std::unique_ptr<std::int64_t[][MAXNUM]> edges;
};
Workspace heap_workspace(HeapMatrices& matrices);

// A simple cycle of negative cost: its vertices from its lowest, which is
// repeated at the end (1->2->1), and the exact sum of its edges.
struct NegativeCycle {
    std::vector<int> vertices;
    std::int64_t cost = 0;
};

// What a solve found, beyond the matrices.
struct Solution {
    int num = 0;
    bool exact_costs = false;            // the costs are in exact: a weight lay outside 1..INF
    bool cycle_of_zero_or_less = false;  // of equal routes, those with the fewest edges count first
    NegativeCycle negative_cycle;        // none: no vertices
    // With exact costs: the vertices that lie on a closed walk of negative cost.
    std::vector<char> on_negative_walk;
};

// Loads the graph into the workspace and relaxes it.
Solution solve_graph(const Graph& graph, const Workspace& work);

// With exact costs: whether a walk from source to target can pass a vertex on
// a closed walk of negative cost (then the pair has no shortest route).
bool joined_by_negative_walk(const Solution& solution, const Workspace& work, int source, int target);

// Whether the report has a line for source -> target: a pair of distinct
// vertices whose shortest route costs less than INF (every pair left out has
// cost INF or more when a solve ends).
inline bool reported(const Workspace& work, int source, int target)
{
    return source != target && work.cost[source][target] < INF;
}

// What becomes of a pair in the report.
enum class Fate {
    reported,        // it has a line
    self,            // a vertex with itself: never reported
    no_route,        // no route joins them
    negative_cycle,  // a route between them can pass a cycle of negative cost
    too_costly,      // the shortest route costs INF or more
};
// Which vertices each vertex reaches by edges: computed the first time a fate
// needs it, and kept by the caller for the next.
struct Closure {
    std::vector<char> reaches;  // num x num, empty until computed
};
// The fate of source -> target, both within the graph. The fast path stores a
// route of exactly INF as it stores no route, so the two are told apart by
// whether the graph joins them, which only the closure says.
Fate fate_of(const Graph& graph, const Solution& solution, const Workspace& work, Closure& closure,
             int source, int target);

// The cost of a reported pair.
std::int64_t cost_of(const Solution& solution, const Workspace& work, int source, int target);

// The walk back from target along the predecessors of source's row, calling
// visit(v) for each vertex after the source, from the target backwards: each
// time to the largest-numbered vertex that precedes it on a shortest route (of
// those with the fewest edges, where a cycle costs 0 or less). The chain of a
// reported pair is a simple route, so it reaches the source within num - 1
// steps; the walk still stops at -1 or after num steps, so that no matrix can
// make it run on.
template <typename Visit>
void walk_back(const int* back, int num, int source, int target, Visit visit)
{
    int cur = target;
    for (int steps = 0; steps < num && back[cur] != source && back[cur] >= 0; ++steps) {
        visit(cur);
        cur = back[cur];
    }
    visit(cur);
}

// The kept route of a reported pair, from the source to the target.
std::vector<int> route_of(const Workspace& work, int num, int source, int target);
