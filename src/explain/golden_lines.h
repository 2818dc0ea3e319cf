// golden.txt's lines as the explanations take them: each with its place, its
// text without what a hint names (hints.h), taken apart by the report's own
// reader, and whether the comparison found it to differ from out.txt's line at
// the same place.
// Reads: golden.txt and out.txt from their start, side by side, through the
// line reader, pairing their lines by the comparison's own rule (compare.h),
// so that "differs" is the comparison's word for the line.
// Rule: of a line longer than EXPLAINED_LINE_MOST bytes only its start is
// taken apart (enough to name its pair), and it is said to be too long.
// Memory: two readers' blocks and one line of at most EXPLAINED_LINE_MOST bytes.
#pragma once

#include <cstdint>
#include <string>

#include "harness/line_reader.h"
#include "solver/report_line.h"

struct GoldenLine {
    std::int64_t at = 0;
    std::string written;       // as the comparison takes it (at most EXPLAINED_LINE_MOST bytes of it)
    std::string text;          // without blanks and tabs at its end, and on L0 a byte-order mark
    std::int64_t length = 0;   // of the whole line, in bytes
    bool too_long = false;     // longer than EXPLAINED_LINE_MOST: only its start is in text
    bool pair_unread = false;  // too long, and a Path line whose pair runs past what was read
    bool differs = false;      // from out.txt's line at this place, as the comparison found
    // What the reader made of text, kept so that it is taken apart once: its
    // kind, and for a Path line its two numbers when both fit 64 bits.
    LineKind kind = LineKind::other;
    bool pair_fits = false;
    std::int64_t source = 0;
    std::int64_t target = 0;
};

// The line's text taken apart again, for the text of its parts; its views point into line.text.
inline ReportLine read_of(const GoldenLine& line) { return read_report_line(line.text); }

// Both files being read side by side.
struct GoldenWalk {
    Reader golden;
    Reader report;
    bool ended = false;  // golden.txt has delivered its last line
};

GoldenWalk golden_walk(int golden_fd, int report_fd);

// The next golden line into line: Walk::end after golden.txt's last line, or
// which side's read failed (that side's reader says why).
enum class Walk { line, end, golden_failed, report_failed };
Walk next_golden_line(GoldenWalk& walk, GoldenLine& line);

// How many lines golden.txt holds, once the walk has ended.
std::int64_t golden_lines(const GoldenWalk& walk);
