// Floyd-Warshall over a workspace's cost and from, in place, for the num x num
// block, and the solver's entry around it (solve.h).
// from[r][c] starts as r for an edge and -1 for none; after the pass with
// intermediate m it is the largest-numbered vertex that precedes c on a shortest
// r -> c route whose inner vertices are all at most m (the tie rule, tie_rule.h).
// Two paths, both ending with every pair whose shortest route costs INF or more
// (or has none) at cost >= INF, which the report leaves out:
// - The fast one, when every edge weight lies in 1..INF (INF is no edge): every
//   sum stays within 2 * INF and fits 32 bits, and a sum with a missing half
//   exceeds INF, so it can never shorten or tie with a real route below INF.
//   The inner loop has no branch, so that the compiler can vectorise it; on an
//   x86-64 with AVX2 it runs as a copy compiled for AVX2, chosen when the
//   program runs, so the binary still runs on any x86-64.
// - The exact one, for any other weight (negative, or above INF): 64-bit sums
//   into exact, where a sum is taken only when both halves are routes. A first
//   run finds the cheapest closed walk through each vertex on the diagonal.
//   When none costs 0 or less, that run's tie rule is the answer. Otherwise the
//   tie rule alone can loop (a cycle of cost 0 offers a route through it as
//   cheap as one without), so the relaxation runs again on (cost, edges) pairs,
//   compared in that order: of the shortest routes, those with the fewest edges,
//   and of those the tie rule's. A vertex whose closed walk costs less than 0
//   lies on a closed walk of negative cost: every pair whose source reaches
//   such a vertex, and which reaches the target, has no shortest route and is
//   left out. A simple cycle of negative cost is then named by one Bellman-Ford.
//   Values that only such a cycle makes are clamped at LOWEST, so no sum overflows.
// Time: num^3 steps, twice that where a cycle costs 0 or less.
// The plain twin of the fast path is plain_relax in reference/plain.h; the
// solver fuzzer holds them equal, matrix for matrix, and checks every report,
// either path's, against the Bellman-Ford oracle in reference/shortest_routes.h.
// ctest replays the fuzzer over the cases' inputs (solver_fuzz_replay), and
// the random-graph test checks whole runs against the oracle.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "graph.h"
#include "solve.h"
#include "tie_rule.h"

namespace {
// The rows of cost and from, which never overlap each other.
using CostRows = int (*__restrict)[MAXNUM];
using FromRows = int (*__restrict)[MAXNUM];

bool weights_in_range(const Graph& graph)
{
    const int n = graph.num;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            const int weight = graph.weight[cell_of(n, i, k)];
            if (i != k && weight != 0 && (weight < 1 || weight > INF)) {
                return false;
            }
        }
    }
    return true;
}

// cost from the weights, INF for no edge and everywhere outside the block (the
// diagonal keeps its value), and from as r for an edge, -1 for none.
void load(const Graph& graph, CostRows cost, FromRows from)
{
    const int num = graph.num;
    for (int i = 0; i < MAXNUM; ++i) {
        int* const row = cost[i];
        if (i >= num) {
            std::fill(row, row + MAXNUM, INF);
            continue;
        }
        const int* const weights = graph.weight.data() + cell_of(num, i, 0);
        // Branch-free, so that it vectorises; the diagonal keeps its value after.
        for (int k = 0; k < num; ++k) {
            row[k] = weights[k] == 0 ? INF : weights[k];
        }
        row[i] = weights[i];
        std::fill(row + num, row + MAXNUM, INF);
    }
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            from[i][k] = cost[i][k] != INF ? i : NO_VERTEX;
        }
    }
}

// Inlined into each caller, so that the AVX2 copy is compiled for AVX2 throughout.
[[gnu::always_inline]] inline void relax_fast(int num, CostRows cost, FromRows from)
{
    for (int m = 0; m < num; ++m) {
        // The loop below also sums column m, which is put back after it, and
        // that sum takes the diagonal, which holds whatever the input gave it:
        // 0 for the pass, so that the sum cannot overflow.
        const int diagonal = cost[m][m];
        cost[m][m] = 0;
        const int* const cost_m = cost[m];
        const int* const from_m = from[m];
        for (int r = 0; r < num; ++r) {
            if (r == m) {
                continue;
            }
            int* const cost_r = cost[r];
            int* const from_r = from[r];
            const int to_m = cost_r[m];
            // Columns r and m are no pairs to shorten through m: the loop runs
            // over them too and they are put back after it.
            const int cost_rr = cost_r[r];
            const int from_rr = from_r[r];
            const int from_rm = from_r[m];
            for (int c = 0; c < num; ++c) {
                const int old_cost = cost_r[c];
                const int old_from = from_r[c];
                const int via = to_m + cost_m[c];
                const bool shorter = old_cost > via;
                // Bitwise, so that the loop keeps no branch.
                // NOLINTNEXTLINE(readability-implicit-bool-conversion)
                const bool tie = (old_cost == via) & tie_won(old_from, from_m[c]);
                // NOLINTNEXTLINE(readability-implicit-bool-conversion)
                from_r[c] = (shorter | tie) ? from_m[c] : old_from;
                cost_r[c] = shorter ? via : old_cost;
            }
            cost_r[r] = cost_rr;
            from_r[r] = from_rr;
            cost_r[m] = to_m;
            from_r[m] = from_rm;
        }
        cost[m][m] = diagonal;
    }
}
#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2")]] void relax_avx2(int num, CostRows cost, FromRows from)
{
    relax_fast(num, cost, from);
}
bool has_avx2() { return __builtin_cpu_supports("avx2"); }
#else
void relax_avx2(int num, CostRows cost, FromRows from) { relax_fast(num, cost, from); }
bool has_avx2() { return false; }
#endif

// Far below any route without a cycle (101 edges of -2^31 make about -2^38),
// and two of them still add up within 64 bits; likewise for the edges.
constexpr std::int64_t LOWEST = -(std::int64_t{1} << 62);
constexpr std::int64_t MOST_EDGES = std::int64_t{1} << 61;

// The exact path's state: the workspace's exact, edges and from.
struct Exact {
    int num;
    std::int64_t (*exact)[MAXNUM];
    std::int64_t (*edges)[MAXNUM];
    int (*from)[MAXNUM];
};

// exact and edges from the weights in cost, and from as load leaves it;
// the diagonal starts with no route, so that it finds closed walks.
void load_exact(const Exact& work, const int (*cost)[MAXNUM])
{
    for (int i = 0; i < work.num; ++i) {
        for (int k = 0; k < work.num; ++k) {
            const bool edge = i != k && cost[i][k] != INF;
            work.exact[i][k] = edge ? cost[i][k] : NO_ROUTE;
            work.edges[i][k] = 1;
            if (i != k) {
                work.from[i][k] = edge ? i : NO_VERTEX;
            }
        }
    }
}

// The route r -> m -> c against the best r -> c so far: shorter, or as short
// (with as few edges, when they count) and winning the tie, it wins.
// No route yet is NO_ROUTE, above every sum. The diagonal (r == c) only
// collects the cheapest closed walk: it keeps its predecessor.
void relax_through(const Exact& work, int r, int m, int c, bool count_edges)
{
    std::int64_t(*const exact)[MAXNUM] = work.exact;
    std::int64_t(*const edges)[MAXNUM] = work.edges;
    int(*const from)[MAXNUM] = work.from;
    const std::int64_t via = std::max(exact[r][m] + exact[m][c], LOWEST);
    const std::int64_t via_edges = count_edges ? std::min(edges[r][m] + edges[m][c], MOST_EDGES) : 0;
    const std::int64_t old_edges = count_edges ? edges[r][c] : 0;
    const bool as_short = via == exact[r][c] && via_edges == old_edges;
    if (via < exact[r][c] || (via == exact[r][c] && via_edges < old_edges)) {
        exact[r][c] = via;
        edges[r][c] = via_edges;
        from[r][c] = r == c ? from[r][c] : from[m][c];
    } else if (as_short && r != c && tie_won(from[r][c], from[m][c])) {
        from[r][c] = from[m][c];
    }
}

// The triple loop on exact, a sum taken only when both halves are routes. A
// pass never changes row m or column m (the diagonal is no intermediate), and
// reads the diagonal nowhere else.
void relax_exact(const Exact& work, bool count_edges)
{
    for (int m = 0; m < work.num; ++m) {
        for (int r = 0; r < work.num; ++r) {
            if (r == m || work.exact[r][m] == NO_ROUTE) {
                continue;
            }
            for (int c = 0; c < work.num; ++c) {
                if (c != m && work.exact[m][c] != NO_ROUTE) {
                    relax_through(work, r, m, c, count_edges);
                }
            }
        }
    }
}

bool reaches(const Exact& work, int source, int target)
{
    return source == target || work.exact[source][target] != NO_ROUTE;
}

bool joined(const Exact& work, const std::vector<char>& on_negative_walk, int r, int c)
{
    for (int v = 0; v < work.num; ++v) {
        if (on_negative_walk[static_cast<std::size_t>(v)] != 0 && reaches(work, r, v) &&
            reaches(work, v, c)) {
            return true;
        }
    }
    return false;
}

// Leaves in cost what the report reads: INF for a pair left out, otherwise the
// exact cost, clamped to 32 bits (the report prints exact).
void settle_exact(const Exact& work, int (*cost)[MAXNUM], const std::vector<char>& on_negative_walk)
{
    for (int r = 0; r < work.num; ++r) {
        for (int c = 0; c < work.num; ++c) {
            if (r == c) {
                continue;
            }
            const bool left_out = work.exact[r][c] >= INF || joined(work, on_negative_walk, r, c);
            cost[r][c] = left_out ? INF : static_cast<int>(std::max<std::int64_t>(work.exact[r][c], INT_MIN));
        }
    }
}

// A simple cycle of negative cost, by Bellman-Ford from a source joined to
// every vertex at cost 0: n rounds settle every route of a graph without such
// a cycle, so a vertex still improved in the n-th lies on one or behind one;
// n steps back along the predecessors lead onto the cycle, which is then read
// off the predecessors (a cycle of them has a negative sum). Sums stay within
// n^2 edges of 32 bits.
NegativeCycle negative_cycle_of(const Graph& graph)
{
    const int n = graph.num;
    std::vector<std::int64_t> distance(static_cast<std::size_t>(n), 0);
    std::vector<int> before(static_cast<std::size_t>(n), NO_VERTEX);
    int improved = NO_VERTEX;
    for (int round = 0; round < n; ++round) {
        improved = NO_VERTEX;
        for (int u = 0; u < n; ++u) {
            for (int v = 0; v < n; ++v) {
                const std::int64_t via =
                    distance[static_cast<std::size_t>(u)] + graph.weight[cell_of(n, u, v)];
                if (is_edge(graph, u, v) && via < distance[static_cast<std::size_t>(v)]) {
                    distance[static_cast<std::size_t>(v)] = via;
                    before[static_cast<std::size_t>(v)] = u;
                    improved = v;
                }
            }
        }
    }
    NegativeCycle cycle;
    int on = improved;
    for (int step = 0; step < n && on != NO_VERTEX; ++step) {
        on = before[static_cast<std::size_t>(on)];
    }
    if (on == NO_VERTEX) {
        return cycle;
    }
    // Backwards along the predecessors, then turned to start at the lowest vertex.
    std::vector<int> backwards{on};
    for (int v = before[static_cast<std::size_t>(on)]; v != on && v != NO_VERTEX;
         v = before[static_cast<std::size_t>(v)]) {
        backwards.push_back(v);
    }
    std::reverse(backwards.begin(), backwards.end());
    std::rotate(backwards.begin(), std::min_element(backwards.begin(), backwards.end()), backwards.end());
    backwards.push_back(backwards.front());
    for (std::size_t hop = 1; hop < backwards.size(); ++hop) {
        cycle.cost += graph.weight[cell_of(n, backwards[hop - 1], backwards[hop])];
    }
    cycle.vertices = backwards;
    return cycle;
}

void relax_any(const Graph& graph, const Workspace& work, Solution& solution)
{
    const Exact exact{graph.num, work.exact, work.edges, work.from};
    load_exact(exact, work.cost);
    relax_exact(exact, false);
    // The diagonal marks at least the top vertex of every cycle of negative
    // cost; a vertex that a marked one reaches and is reached by lies on a
    // closed walk of negative cost too.
    const int n = graph.num;
    std::vector<char> marked(static_cast<std::size_t>(n), 0);
    for (int v = 0; v < n; ++v) {
        marked[static_cast<std::size_t>(v)] = static_cast<char>(work.exact[v][v] < 0);
        solution.cycle_of_zero_or_less = solution.cycle_of_zero_or_less || work.exact[v][v] <= 0;
    }
    solution.on_negative_walk.assign(static_cast<std::size_t>(n), 0);
    for (int v = 0; v < n; ++v) {
        for (int w = 0; w < n; ++w) {
            if (marked[static_cast<std::size_t>(w)] != 0 && reaches(exact, v, w) && reaches(exact, w, v)) {
                solution.on_negative_walk[static_cast<std::size_t>(v)] = 1;
                break;
            }
        }
    }
    if (solution.cycle_of_zero_or_less) {
        load_exact(exact, work.cost);
        relax_exact(exact, true);
    }
    settle_exact(exact, work.cost, solution.on_negative_walk);
    if (std::find(marked.begin(), marked.end(), 1) != marked.end()) {
        solution.negative_cycle = negative_cycle_of(graph);
    }
    solution.exact_costs = true;
}
}  // namespace

bool joined_by_negative_walk(const Solution& solution, const Workspace& work, int source, int target)
{
    const Exact exact{solution.num, work.exact, work.edges, work.from};
    return solution.exact_costs && joined(exact, solution.on_negative_walk, source, target);
}

Solution solve_graph(const Graph& graph, const Workspace& work)
{
    Solution solution;
    solution.num = graph.num;
    load(graph, work.cost, work.from);
    if (!weights_in_range(graph)) {
        relax_any(graph, work, solution);
    } else if (has_avx2()) {
        relax_avx2(graph.num, work.cost, work.from);
    } else {
        relax_fast(graph.num, work.cost, work.from);
    }
    return solution;
}
