// The shortest-path solver: a filter from std::cin to std::cout.
// Reads a vertex count, a weight matrix and a report-mode word; writes the
// distance (and, on request, the path) of every connected ordered pair.
// Knows nothing of files: whoever runs it decides what the streams are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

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

// Why the input did not read whole: the first fault in reading order. The
// words for each are the harness's; here are only the facts.
enum class InputFault {
    none,
    no_count,             // the input is empty or holds only whitespace
    count_not_a_number,   // text
    count_negative,       // count
    count_below_range,    // below the 32-bit range
    too_many_vertices,    // count, above MAXNUM
    count_out_of_range,   // text, a count beyond the 32-bit range
    weight_not_a_number,  // row, column, text
    weight_out_of_range,  // row, column
    input_ends,           // weights_read of weights_expected
    no_mode,              // nothing after the matrix
    wrong_mode,           // text, which may look like a number
};

// A fault with its details: the vertex count, the cell (from 0), the text
// where reading stopped (up to the next whitespace, at most SHOWN_MOST + 1
// bytes, so that the words can tell whether it was cut), the weights read.
struct InputProblem {
    InputFault kind = InputFault::none;
    long long count = 0;
    int row = 0;
    int column = 0;
    std::string text;
    int weights_read = 0;
    int weights_expected = 0;
};

// What a solve has to tell: the fault, when the input did not read whole, and
// the negative cycle, when a report was written that leaves out the pairs it joins.
struct Solved {
    InputProblem problem;
    int negative_cycle = NO_VERTEX;
};

constexpr int SHOWN_MOST = 20;  // bytes of a text from the input that a message shows

// A graph as read: the vertex count, 0..MAXNUM (0 for a count that is not a
// number or is negative), and the weights as written, row by row, n x n; 0
// for a weight that was not read, and off the diagonal for no edge.
struct Graph {
    int num = 0;
    std::vector<int> weight;
};

// Where the weight of i -> k lies in Graph::weight, for a graph of num vertices.
inline std::size_t cell_of(int num, int i, int k)
{
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(num) + static_cast<std::size_t>(k);
}

// Each step that reads sets problem, when it is still none, to what stopped
// the input from reading whole.
// Reads the count and the matrix from in; false when the count does not fit the matrices.
bool read_graph(std::istream& in, Graph& graph, InputProblem& problem);
void load_graph(const Graph& graph);  // into num and cost
// Reads the report-mode word from in, as the report does: at most
// SHOWN_MOST + 1 bytes of it, so that a word of any length is read in bounded memory.
std::string read_mode(std::istream& in);
void init_from();
bool weights_in_range();  // every edge weight in 1..INF: relax takes its 32-bit fast path
void relax();
char* showpath(char* end, int source, int target);  // writes the path to end, returns its start
bool write_report(InputProblem& problem);           // false when the mode word asks for no report
Solved solve();                                     // all of the above, in order
