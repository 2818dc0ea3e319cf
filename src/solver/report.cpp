// Reads the report-mode word from std::cin and writes, for every pair i != k
// with cost[i][k] != INF (i outer, k inner), "Path(i,k):" and then either a line
// end ("Hide-path") or the path ("Show-path"), and "Cost:" with the distance.
// Any other word, or none, writes nothing. Every line ends with std::endl: the
// flush puts each line into the output before the next one is formatted.
#include <iostream>
#include <string>
#include <vector>

#include "solver.h"

namespace {
const char HIDE_PATH[] = "Hide-path";
const char SHOW_PATH[] = "Show-path";
const char PATH_OPEN[] = "Path(";
const char PATH_COMMA[] = ",";
const char PATH_CLOSE[] = "):";
const char ARROW[] = "->";
const char COST[] = "Cost:";
}  // namespace

// Walks back from target along from[source][.] and prints source -> ... -> target.
// A chain from a well-formed graph reaches the source within num - 1 steps; with
// negative weights it may run into -1 or a cycle, so the walk stops at -1 or after
// num steps and still prints one line that starts with the source.
void showpath(int source, int target)
{
    std::vector<int> stack;
    int cur = target;
    for (int steps = 0; steps < num && from[source][cur] != source && from[source][cur] >= 0; ++steps) {
        stack.push_back(cur);
        cur = from[source][cur];
    }
    stack.push_back(cur);
    stack.push_back(source);
    while (!stack.empty()) {
        std::cout << stack.back();
        if (stack.size() > 1) {
            std::cout << ARROW;
        } else {
            std::cout << std::endl;
        }
        stack.pop_back();
    }
}

void write_report()
{
    std::string mode;
    std::cin >> mode;
    const bool show = mode == SHOW_PATH;
    if (!show && mode != HIDE_PATH) {
        return;
    }
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            if (i == k || cost[i][k] == INF) {
                continue;
            }
            std::cout << PATH_OPEN << i << PATH_COMMA << k << PATH_CLOSE;
            if (show) {
                showpath(i, k);
            } else {
                std::cout << std::endl;
            }
            std::cout << COST << cost[i][k] << std::endl;
        }
    }
}
