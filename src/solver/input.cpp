// Reads the vertex count and the num x num weight matrix from std::cin into
// cost, row by row. 0 off the diagonal means no edge and becomes INF; every cell
// outside the block is INF. Reads follow formatted extraction: once the stream
// has failed or ended, no later read stores anything, so a missing weight keeps
// its start value 0 and counts as a missing edge.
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
#include <cstdio>
#include <iostream>
#include <string>

#include "solver.h"

namespace {
bool whitespace(int c) { return std::isspace(c) != 0; }

// The text where a read failed, up to the next whitespace: it is still unread.
// Reads at most one byte past what a message shows, then leaves the stream failed.
std::string unread_text()
{
    std::cin.clear();
    std::string text;
    while (text.size() <= static_cast<std::size_t>(SHOWN_MOST) && std::cin.peek() != EOF &&
           !whitespace(std::cin.peek())) {
        text += static_cast<char>(std::cin.get());
    }
    std::cin.setstate(std::ios::failbit);
    return text;
}

constexpr long long BEYOND_INT = 2147483648LL;  // a count past this is out of range either way
constexpr int DECIMAL = 10;

bool digit(int c) { return c >= '0' && c <= '9'; }

bool sign(int c) { return c == '+' || c == '-'; }

// Reads the count as formatted extraction would: whitespace, an optional sign,
// the digits, stopping before the first other byte; on failure num is 0, or
// the nearest limit for a count beyond the 32-bit range, and the stream is
// failed. Returns the count's text, sign included, at most SHOWN_MOST + 1 bytes.
std::string read_count()
{
    std::string text;
    std::cin >> std::ws;
    if (sign(std::cin.peek())) {
        text += static_cast<char>(std::cin.get());
    }
    long long value = 0;
    bool any_digit = false;
    while (digit(std::cin.peek())) {
        const int c = std::cin.get();
        any_digit = true;
        value = std::min(value * DECIMAL + (c - '0'), BEYOND_INT + 1);
        if (text.size() <= static_cast<std::size_t>(SHOWN_MOST)) {
            text += static_cast<char>(c);
        }
    }
    const bool negative = !text.empty() && text[0] == '-';
    value = negative ? -value : value;
    if (!any_digit || value > INT_MAX || value < INT_MIN) {
        num = !any_digit ? 0 : negative ? INT_MIN : INT_MAX;
        std::cin.setstate(std::ios::failbit);
    } else {
        num = static_cast<int>(value);
    }
    return text;
}

InputProblem count_problem(const std::string& text)
{
    InputProblem problem;
    problem.count = num;
    if (std::cin.fail()) {
        if (num == INT_MIN) {
            problem.kind = InputFault::count_below_range;
        } else if (num == INT_MAX) {
            problem.kind = InputFault::count_out_of_range;
            problem.text = text;
        } else if (text.empty() && std::cin.eof()) {
            problem.kind = InputFault::no_count;
        } else {
            problem.kind = InputFault::count_not_a_number;
            problem.text = text + unread_text();
        }
    } else if (num < 0) {
        problem.kind = InputFault::count_negative;
    }
    return problem;
}

// Whether the read that just failed took a sign, which is then unread again:
// the last byte any read took is put back, and only a failed read ends on a
// sign (a number ends on a digit, skipped whitespace is whitespace).
bool failed_on_sign()
{
    std::cin.clear();
    if (!std::cin.unget()) {
        std::cin.clear();
        return false;
    }
    if (sign(std::cin.peek())) {
        return true;
    }
    std::cin.get();
    return false;
}

InputProblem weight_problem(int i, int k)
{
    InputProblem problem;
    problem.count = num;
    problem.row = i;
    problem.column = k;
    const bool out_of_range = cost[i][k] == INT_MAX || cost[i][k] == INT_MIN;
    const bool eof = std::cin.eof();
    if (out_of_range) {
        problem.kind = InputFault::weight_out_of_range;
    } else if (!failed_on_sign() && eof) {
        problem.kind = InputFault::input_ends;
        problem.weights_read = i * num + k;
        problem.weights_expected = num * num;
        std::cin.setstate(std::ios::failbit);
    } else {
        problem.kind = InputFault::weight_not_a_number;
        problem.text = unread_text();
    }
    return problem;
}
}  // namespace

bool read_graph(InputProblem& problem)
{
    const std::string count_text = read_count();
    problem = count_problem(count_text);
    if (num > MAXNUM) {
        if (problem.kind == InputFault::none) {
            problem.kind = InputFault::too_many_vertices;
        }
        num = 0;
        return false;
    }
    for (int i = 0; i < MAXNUM; ++i) {
        for (int k = 0; k < MAXNUM; ++k) {
            if (i < num && k < num) {
                const bool failed_before = std::cin.fail();
                std::cin >> cost[i][k];
                if (!failed_before && std::cin.fail() && problem.kind == InputFault::none) {
                    problem = weight_problem(i, k);
                }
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
