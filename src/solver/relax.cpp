// Floyd-Warshall over cost and from, in place, for the num x num block.
// from[r][c] starts as r for an edge and -1 for none; after the pass with
// intermediate m it is the largest-numbered vertex that precedes c on a shortest
// r -> c route whose inner vertices are all at most m.
// Sums are taken in 64 bits so that no input overflows; a sum below the 32-bit
// range (only negative weights reach one) is stored as the lowest int. When
// every edge weight lies in 1..INF, every sum stays within 2 * INF, so the same
// pass runs on 32-bit sums with exactly the same results.
// The inner loop has no branch, so that the compiler can vectorise it; on an
// x86-64 with AVX2 the 32-bit pass runs as a copy compiled for AVX2, chosen when
// the program runs, so the binary still runs on any x86-64.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "solver.h"

namespace {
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

// Inlined into each caller, so that the AVX2 copy is compiled for AVX2 throughout.
template <typename Sum>
[[gnu::always_inline]] inline void relax_with()
{
    const Sum lowest = std::numeric_limits<int>::min();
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
            const Sum to_m = cost_r[m];
            // Columns r and m are no pairs to shorten through m: the loop runs
            // over them too and they are put back after it.
            const int cost_rr = cost_r[r];
            const int from_rr = from_r[r];
            const int from_rm = from_r[m];
            for (int c = 0; c < num; ++c) {
                const int old_cost = cost_r[c];
                const int old_from = from_r[c];
                const Sum via = to_m + cost_m[c];
                const bool shorter = old_cost > via;
                // Tie rule: of equally short routes, keep the one whose last
                // hop leaves the larger-numbered vertex.
                const bool tie_won = (old_cost == via) & (old_from < from_m[c]);
                from_r[c] = (shorter | tie_won) ? from_m[c] : old_from;
                cost_r[c] = shorter ? static_cast<int>(std::max(via, lowest)) : old_cost;
            }
            cost_r[r] = cost_rr;
            from_r[r] = from_rr;
            cost_r[m] = static_cast<int>(to_m);
            from_r[m] = from_rm;
        }
        cost[m][m] = diagonal;
    }
}
#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2")]] void relax_avx2() { relax_with<std::int32_t>(); }
bool has_avx2() { return __builtin_cpu_supports("avx2"); }
#else
void relax_avx2() { relax_with<std::int32_t>(); }
bool has_avx2() { return false; }
#endif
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
            relax_with<std::int32_t>();
        }
    } else {
        relax_with<std::int64_t>();
    }
}
