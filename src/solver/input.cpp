// Reads the vertex count, the n x n weight matrix and the mode word from a
// stream into a Graph, row by row (graph.h). Reads follow formatted
// extraction: once the stream has failed or ended, no later read stores
// anything, so a missing weight keeps its start value 0 and counts as a
// missing edge, and a mode word after it is not read. The graph is a plain
// value, so that the harness can read in.txt again to explain a difference,
// sharing nothing with the solve.
// A count above MAXNUM is refused and nothing further is read. The count is
// read by hand, by the same rules, so that its text is known: a sign alone, or
// a count beyond the 32-bit range, is shown as it stands.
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

constexpr long long BEYOND_INT = 2147483648LL;  // a count past this is out of range either way
constexpr int DECIMAL = 10;

bool digit(int c) { return c >= '0' && c <= '9'; }

bool sign(int c) { return c == '+' || c == '-'; }

// Reads the count as formatted extraction would: whitespace, an optional sign,
// the digits, stopping before the first other byte; on failure the count is
// 0, or the nearest limit for a count beyond the 32-bit range, and the stream
// is failed. Returns the count's text, sign included, at most SHOWN_MOST + 1 bytes.
std::string read_count(std::istream& in, int& count)
{
    std::string text;
    in >> std::ws;
    if (sign(in.peek())) {
        text += static_cast<char>(in.get());
    }
    long long value = 0;
    bool any_digit = false;
    while (digit(in.peek())) {
        const int c = in.get();
        any_digit = true;
        value = std::min(value * DECIMAL + (c - '0'), BEYOND_INT + 1);
        if (text.size() <= static_cast<std::size_t>(SHOWN_MOST)) {
            text += static_cast<char>(c);
        }
    }
    const bool negative = !text.empty() && text[0] == '-';
    value = negative ? -value : value;
    if (!any_digit || value > INT_MAX || value < INT_MIN) {
        count = !any_digit ? 0 : negative ? INT_MIN : INT_MAX;
        in.setstate(std::ios::failbit);
    } else {
        count = static_cast<int>(value);
    }
    return text;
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
            problem.kind = InputFault::count_not_a_number;
            problem.text = text + unread_text(in);
        }
    } else if (count < 0) {
        problem.kind = InputFault::count_negative;
    }
    return problem;
}

// Whether the read that just failed took a sign, which is then unread again:
// the last byte any read took is put back, and only a failed read ends on a
// sign (a number ends on a digit, skipped whitespace is whitespace).
bool failed_on_sign(std::istream& in)
{
    in.clear();
    if (!in.unget()) {
        in.clear();
        return false;
    }
    if (sign(in.peek())) {
        return true;
    }
    in.get();
    return false;
}

InputProblem weight_problem(std::istream& in, const Graph& graph, int i, int k)
{
    InputProblem problem;
    problem.count = graph.num;
    problem.row = i;
    problem.column = k;
    const int weight = graph.weight[cell_of(graph.num, i, k)];
    const bool out_of_range = weight == INT_MAX || weight == INT_MIN;
    const bool eof = in.eof();
    if (out_of_range) {
        problem.kind = InputFault::weight_out_of_range;
    } else if (!failed_on_sign(in) && eof) {
        problem.kind = InputFault::input_ends;
        problem.weights_read = i * graph.num + k;
        problem.weights_expected = graph.num * graph.num;
        in.setstate(std::ios::failbit);
    } else {
        problem.kind = InputFault::weight_not_a_number;
        problem.text = unread_text(in);
    }
    return problem;
}
}  // namespace

bool read_graph(std::istream& in, Graph& graph, InputProblem& problem)
{
    int count = 0;
    const std::string count_text = read_count(in, count);
    problem = count_problem(in, count, count_text);
    graph = Graph{};
    if (count > MAXNUM) {
        if (problem.kind == InputFault::none) {
            problem.kind = InputFault::too_many_vertices;
        }
        return false;
    }
    graph.num = std::max(count, 0);
    graph.weight.assign(cell_of(graph.num, graph.num, 0), 0);
    for (int i = 0; i < graph.num; ++i) {
        for (int k = 0; k < graph.num; ++k) {
            const bool failed_before = in.fail();
            in >> graph.weight[cell_of(graph.num, i, k)];
            if (!failed_before && in.fail() && problem.kind == InputFault::none) {
                problem = weight_problem(in, graph, i, k);
            }
        }
    }
    // A word longer than the longest mode word is no mode word: the rest of it
    // is never read, only as much as a message shows of it, and one byte more.
    std::string word;
    in >> std::setw(SHOWN_MOST + 1) >> word;
    graph.mode = mode_of(word);
    if (graph.mode == Mode::none && problem.kind == InputFault::none) {
        problem.kind = word.empty() ? InputFault::no_mode : InputFault::wrong_mode;
        problem.count = graph.num;
        problem.text = word;
    }
    return true;
}
