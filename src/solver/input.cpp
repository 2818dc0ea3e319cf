// Reads the vertex count and the num x num weight matrix from std::cin into
// cost, row by row. 0 off the diagonal means no edge and becomes INF; every cell
// outside the block is INF. Reads follow formatted extraction: once the stream
// has failed or ended, no later read stores anything, so a missing weight keeps
// its start value 0 and counts as a missing edge.
// A count above MAXNUM is refused and nothing further is read.
// The first read that fails is described, as a fault value, for the harness to
// put into words. The description looks at the stream only once it has failed,
// and leaves it failed, so that what is read, and what is stored, is the same
// as without it.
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

InputProblem count_problem()
{
    InputProblem problem;
    problem.count = num;
    if (std::cin.fail()) {
        if (num == INT_MIN) {
            problem.kind = InputFault::count_below_range;
        } else if (std::cin.eof()) {
            problem.kind = InputFault::no_count;
        } else {
            problem.kind = InputFault::count_not_a_number;
            problem.text = unread_text();
        }
    } else if (num < 0) {
        problem.kind = InputFault::count_negative;
    }
    return problem;
}

InputProblem weight_problem(int i, int k)
{
    InputProblem problem;
    problem.count = num;
    problem.row = i;
    problem.column = k;
    const bool out_of_range = cost[i][k] == INT_MAX || cost[i][k] == INT_MIN;
    if (out_of_range) {
        problem.kind = InputFault::weight_out_of_range;
    } else if (std::cin.eof()) {
        problem.kind = InputFault::input_ends;
        problem.weights_read = i * num + k;
        problem.weights_expected = num * num;
    } else {
        problem.kind = InputFault::weight_not_a_number;
        problem.text = unread_text();
    }
    return problem;
}
}  // namespace

bool read_graph(InputProblem& problem)
{
    std::cin >> num;
    if (num > MAXNUM) {
        problem.kind = InputFault::too_many_vertices;
        problem.count = num;
        num = 0;
        return false;
    }
    problem = count_problem();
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
