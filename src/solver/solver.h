// The shortest-path solver: a filter from std::cin to std::cout.
// Reads a vertex count, a weight matrix and a report-mode word; writes the
// distance (and, on request, the path) of every connected ordered pair.
// Knows nothing of files: whoever runs it decides what the streams are.
#pragma once

#include <cstdint>
#include <string>

constexpr int MAXNUM = 101;      // side of both matrices
constexpr int INF = 1000000000;  // "no edge" and "no path"
constexpr int NO_VERTEX = -1;

extern int num;                   // vertex count, 0..MAXNUM once read
extern int cost[MAXNUM][MAXNUM];  // edge weights, then shortest distances; INF or more: no path
extern int from[MAXNUM][MAXNUM];  // predecessor of the column on the row's best route, -1 for none
// Set by relax when a weight lay outside 1..INF: the exact distances, which
// the report prints, since they may lie outside the 32-bit range.
extern bool exact_costs;
extern std::int64_t exact[MAXNUM][MAXNUM];
// The lowest-numbered vertex on a cycle of negative cost, found by relax; NO_VERTEX for none.
extern int negative_cycle;

// What a solve has to tell: fault, when the input did not read whole, in words
// for the user (who is told the file's name); and the negative cycle, when a
// report was written that leaves out the pairs it joins.
struct Solved {
    std::string fault;
    int negative_cycle = NO_VERTEX;
};

// Each step that reads sets fault, when it is still "", to what stopped the
// input from reading whole, in words for the user (who is told the file's name).
bool read_graph(std::string& fault);  // false when the count does not fit the matrices
void init_from();
void relax();
char* showpath(char* end, int source, int target);  // writes the path to end, returns its start
bool write_report(std::string& fault);  // false when the mode word asks for no report
Solved solve();                         // all of the above, in order

constexpr int SHOWN_MOST = 20;  // bytes of a text from the input that a message shows

// A text from the input as a message shows it: quoted, cut at 20 bytes (with
// "..." when cut), every byte outside printable ASCII as \xHH.
std::string shown(const std::string& text);
