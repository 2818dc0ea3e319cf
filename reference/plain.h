// Plain textbook versions of the solver's steps, on the solver's own state:
// the yardstick that the benchmarks run beside the program's steps, and the
// reference that the solver fuzzer checks the relaxation's fast path and the
// report against, byte for byte.
#pragma once

#include <cstdint>
#include <iostream>
#include <vector>

#include "solver/solver.h"

// The triple loop with the tie rule, one pair at a time: the relaxation for
// weights in 1..INF (INF is no edge), where the 64-bit sums below stay within
// 2 * INF.
inline void plain_relax()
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
// cost of INF or more is no path, and the costs are exact ones where the
// relaxation left them.
inline void plain_write_report(bool show)
{
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            if (i == k || cost[i][k] >= INF) {
                continue;
            }
            std::cout << "Path(" << i << "," << k << "):";
            if (show) {
                std::vector<int> stack;
                int cur = k;
                for (int steps = 0; steps < num && from[i][cur] != i && from[i][cur] >= 0; ++steps) {
                    stack.push_back(cur);
                    cur = from[i][cur];
                }
                std::cout << i;
                stack.push_back(cur);
                while (!stack.empty()) {
                    std::cout << "->" << stack.back();
                    stack.pop_back();
                }
            }
            std::cout << std::endl;
            std::cout << "Cost:" << (exact_costs ? exact[i][k] : std::int64_t{cost[i][k]}) << std::endl;
        }
    }
}
