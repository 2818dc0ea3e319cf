// The shortest-path solver: a filter from std::cin to std::cout.
// Reads a vertex count, a weight matrix and a report-mode word; writes the
// distance (and, on request, the path) of every connected ordered pair.
// Knows nothing of files: whoever runs it decides what the streams are.
#pragma once

constexpr int MAXNUM = 101;      // side of both matrices
constexpr int INF = 1000000000;  // "no edge" and "no path"

extern int num;                   // vertex count, 0..MAXNUM once read
extern int cost[MAXNUM][MAXNUM];  // edge weights, then shortest distances
extern int from[MAXNUM][MAXNUM];  // predecessor of the column on the row's best route, -1 for none

bool read_graph();  // false when the count does not fit the matrices
void init_from();
void relax();
char* showpath(char* at, int source, int target);  // writes the path from at on, returns its end
void write_report();
void solve();  // all of the above, in order
