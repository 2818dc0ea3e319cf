// The report's line format, written and read: the one owner of its tokens.
// A report is two lines a pair: "Path(i,k):" followed by nothing (Hide-path)
// or by the path, vertices joined by "->" (Show-path); then "Cost:" and the
// cost. Numbers are plain decimal: no plus sign, no leading zero, no -0.
// Writing is fast: a path line is put together from its end backwards, while
// the route is walked back from its target, from "->v" slots formatted once.
// Reading takes golden.txt's lines (and out.txt's, read back) apart, whatever
// they hold: numbers are read whole, with their text, whether they fit 64 bits
// and whether a report would write them so.
// Status: the solver fuzzer holds the writer byte for byte equal to the plain
// report of reference/plain.h, one stream insertion a token; the explanation
// fuzzer reads every report the writer makes back with the reader.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "graph.h"
#include "solve.h"

constexpr std::string_view SHOW_PATH = "Show-path";
constexpr std::string_view HIDE_PATH = "Hide-path";
constexpr std::string_view PATH_OPEN = "Path(";
constexpr std::string_view PATH_COMMA = ",";
constexpr std::string_view PATH_CLOSE = "):";
constexpr std::string_view ARROW = "->";
constexpr std::string_view COST_OPEN = "Cost:";

// The mode a word asks for.
Mode mode_of(std::string_view word);

// Room for the longest line a report writes: the pair and num + 2 hops of
// 8-byte slots, with a slot of room in front, and a cost of 64 bits.
constexpr std::size_t SLOT = 8;  // "->" and three digits, within one 8-byte copy
constexpr std::size_t LINE_CAPACITY = 64 + (MAXNUM + 2) * SLOT;

// The writers, inline so that the report's loop compiles them into itself.
// Every vertex number and "->" with it are formatted once, at compile time,
// right-aligned in a slot of their own: a path is put together backwards with
// one 8-byte copy a hop, of which only the last bytes stay.
namespace report_line {
constexpr int DECIMAL = 10;
constexpr std::size_t NUMBER_WIDTH = 20;  // "-9223372036854775808"

struct Slots {
    std::array<std::array<char, SLOT>, MAXNUM> text{};
    std::array<std::size_t, MAXNUM> length{};
};

// "->v" right-aligned in slot v, for every vertex.
constexpr Slots arrow_slots()
{
    Slots slots;
    for (int v = 0; v < MAXNUM; ++v) {
        std::size_t digits = 1;
        for (int rest = v / DECIMAL; rest > 0; rest /= DECIMAL) {
            ++digits;
        }
        const std::size_t length = ARROW.size() + digits;
        std::size_t at = SLOT;
        for (int rest = v, left = static_cast<int>(digits); left > 0; --left, rest /= DECIMAL) {
            slots.text[v][--at] = static_cast<char>('0' + rest % DECIMAL);
        }
        slots.text[v][--at] = ARROW[1];
        slots.text[v][--at] = ARROW[0];
        slots.length[v] = length;
    }
    return slots;
}
inline constexpr Slots SLOTS = arrow_slots();

// "->v" just before start; returns where it starts.
inline char* put_arrow_before(char* start, int v)
{
    std::memcpy(start - SLOT, SLOTS.text[static_cast<std::size_t>(v)].data(), SLOT);
    return start - SLOTS.length[static_cast<std::size_t>(v)];
}

// v without its arrow just before start.
inline char* put_vertex_before(char* start, int v) { return put_arrow_before(start, v) + ARROW.size(); }

inline char* put_before(char* start, std::string_view text)
{
    start -= text.size();
    std::memcpy(start, text.data(), text.size());
    return start;
}
}  // namespace report_line

// "Path(source,target):", with show followed by the route walked back along
// back (the source's row of predecessors), put so that it ends just before
// end; returns where it starts. There must be LINE_CAPACITY bytes before end.
inline char* put_path_line(char* end, const int* back, int num, int source, int target, bool show)
{
    char* start = end;
    if (show) {
        // The walk stops on the vertex after the source, which gets its arrow too.
        walk_back(back, num, source, target,
                  [&start](int v) { start = report_line::put_arrow_before(start, v); });
        start = report_line::put_vertex_before(start, source);
    }
    start = report_line::put_before(start, PATH_CLOSE);
    start = report_line::put_vertex_before(start, target);
    start = report_line::put_before(start, PATH_COMMA);
    start = report_line::put_vertex_before(start, source);
    return report_line::put_before(start, PATH_OPEN);
}

// 32 bits where the cost fits them: the 64-bit conversion takes more steps.
inline char* put_cost_line(char* at, int cost)
{
    at = std::copy(COST_OPEN.begin(), COST_OPEN.end(), at);
    return std::to_chars(at, at + report_line::NUMBER_WIDTH, cost).ptr;
}

inline char* put_cost_line(char* at, std::int64_t cost)
{
    at = std::copy(COST_OPEN.begin(), COST_OPEN.end(), at);
    return std::to_chars(at, at + report_line::NUMBER_WIDTH, cost).ptr;
}

// Vertices joined by "->", as a report writes a path.
std::string vertices_text(const std::vector<int>& vertices);

// A decimal number as a line holds it: its text (sign included), its value
// when it fits 64 bits, and whether a report would write it so.
struct Number {
    std::string_view text;
    bool fits = false;
    std::int64_t value = 0;
    bool canonical = false;
};

enum class LineKind {
    path,   // "Path(" number "," number "):" and the rest, the path text
    cost,   // "Cost:" and a number, to the end of the line
    other,  // anything else
};

// A line taken apart.
struct ReportLine {
    LineKind kind = LineKind::other;
    Number source;
    Number target;
    std::string_view path;  // the text after "):"
    Number cost;
};

ReportLine read_report_line(std::string_view line);

// The vertices of a path text; false, with vertices up to there, for a text
// that is not numbers joined by "->" (an empty one included).
bool read_vertices(std::string_view path, std::vector<Number>& vertices);
