// Floyd-Warshall over cost and from, in place, for the num x num block.
// from[r][c] starts as r for an edge and -1 for none; after the pass with
// intermediate m it is the largest-numbered vertex that precedes c on a shortest
// r -> c route whose inner vertices are all at most m.
// Sums are taken in 64 bits so that no input overflows; a sum below the 32-bit
// range (only negative weights reach one) is stored as the lowest int.
#include <cstdint>
#include <limits>

#include "solver.h"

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
    const std::int64_t lowest = std::numeric_limits<int>::min();
    for (int m = 0; m < num; ++m) {
        for (int r = 0; r < num; ++r) {
            for (int c = 0; c < num; ++c) {
                if (r == c || c == m || m == r) {
                    continue;
                }
                const std::int64_t via = std::int64_t{cost[r][m]} + cost[m][c];
                if (cost[r][c] > via) {
                    cost[r][c] = static_cast<int>(via < lowest ? lowest : via);
                    from[r][c] = from[m][c];
                } else if (cost[r][c] == via && from[r][c] < from[m][c]) {
                    // Tie rule: of equally short routes, keep the one whose last
                    // hop leaves the larger-numbered vertex.
                    from[r][c] = from[m][c];
                }
            }
        }
    }
}
