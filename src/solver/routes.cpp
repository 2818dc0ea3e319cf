// The facts of a solution, pair by pair: its fate, its cost, its kept route;
// and a workspace on the heap for a solve that shares nothing with the
// program's static one.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "graph.h"
#include "solve.h"

namespace {
// Which vertices each vertex reaches, by a search from each: num^3 steps at most.
std::vector<char> closure_of(const Graph& graph)
{
    const int n = graph.num;
    std::vector<char> reaches(cell_of(n, n, 0), 0);
    std::vector<int> stack;
    for (int source = 0; source < n; ++source) {
        // The source starts unmarked, so its own cell becomes 1 only if an edge leads back to it.
        // Marking on push bounds how often a vertex is stacked.
        stack.assign(1, source);
        while (!stack.empty()) {
            const int u = stack.back();
            stack.pop_back();
            for (int v = 0; v < n; ++v) {
                if (is_edge(graph, u, v) && reaches[cell_of(n, source, v)] == 0) {
                    reaches[cell_of(n, source, v)] = 1;
                    stack.push_back(v);
                }
            }
        }
    }
    return reaches;
}
}  // namespace

Workspace heap_workspace(HeapMatrices& matrices)
{
    // The workspace only borrows these arrays: matrices must outlive it, and a second call with
    // the same matrices frees what the first workspace points to.
    matrices.cost = std::make_unique<int[][MAXNUM]>(MAXNUM);
    matrices.from = std::make_unique<int[][MAXNUM]>(MAXNUM);
    matrices.exact = std::make_unique<std::int64_t[][MAXNUM]>(MAXNUM);
    matrices.edges = std::make_unique<std::int64_t[][MAXNUM]>(MAXNUM);
    return Workspace{matrices.cost.get(), matrices.from.get(), matrices.exact.get(), matrices.edges.get()};
}

Fate fate_of(const Graph& graph, const Solution& solution, const Workspace& work, Closure& closure,
             int source, int target)
{
    if (source == target) {
        return Fate::self;
    }
    if (reported(work, source, target)) {
        return Fate::reported;
    }
    if (solution.exact_costs) {
        // Tested first, because what remains has a route: it is left out either for a negative
        // walk or for costing INF or more.
        if (work.exact[source][target] == NO_ROUTE) {
            return Fate::no_route;
        }
        return joined_by_negative_walk(solution, work, source, target) ? Fate::negative_cycle
                                                                       : Fate::too_costly;
    }
    // The fast path leaves INF both for no route and for one too costly, so the graph itself is
    // searched, once per closure: later calls must pass the same graph.
    if (closure.reaches.empty()) {
        closure.reaches = closure_of(graph);
    }
    return closure.reaches[cell_of(graph.num, source, target)] != 0 ? Fate::too_costly : Fate::no_route;
}

std::int64_t cost_of(const Solution& solution, const Workspace& work, int source, int target)
{
    // After the exact path, cost is clamped to 32 bits: a route of -3000000000 stands there as
    // INT_MIN.
    return solution.exact_costs ? work.exact[source][target] : work.cost[source][target];
}

std::vector<int> route_of(const Workspace& work, int num, int source, int target)
{
    std::vector<int> route;
    // For 0->2->1 the walk gives 1, then 2; the source is added last, before the reversal.
    walk_back(work.from[source], num, source, target, [&route](int v) { route.push_back(v); });
    route.push_back(source);
    std::reverse(route.begin(), route.end());
    return route;
}
