// Plain textbook versions of the solver's steps, on matrices given to them:
// the yardstick that the benchmarks run beside the program's steps, and the
// reference that the solver fuzzer checks the relaxation's fast path and the
// report against, byte for byte. Each states its rule again, on its own.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "solver/graph.h"

// The matrices from the graph: INF for a 0 off the diagonal and outside the
// block, the diagonal as read; from[i][k] is i where cost[i][k] is not INF, -1 elsewhere.
inline void plain_load(const Graph& graph, int (*cost)[MAXNUM], int (*from)[MAXNUM])
{
    for (int i = 0; i < MAXNUM; ++i) {
        for (int k = 0; k < MAXNUM; ++k) {
            const bool inside = i < graph.num && k < graph.num;
            const int weight = inside ? graph.weight[cell_of(graph.num, i, k)] : 0;
            cost[i][k] = !inside ? INF : (weight == 0 && i != k ? INF : weight);
            from[i][k] = inside ? (cost[i][k] != INF ? i : -1) : 0;
        }
    }
}

// The triple loop with the tie rule, one pair at a time: the relaxation for
// weights in 1..INF (INF is no edge), where the 64-bit sums below stay within
// 2 * INF. Of equally short routes, the one whose last hop leaves the
// larger-numbered vertex is kept.
inline void plain_relax(int num, int (*cost)[MAXNUM], int (*from)[MAXNUM])
{
    for (int m = 0; m < num; ++m) {
        for (int r = 0; r < num; ++r) {
            for (int c = 0; c < num; ++c) {
                if (r == c || c == m || m == r) {
                    continue;
                }
                const std::int64_t via = std::int64_t{cost[r][m]} + cost[m][c];
                if (cost[r][c] > via) {
                    cost[r][c] = static_cast<int>(via);
                    from[r][c] = from[m][c];
                } else if (cost[r][c] == via && from[r][c] < from[m][c]) {
                    from[r][c] = from[m][c];
                }
            }
        }
    }
}

// The report with one stream insertion per token and std::endl per line; a
// cost of INF or more is no path, and the costs are exact's where it is given.
inline void plain_write_report(std::ostream& out, bool show, int num, const int (*cost)[MAXNUM],
                               const int (*from)[MAXNUM], const std::int64_t (*exact)[MAXNUM])
{
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            if (i == k || cost[i][k] >= INF) {
                continue;
            }
            out << "Path(" << i << "," << k << "):";
            if (show) {
                std::vector<int> stack;
                int cur = k;
                for (int steps = 0; steps < num && from[i][cur] != i && from[i][cur] >= 0; ++steps) {
                    stack.push_back(cur);
                    cur = from[i][cur];
                }
                out << i;
                stack.push_back(cur);
                while (!stack.empty()) {
                    out << "->" << stack.back();
                    stack.pop_back();
                }
            }
            out << std::endl;
            out << "Cost:" << (exact != nullptr ? exact[i][k] : std::int64_t{cost[i][k]}) << std::endl;
        }
    }
}
