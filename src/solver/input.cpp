// Reads the vertex count, the n x n weight matrix and the mode word from a
// stream into a Graph, row by row (graph.h). Reads follow formatted
// extraction: once the stream has failed or ended, no later read stores
// anything, so a missing weight keeps its start value 0 and counts as a
// missing edge, and a mode word after it is not read. The graph is a plain
// value, so that the harness can read in.txt again to explain a difference,
// sharing nothing with the solve.
// A count above MAXNUM is refused and nothing further is read. The count and
// the weights are read by hand, by the same rules, so that their text is
// known: a sign alone, a count beyond the 32-bit range or a token such as 5km
// is shown as it stands.
// The first read that fails is described, as a fault value, for the harness to
// put into words. The description looks at the stream only once it has failed,
// and leaves it failed, so that what is read, and what is stored, is the same
// as without it.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "graph.h"
#include "report_line.h"

namespace {
bool whitespace(int c) { return std::isspace(c) != 0; }

// The text where a read failed, up to the next whitespace: it is still unread.
// Reads at most one byte past what a message shows, then leaves the stream failed.
std::string unread_text(std::istream& in)
{
    in.clear();
    std::string text;
    while (text.size() <= static_cast<std::size_t>(SHOWN_MOST) && in.peek() != EOF &&
           !whitespace(in.peek())) {
        text += static_cast<char>(in.get());
    }
    in.setstate(std::ios::failbit);
    return text;
}

constexpr long long BEYOND_INT = 2147483648LL;  // a number past this is out of range either way
constexpr int DECIMAL = 10;

bool digit(int c) { return c >= '0' && c <= '9'; }

bool sign(int c) { return c == '+' || c == '-'; }

// A number's text as it was read: the sign and digits taken (the first
// SHOWN_MOST + 1 bytes of them), and whether whitespace came before them.
struct Taken {
    std::string text;
    bool spaced = false;
};

// Reads one int, the count or a weight, as `in >> value` does, straight from
// the stream's buffer, so that the text it took is known: whitespace skipped (the end of the input
// there fails the stream and stores nothing), an optional sign, then decimal
// digits, stopping before the first other byte; the end of the input sets
// eofbit; no digits store 0 and fail the stream; a value beyond int's range
// stores the nearest limit and fails it. A failed stream reads nothing.
void read_int(std::istream& in, int& value, Taken& taken)
{
    taken.text.clear();
    taken.spaced = false;
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return;
    }
    std::streambuf* const buffer = in.rdbuf();
    int c = buffer->sgetc();
    while (c != EOF && whitespace(c)) {
        taken.spaced = true;
        c = buffer->snextc();
    }
    if (c == EOF) {
        in.setstate(std::ios::eofbit | std::ios::failbit);
        return;
    }
    const bool negative = c == '-';
    if (sign(c)) {
        taken.text += static_cast<char>(c);
        c = buffer->snextc();
    }
    long long read = 0;
    bool any_digit = false;
    for (; c != EOF && digit(c); c = buffer->snextc()) {
        any_digit = true;
        read = std::min(read * DECIMAL + (c - '0'), BEYOND_INT + 1);
        if (taken.text.size() <= static_cast<std::size_t>(SHOWN_MOST)) {
            taken.text += static_cast<char>(c);
        }
    }
    if (c == EOF) {
        in.setstate(std::ios::eofbit);
    }
    read = negative ? -read : read;
    if (!any_digit || read > INT_MAX || read < INT_MIN) {
        value = !any_digit ? 0 : negative ? INT_MIN : INT_MAX;
        in.setstate(std::ios::failbit);
        return;
    }
    value = static_cast<int>(read);
}

// A count's token as UTF-16 text writes it: after a UTF-16 byte-order mark, or with NUL bytes between digits.
bool utf16_text(const std::string& text)
{
    const std::string_view start = std::string_view(text).substr(0, 2);
    return start == "\xFF\xFE" || start == "\xFE\xFF" || text.find('\0') != std::string::npos;
}

InputProblem count_problem(std::istream& in, int count, const std::string& text)
{
    InputProblem problem;
    problem.count = count;
    if (in.fail()) {
        if (count == INT_MIN) {
            problem.kind = InputFault::count_below_range;
        } else if (count == INT_MAX) {
            problem.kind = InputFault::count_out_of_range;
            problem.text = text;
        } else if (text.empty() && in.eof()) {
            problem.kind = InputFault::no_count;
        } else {
            problem.text = text + unread_text(in);
            problem.kind = utf16_text(problem.text) ? InputFault::utf16 : InputFault::count_not_a_number;
        }
    } else if (count < 0) {
        problem.kind = InputFault::count_negative;
    }
    return problem;
}

// A text glued to the weight before it, at cell (the weight's whose text
// was before): one token, told at the cell where it starts, whole.
void glued_to(InputProblem& problem, const Graph& graph, int cell, const Taken& before,
              const std::string& rest)
{
    problem.kind = InputFault::weight_glued;
    problem.row = cell / graph.num;
    problem.column = cell % graph.num;
    problem.weight = graph.weight[static_cast<std::size_t>(cell)];
    problem.rest = rest;
    problem.text = before.text + rest;
}

// The first weight that failed, at cell i, k, having taken `taken`. A text
// that is no number straight after the weight before it (no whitespace
// between) is one token with that weight ("5km", "1.5", "0x10"): it is told at
// the cell where it starts, whole. The stream is left failed.
InputProblem weight_problem(std::istream& in, const Graph& graph, int i, int k, const Taken& taken,
                            const Taken& before)
{
    InputProblem problem;
    problem.count = graph.num;
    problem.row = i;
    problem.column = k;
    const int cell = i * graph.num + k;
    const int weight = graph.weight[cell_of(graph.num, i, k)];
    const bool digits = taken.text.size() > (sign(taken.text.empty() ? 0 : taken.text[0]) ? 1U : 0U);
    if (digits && (weight == INT_MAX || weight == INT_MIN)) {
        problem.kind = InputFault::weight_out_of_range;
    } else if (taken.text.empty() && in.eof()) {
        problem.kind = InputFault::input_ends;
        problem.weights_read = cell;
        problem.weights_expected = graph.num * graph.num;
        in.setstate(std::ios::failbit);
    } else if (!taken.spaced && cell > 0) {
        glued_to(problem, graph, cell - 1, before, taken.text + unread_text(in));
    } else if (!taken.spaced) {
        // Straight after the count: the count's token, before holds its text.
        problem.rest = taken.text + unread_text(in);
        problem.text = before.text + problem.rest;
        problem.kind = utf16_text(problem.text) ? InputFault::utf16 : InputFault::count_glued;
    } else {
        problem.kind = InputFault::weight_not_a_number;
        problem.text = taken.text + unread_text(in);
    }
    return problem;
}
}  // namespace

bool read_graph(std::istream& in, Graph& graph, InputProblem& problem)
{
    int count = 0;
    Taken count_text;
    read_int(in, count, count_text);
    problem = count_problem(in, count, count_text.text);
    // Fresh, but in the room the caller made for it (graph_with_room).
    std::vector<int> room = std::move(graph.weight);
    room.clear();
    graph = Graph{};
    graph.weight = std::move(room);
    if (count > MAXNUM) {
        if (problem.kind == InputFault::none) {
            problem.kind = InputFault::too_many_vertices;
        }
        return false;
    }
    graph.num = std::max(count, 0);
    graph.weight.assign(cell_of(graph.num, graph.num, 0), 0);
    // Two texts taken in turn: the weight's, and the one before it (the count's, before the first).
    Taken taken[2];
    taken[1] = count_text;
    const int cells = graph.num * graph.num;
    for (int cell = 0; cell < cells && !in.fail(); ++cell) {
        const int i = cell / graph.num;
        const int k = cell % graph.num;
        Taken& now = taken[cell % 2];
        read_int(in, graph.weight[static_cast<std::size_t>(cell)], now);
        if (in.fail() && problem.kind == InputFault::none) {
            problem = weight_problem(in, graph, i, k, now, taken[(cell + 1) % 2]);
        }
    }
    // A mode word straight after the last weight is one token with it.
    const bool glued = cells > 0 && !in.fail() && in.peek() != EOF && !whitespace(in.peek());
    // A word longer than the longest mode word is no mode word: the rest of it
    // is never read, only as much as a message shows of it, and one byte more.
    std::string word;
    in >> std::setw(SHOWN_MOST + 1) >> word;
    graph.mode = mode_of(word);
    if (graph.mode == Mode::none && problem.kind == InputFault::none) {
        problem.kind = word.empty() ? InputFault::no_mode : InputFault::wrong_mode;
        problem.count = graph.num;
        problem.text = word;
        if (glued) {
            glued_to(problem, graph, cells - 1, taken[(cells - 1) % 2], word);
        }
    }
    return true;
}
