// Floyd-Warshall over cost and from, in place, for the num x num block.
// from[r][c] starts as r for an edge and -1 for none; after the pass with
// intermediate m it is the largest-numbered vertex that precedes c on a shortest
// r -> c route whose inner vertices are all at most m.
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
//   lies on a cycle of negative cost: every pair whose source reaches such a
//   vertex, and which reaches the target, has no shortest route and is left out;
//   the vertex named is the lowest on such a walk.
//   Values that only such a cycle makes are clamped at LOWEST, so no sum overflows.
// The plain twin of the fast path is plain_relax in reference/plain.h; the
// solver fuzzer holds them equal, matrix for matrix, and checks every report,
// either path's, against the Bellman-Ford oracle in reference/shortest_routes.h.
// ctest replays the fuzzer over the cases' inputs (solver_fuzz_replay), and
// the random-graph test checks whole runs against the oracle.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

#include "solver.h"

bool weights_in_range()
{
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            if (i != k && (cost[i][k] < 1 || cost[i][k] > INF)) {
                return false;
            }
        }
    }
    return true;
}

namespace {
// Inlined into each caller, so that the AVX2 copy is compiled for AVX2 throughout.
[[gnu::always_inline]] inline void relax_fast()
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
                // Tie rule: of equally short routes, keep the one whose last
                // hop leaves the larger-numbered vertex.
                // Bitwise, so that the loop keeps no branch.
                // NOLINTNEXTLINE(readability-implicit-bool-conversion)
                const bool tie_won = (old_cost == via) & (old_from < from_m[c]);
                // NOLINTNEXTLINE(readability-implicit-bool-conversion)
                from_r[c] = (shorter | tie_won) ? from_m[c] : old_from;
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
[[gnu::target("avx2")]] void relax_avx2() { relax_fast(); }
bool has_avx2() { return __builtin_cpu_supports("avx2"); }
#else
void relax_avx2() { relax_fast(); }
bool has_avx2() { return false; }
#endif

// The exact path's state: exact (in solver.h) and the edges of each route.
constexpr std::int64_t NO_ROUTE = std::numeric_limits<std::int64_t>::max();
// Far below any route without a cycle (101 edges of -2^31 make about -2^38),
// and two of them still add up within 64 bits; likewise for the edges.
constexpr std::int64_t LOWEST = -(std::int64_t{1} << 62);
constexpr std::int64_t MOST_EDGES = std::int64_t{1} << 61;
std::int64_t edges[MAXNUM][MAXNUM];

// exact and edges from the weights in cost, and from as init_from leaves it;
// the diagonal starts with no route, so that it finds closed walks.
void load_exact()
{
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            const bool edge = i != k && cost[i][k] != INF;
            exact[i][k] = edge ? cost[i][k] : NO_ROUTE;
            edges[i][k] = 1;
            if (i != k) {
                from[i][k] = edge ? i : -1;
            }
        }
    }
}

// The route r -> m -> c against the best r -> c so far: shorter, or as short
// (with as few edges, when they count) and with a larger last hop, it wins.
// No route yet is NO_ROUTE, above every sum. The diagonal (r == c) only
// collects the cheapest closed walk: it keeps its predecessor.
void relax_through(int r, int m, int c, bool count_edges)
{
    const std::int64_t via = std::max(exact[r][m] + exact[m][c], LOWEST);
    const std::int64_t via_edges = count_edges ? std::min(edges[r][m] + edges[m][c], MOST_EDGES) : 0;
    const std::int64_t old_edges = count_edges ? edges[r][c] : 0;
    const bool as_short = via == exact[r][c] && via_edges == old_edges;
    if (via < exact[r][c] || (via == exact[r][c] && via_edges < old_edges)) {
        exact[r][c] = via;
        edges[r][c] = via_edges;
        from[r][c] = r == c ? from[r][c] : from[m][c];
    } else if (as_short && r != c && from[r][c] < from[m][c]) {
        from[r][c] = from[m][c];
    }
}

// The triple loop on exact, a sum taken only when both halves are routes. A
// pass never changes row m or column m (the diagonal is no intermediate), and
// reads the diagonal nowhere else.
void relax_exact(bool count_edges)
{
    for (int m = 0; m < num; ++m) {
        for (int r = 0; r < num; ++r) {
            if (r == m || exact[r][m] == NO_ROUTE) {
                continue;
            }
            for (int c = 0; c < num; ++c) {
                if (c != m && exact[m][c] != NO_ROUTE) {
                    relax_through(r, m, c, count_edges);
                }
            }
        }
    }
}

bool reaches(int source, int target) { return source == target || exact[source][target] != NO_ROUTE; }

// Leaves in cost what the report reads: INF for a pair left out, otherwise the
// exact cost, clamped to 32 bits (the report prints exact).
void settle_exact(const bool on_negative_cycle[])
{
    for (int r = 0; r < num; ++r) {
        for (int c = 0; c < num; ++c) {
            if (r == c) {
                continue;
            }
            bool left_out = exact[r][c] >= INF;  // NO_ROUTE included
            for (int v = 0; v < num && !left_out; ++v) {
                left_out = on_negative_cycle[v] && reaches(r, v) && reaches(v, c);
            }
            cost[r][c] = left_out ? INF : static_cast<int>(std::max<std::int64_t>(exact[r][c], INT_MIN));
        }
    }
}

void relax_any()
{
    load_exact();
    relax_exact(false);
    // The diagonal marks at least the top vertex of every cycle of negative
    // cost; a vertex that a marked one reaches and is reached by lies on a
    // closed walk of negative cost too.
    bool on_negative_cycle[MAXNUM] = {};
    bool cycle_of_zero_or_less = false;
    for (int v = 0; v < num; ++v) {
        on_negative_cycle[v] = exact[v][v] < 0;
        cycle_of_zero_or_less = cycle_of_zero_or_less || exact[v][v] <= 0;
    }
    for (int v = 0; v < num && negative_cycle == NO_VERTEX; ++v) {
        for (int w = 0; w < num; ++w) {
            if (on_negative_cycle[w] && reaches(v, w) && reaches(w, v)) {
                negative_cycle = v;
                break;
            }
        }
    }
    if (cycle_of_zero_or_less) {
        load_exact();
        relax_exact(true);
    }
    settle_exact(on_negative_cycle);
    exact_costs = true;
}
}  // namespace

void init_from()
{
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            from[i][k] = cost[i][k] != INF ? i : -1;
        }
    }
}

void relax()
{
    if (weights_in_range()) {
        if (has_avx2()) {
            relax_avx2();
        } else {
            relax_fast();
        }
    } else {
        relax_any();
    }
}
