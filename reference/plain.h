// Plain textbook versions of the solver's steps, on the solver's own state:
// the yardstick that the benchmarks run beside the program's steps, and the
// reference that the solver fuzzer checks the relaxation against.
#pragma once

#include <cstdint>
#include <iostream>
#include <limits>
#include <vector>

#include "solver/solver.h"

// The triple loop with 64-bit sums and the tie rule, one pair at a time.
inline void plain_relax()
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
                    from[r][c] = from[m][c];
                }
            }
        }
    }
}

// The report with one stream insertion per token and std::endl per line.
inline void plain_write_report(bool show)
{
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            if (i == k || cost[i][k] == INF) {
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
            std::cout << "Cost:" << cost[i][k] << std::endl;
        }
    }
}
