// The graph as in.txt gives it: a vertex count, a weight matrix and a report
// mode word, read by formatted extraction into a plain value, with the first
// fault in reading order when the input does not read whole.
// Reads: a stream. Writes: nothing; the words for a fault are the harness's.
// Rules: 0 and INF off the diagonal mean no edge; the diagonal is read and
// ignored; once a read fails or the input ends, no later read stores anything,
// so a weight not read is 0, no edge; a count above MAXNUM reads nothing more.
// Status: the solver fuzzer checks that the input reads whole exactly when a
// reader of its own says so, and that the weights are those formatted
// extraction reads; the input-* case folders pin the fault told for each kind
// of malformed input.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

constexpr int MAXNUM = 101;      // the most vertices
constexpr int INF = 1000000000;  // "no edge" and "no path"
constexpr int NO_VERTEX = -1;

// The UTF-8 byte-order mark, which an editor may put at the start of a text
// file: in.txt, where it is no number, or golden.txt, where a hint names it.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

constexpr int SHOWN_MOST = 20;  // bytes of a text from the input that a message shows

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
    count_glued,          // text: the count with no number straight after it, as one token ("5km")
    utf16,                // text: the count's token is UTF-16 text (its byte-order mark, or NUL bytes)
    weight_not_a_number,  // row, column, text
    weight_glued,         // row, column, text: a weight with no number straight after it, as one token
    weight_out_of_range,  // row, column
    input_ends,           // weights_read of weights_expected
    no_mode,              // nothing after the matrix
    wrong_mode,           // text, which may look like a number
};

// A fault with its details: the vertex count, the cell (from 0), the text
// where reading stopped (up to the next whitespace, at most SHOWN_MOST + 1
// bytes, so that the words can tell whether it was cut), the weights read.
// For weight_glued: the cell where the token starts, the token whole in text,
// the weight read from its start, and the rest, where reading stopped; for
// count_glued, the same of the count's token, with the count read in count.
struct InputProblem {
    InputFault kind = InputFault::none;
    long long count = 0;
    int row = 0;
    int column = 0;
    std::string text;
    int weight = 0;
    std::string rest;
    int weights_read = 0;
    int weights_expected = 0;
};

// The report mode the word after the matrix asks for.
enum class Mode { none, hide_path, show_path };

// A graph as read: the vertex count, 0..MAXNUM (0 for a count that is not a
// number or is negative), the weights as written, row by row, num x num (0 for
// a weight that was not read, and off the diagonal for no edge), and the mode.
struct Graph {
    int num = 0;
    std::vector<int> weight;
    Mode mode = Mode::none;
};

// Where the weight of i -> k lies in Graph::weight, for a graph of num vertices.
inline std::size_t cell_of(int num, int i, int k)
{
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(num) + static_cast<std::size_t>(k);
}

inline bool is_edge_weight(int weight) { return weight != 0 && weight != INF; }

// Whether u -> v is an edge of the graph (u and v within it, u != v).
inline bool is_edge(const Graph& graph, int u, int v)
{
    return u >= 0 && v >= 0 && u < graph.num && v < graph.num && u != v &&
           is_edge_weight(graph.weight[cell_of(graph.num, u, v)]);
}

// Reads the count, the matrix and the mode word from in, setting problem to
// the first fault; false when the count does not fit the matrices (nothing
// more is read then). Of the mode word at most SHOWN_MOST + 1 bytes are read,
// so that a word of any length is read in bounded memory.
bool read_graph(std::istream& in, Graph& graph, InputProblem& problem);
