// Reads the report-mode word from std::cin and writes, for every pair i != k
// with cost[i][k] < INF (i outer, k inner), "Path(i,k):" and then either a line
// end ("Hide-path") or the path ("Show-path"), and "Cost:" with the distance,
// which is exact[i][k] when the relaxation took its exact path.
// Any other word, or none, writes nothing. Each line is put together whole, then
// written to std::cout's buffer and flushed: every line reaches the output in
// one write before the next one is formatted.
// The plain twin is plain_write_report in reference/plain.h, one stream
// insertion a token; the solver fuzzer holds the two byte for byte equal on
// every input, and ctest replays it over the cases' inputs (solver_fuzz_replay).
#include <algorithm>
#include <charconv>
#include <cstdint>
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
// A line is put together from its end backwards, so that a path can be written
// while it is walked back from its target. Every vertex number and "->" with
// it are formatted once, right-aligned in a slot of their own: one copy of the
// whole slot a hop, of which only the last bytes stay.
constexpr std::size_t SLOT = 8;  // "->" and three digits, within one 8-byte copy
constexpr std::size_t ARROW_LENGTH = sizeof ARROW - 1;
constexpr std::size_t NUMBER_WIDTH = 20;  // "-9223372036854775808"
// The longest path line: the pair and num + 2 hops, with a slot of room in front.
constexpr std::size_t LINE_CAPACITY = 64 + (MAXNUM + 2) * SLOT;

char arrow_slots[MAXNUM][SLOT];
std::size_t arrow_lengths[MAXNUM];

void format_vertices()
{
    for (int v = 0; v < MAXNUM; ++v) {
        char text[SLOT];
        char* const end = std::to_chars(std::copy_n(ARROW, ARROW_LENGTH, text), text + SLOT, v).ptr;
        const auto length = static_cast<std::size_t>(end - text);
        std::fill_n(arrow_slots[v], SLOT, '\0');
        std::copy_n(text, length, arrow_slots[v] + SLOT - length);
        arrow_lengths[v] = length;
    }
}

// "->v" just before start; returns where it starts.
char* put_arrow_before(char* start, int v)
{
    std::memcpy(start - SLOT, arrow_slots[v], SLOT);
    return start - arrow_lengths[v];
}

// v without its arrow just before start.
char* put_vertex_before(char* start, int v) { return put_arrow_before(start, v) + ARROW_LENGTH; }

template <std::size_t N>
char* put_before(char* start, const char (&text)[N])
{
    start -= N - 1;
    std::memcpy(start, text, N - 1);
    return start;
}

char* put(char* at, const char* text) { return std::copy_n(text, std::strlen(text), at); }

// 32 bits where the cost fits them: the 64-bit conversion takes more steps.
char* put(char* at, int number) { return std::to_chars(at, at + NUMBER_WIDTH, number).ptr; }
char* put(char* at, std::int64_t number) { return std::to_chars(at, at + NUMBER_WIDTH, number).ptr; }

// Straight to the stream's buffer: one write and one flush, as std::cout.write
// and std::cout.flush would do, without their sentries. A failed write or flush
// fails std::cout, and after that nothing more is written, as with the stream.
void write_line(const char* line, char* end)
{
    *end++ = '\n';
    std::streambuf* const out = std::cout.rdbuf();
    const std::streamsize length = end - line;
    if (std::cout.good() && (out->sputn(line, length) != length || out->pubsync() != 0)) {
        std::cout.setstate(std::ios::badbit);
    }
}
}  // namespace

// Walks back from target along from[source][.] and writes source->...->target
// so that it ends just before end, returning where it starts. The chain of a
// pair the report prints is a simple route, so it reaches the source within
// num - 1 steps; the walk still stops at -1 or after num steps, so that no
// matrix can make it run on, and the path still starts with the source.
char* showpath(char* end, int source, int target)
{
    const int* const back = from[source];
    int cur = target;
    for (int steps = 0; steps < num && back[cur] != source && back[cur] >= 0; ++steps) {
        end = put_arrow_before(end, cur);
        cur = back[cur];
    }
    return put_vertex_before(put_arrow_before(end, cur), source);
}

std::string read_mode(std::istream& in)
{
    std::string mode;
    in >> std::setw(MODE_WORD_READ) >> mode;
    return mode;
}

bool write_report(InputProblem& problem)
{
    const std::string mode = read_mode(std::cin);
    const bool show = mode == SHOW_PATH;
    if (!show && mode != HIDE_PATH) {
        if (problem.kind == InputFault::none) {
            problem.kind = mode.empty() ? InputFault::no_mode : InputFault::wrong_mode;
            problem.count = num;
            problem.text = mode;
        }
        return false;
    }
    format_vertices();
    char line[LINE_CAPACITY];
    char* const end = line + LINE_CAPACITY - 1;
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            if (i == k || cost[i][k] >= INF) {
                continue;
            }
            // From the end backwards: the path, then "Path(i,k):" in front of it.
            char* start = show ? showpath(end, i, k) : end;
            start = put_before(start, PATH_CLOSE);
            start = put_vertex_before(start, k);
            start = put_before(start, PATH_COMMA);
            start = put_vertex_before(start, i);
            start = put_before(start, PATH_OPEN);
            write_line(start, end);
            char* const number = put(line, COST);
            write_line(line, exact_costs ? put(number, exact[i][k]) : put(number, cost[i][k]));
        }
    }
    return true;
}
