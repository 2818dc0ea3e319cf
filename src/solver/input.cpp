// Reads the vertex count and the num x num weight matrix from std::cin into
// cost, row by row. 0 off the diagonal means no edge and becomes INF; every cell
// outside the block is INF. Reads follow formatted extraction: once the stream
// has failed or ended, no later read stores anything, so a missing weight keeps
// its start value 0 and counts as a missing edge.
// A count above MAXNUM is refused on std::cerr and nothing further is read.
#include <iostream>

#include "solver.h"

namespace {
const char TOO_MANY_VERTICES[] = "Too many vertices: ";
const char AT_MOST[] = " (at most ";
const char AT_MOST_END[] = ")";
}  // namespace

bool read_graph()
{
    std::cin >> num;
    if (num > MAXNUM) {
        std::cerr << TOO_MANY_VERTICES << num << AT_MOST << MAXNUM << AT_MOST_END << std::endl;
        num = 0;
        return false;
    }
    for (int i = 0; i < MAXNUM; ++i) {
        for (int k = 0; k < MAXNUM; ++k) {
            if (i < num && k < num) {
                std::cin >> cost[i][k];
                if (cost[i][k] == 0 && i != k) {
                    cost[i][k] = INF;
                }
            } else {
                cost[i][k] = INF;
            }
        }
    }
    return true;
}
