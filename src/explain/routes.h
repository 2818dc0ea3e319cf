// Route checks: a golden record of a pair the report has, against the
// report's record for that pair.
// Rules, for the Path line, the first fault is told: a line too long for any
// report; a number a report writes otherwise (a leading zero, a plus sign,
// -0); the mode (a path in Hide-path mode, none in Show-path mode); a path
// that is not vertices joined by "->"; a vertex the graph does not have; a
// route that does not start at the source, takes a hop that is no edge,
// repeats a vertex or does not end at the target; a route longer than the
// shortest; a shortest route that is not the tie rule's (ties.h). For the
// Cost line: a number beyond 64 bits, or written otherwise; then the cost
// against the golden route's sum (or the shortest cost, in Hide-path mode, or
// when the Path line was already explained); and a Path line with no Cost
// line after it.
// Every vertex named as a fact is a vertex of the graph; a text of golden.txt
// is named as its text.
#pragma once

#include "explain.h"
#include "golden_lines.h"
#include "report_view.h"

// cost_line is nullptr when the line after the Path line is no Cost line.
void explain_record(Explanations& notes, const ReportView& view, int record, const GoldenLine& path_line,
                    const GoldenLine* cost_line);
