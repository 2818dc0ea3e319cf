// Realignment by pair: which of golden.txt's Path lines stand for which of the
// report's records, so that one pair left out gives one explanation, not one
// for every later line.
// Rules:
// - a listing is a Path line whose two numbers are vertices of the graph; a
//   pair's kept listing is the one at the very place the report has the pair,
//   when there is one, else its first; every other listing of it is a repeat,
//   named once, with how many times the pair is listed;
// - the records in order are the longest run of kept listings whose pairs
//   follow the report's order that keeps every listing at its own place (on a
//   tie, the run that keeps earlier golden lines); every other kept listing is
//   out of order, and named at its own line, with an in-order pair it is
//   listed after (or before) though the report lists it before (or after);
// - a report pair listed nowhere is lacking (unless a Path line too long to
//   be read whole may list it: then no pair is), and the lacking pairs between two
//   records in order are one explanation, at the first line that differs
//   after the earlier record (or, where none does before the later one, at
//   the last line that differs before it; after the last record, at
//   golden.txt's end);
// - a golden.txt that lists every pair of the report, with at least as many
//   out of order as in order, gets one line that says so instead.
// Time: one pass over golden.txt to gather, n^2 log n to order the run.
// Memory: one entry a pair of the graph.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "explain.h"
#include "golden_lines.h"
#include "report_view.h"

// How golden.txt lists one pair of vertices: where first, second, last and at
// the pair's own place in the report (-1 for none), and how many times.
struct Listing {
    std::int64_t first = -1;
    std::int64_t second = -1;
    std::int64_t own = -1;
    std::int64_t last = -1;
    std::int64_t times = 0;
};

struct Realigned {
    std::vector<Listing> listings;                  // for each pair of vertices (cell_of)
    std::vector<char> in_order;                     // for each record of the report
    std::vector<std::pair<std::int64_t, int>> run;  // the records in order: (line, record), in order
    std::int64_t out_of_order = 0;
    std::int64_t first_out_of_order = -1;
    bool reordered = false;  // every pair there, in another order: one line says so
    // A line too long to read whole may list any pair: then none is said to be lacking.
    bool pair_unread = false;
};

// The pair a golden line lists: a Path line (of any length) whose two numbers
// are vertices of the graph.
bool listed_pair(const ReportView& view, const GoldenLine& line, Pair& pair);

const Listing& listing_of(const Realigned& realigned, const ReportView& view, Pair pair);
// The kept listing's line, and the first of the others (-1 for none).
std::int64_t kept_listing(const Listing& listing);
std::int64_t first_repeat(const Listing& listing);

// The first pass: notes the line's listing, when it is one.
void note_listing(Realigned& realigned, const ReportView& view, const GoldenLine& line);
// After the first pass: the run of records in order.
void settle_order(Realigned& realigned, const ReportView& view);
// The first golden line past the report's end: the one after golden.txt's
// last listing of the report's last pair and its Cost line (0 for a report
// without pairs; none, the largest number, when golden.txt lists that pair nowhere).
std::int64_t report_end(const Realigned& realigned, const ReportView& view);

// The second pass's state: the last record in order passed, and the first
// line since it that differs, where lacking pairs are told; where none does
// (lines before made up for them), the last line before it that differs.
struct Gap {
    int previous = -1;  // the last in-order record passed, -1 for none
    std::int64_t first_differing = -1;
    std::int64_t last_differing = -1;
    std::size_t next_in_order = 0;  // into the run
};

// At an in-order kept listing of record at line at: the lacking pairs since
// the last one, told at the gap's first differing line (or at at).
void close_gap(Explanations& notes, Gap& gap, const Realigned& realigned, const ReportView& view, int record,
               std::int64_t at);
// After golden.txt's last line (at its end, at): the pairs lacking after the last record in order.
void close_end(Explanations& notes, const Gap& gap, const Realigned& realigned, const ReportView& view,
               std::int64_t at);
// What the listing at line at says of its order: nothing when it is in order.
void explain_order(Explanations& notes, Gap& gap, const Realigned& realigned, const ReportView& view,
                   int record, std::int64_t at);
// A listing of a pair the report has no line for, or a repeat: the note, at its first such line.
void explain_listing(Explanations& notes, const Realigned& realigned, ReportView& view, Pair pair,
                     std::int64_t at);
