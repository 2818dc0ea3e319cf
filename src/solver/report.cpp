// Reads the report-mode word from std::cin and writes, for every pair i != k
// with cost[i][k] != INF (i outer, k inner), "Path(i,k):" and then either a line
// end ("Hide-path") or the path ("Show-path"), and "Cost:" with the distance.
// Any other word, or none, writes nothing. Each line is put together whole, then
// written to std::cout and flushed: every line reaches the output in one write
// before the next one is formatted.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>

#include "solver.h"

namespace {
const char HIDE_PATH[] = "Hide-path";
const char SHOW_PATH[] = "Show-path";
const char PATH_OPEN[] = "Path(";
const char PATH_COMMA[] = ",";
const char PATH_CLOSE[] = "):";
const char ARROW[] = "->";
const char COST[] = "Cost:";
// A word longer than the longest mode word is no mode word: the rest of it is
// never read, only as much as a message shows of it, and one byte more.
constexpr int MODE_WORD_READ = SHOWN_MOST + 1;
const char NO_MODE[] =
    "no report mode after the matrix: expected Show-path or Hide-path; no report is written";
const char MODE_IS[] = "the report mode is ";
const char MODE_EXPECTED[] = ", expected Show-path or Hide-path";
const char COUNT_HINT[] = " (a number here may mean that the vertex count is wrong)";
const char NO_REPORT[] = "; no report is written";

bool looks_like_number(const std::string& word)
{
    const std::size_t digit = word[0] == '-' || word[0] == '+' ? 1 : 0;
    return digit < word.size() && word[digit] >= '0' && word[digit] <= '9';
}

std::string mode_fault(const std::string& mode)
{
    if (mode.empty()) {
        return NO_MODE;
    }
    return MODE_IS + shown(mode) + MODE_EXPECTED + (looks_like_number(mode) ? COUNT_HINT : "") + NO_REPORT;
}

// The longest path line: the pair and num + 2 vertices of up to 11 characters
// each, with their arrows.
constexpr std::size_t NUMBER_WIDTH = 11;
constexpr std::size_t LINE_CAPACITY = 64 + (MAXNUM + 2) * (NUMBER_WIDTH + 2);

char* put(char* at, const char* text) { return std::copy_n(text, std::strlen(text), at); }

char* put(char* at, int number) { return std::to_chars(at, at + NUMBER_WIDTH, number).ptr; }

void write_line(const char* line, char* end)
{
    *end++ = '\n';
    std::cout.write(line, end - line);
    std::cout.flush();
}
}  // namespace

// Walks back from target along from[source][.] and writes source->...->target
// into a line from at on, returning where it ends. A chain from a well-formed
// graph reaches the source within num - 1 steps; with negative weights it may
// run into -1 or a cycle, so the walk stops at -1 or after num steps and the
// path still starts with the source.
char* showpath(char* at, int source, int target)
{
    int stack[MAXNUM + 2];
    int depth = 0;
    int cur = target;
    for (int steps = 0; steps < num && from[source][cur] != source && from[source][cur] >= 0; ++steps) {
        stack[depth++] = cur;
        cur = from[source][cur];
    }
    stack[depth++] = cur;
    at = put(at, source);
    while (depth > 0) {
        at = put(put(at, ARROW), stack[--depth]);
    }
    return at;
}

void write_report(std::string& fault)
{
    std::string mode;
    std::cin >> std::setw(MODE_WORD_READ) >> mode;
    const bool show = mode == SHOW_PATH;
    if (!show && mode != HIDE_PATH) {
        if (fault.empty()) {
            fault = mode_fault(mode);
        }
        return;
    }
    char line[LINE_CAPACITY];
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            if (i == k || cost[i][k] == INF) {
                continue;
            }
            char* end = put(put(put(put(put(line, PATH_OPEN), i), PATH_COMMA), k), PATH_CLOSE);
            if (show) {
                end = showpath(end, i, k);
            }
            write_line(line, end);
            write_line(line, put(put(line, COST), cost[i][k]));
        }
    }
}
