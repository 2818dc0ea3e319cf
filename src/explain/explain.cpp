// The explanations' driver: the graph read again and solved anew on a heap
// workspace of its own (the solver's one entry, sharing nothing with the
// program's solve), out.txt read back against that solve (report_view.h),
// then golden.txt twice: once to gather its listings (realign.h), once beside
// out.txt to explain each line that differs, in line order (realign.h,
// routes.h, ties.h). It writes nothing: it returns the facts, and the
// messages have the words.
// Time: linear in the files, n^2 log n for the realignment, and the solve.
// Memory: the solve's workspace, one entry a pair of the graph, two blocks.
#include "explain.h"

#include <algorithm>
#include <istream>
#include <new>
#include <utility>

#include "golden_lines.h"
#include "notes.h"
#include "realign.h"
#include "report_view.h"
#include "routes.h"
#include "solver/graph.h"
#include "solver/report_line.h"
#include "solver/solve.h"

namespace {
Explanations unexplained(Unexplained why, int error = 0)
{
    Explanations explanations;
    explanations.why = why;
    explanations.error = error;
    return explanations;
}

Explanations walk_failed(Walk walk, const GoldenWalk& files)
{
    return walk == Walk::report_failed ? unexplained(Unexplained::report_unreadable, files.report.error)
                                       : unexplained(Unexplained::golden_unreadable, files.golden.error);
}

// The second pass's state beside the gap: where the report's end falls in
// golden.txt, whether a line past it was told, and whether the line before
// was a Cost line.
struct Stray {
    std::int64_t report_end = 0;  // the first line past the report's end (report_end)
    bool past_end_told = false;
    bool after_cost = false;
};

// A line that is no listing and no record's Cost line, when it differs.
void explain_stray(Explanations& notes, Stray& stray, const ReportView& view, const GoldenLine& line)
{
    const ReportLine read = read_of(line);
    const bool cost = read.kind == LineKind::cost;
    const bool after_cost = stray.after_cost;
    stray.after_cost = cost;
    if (!line.differs) {
        return;
    }
    if (line.at >= stray.report_end) {
        if (!stray.past_end_told) {
            keep(notes, note(Explained::past_end, line.at));
        }
        stray.past_end_told = true;
        return;
    }
    Explanation said = note(Explained::not_report_line, line.at);
    said.text = line.written;
    if (line.too_long) {
        said.kind = Explained::long_line;
        said.length = line.length;
        said.num = view.graph->num;
    } else if (cost) {
        said.kind = after_cost ? Explained::cost_repeated : Explained::cost_misplaced;
        said.number = std::string(read.cost.text);
    } else if (line.text.empty()) {
        // Empty once what a hint names is taken off (a byte-order mark, blanks at the end).
        said.kind = Explained::empty_line;
    } else if (read.kind == LineKind::path) {
        // A Path line whose numbers are no vertices of the graph.
        said.kind = Explained::lists_outside;
        said.num = view.graph->num;
        const bool source_in = read.source.fits && in_graph(view, read.source.value);
        said.number = std::string(source_in ? read.target.text : read.source.text);
    }
    keep(notes, said);
}

// Whether the line could be the Cost line of the Path line before it.
bool cost_line(const GoldenLine& line) { return line.kind == LineKind::cost; }

// The first pass: where golden.txt lists each pair; Walk::end when it was read to its end.
Walk list_golden(Realigned& realigned, const ReportView& view, GoldenWalk& files)
{
    GoldenLine line;
    Walk walk = Walk::line;
    while ((walk = next_golden_line(files, line)) == Walk::line) {
        note_listing(realigned, view, line);
    }
    return walk;
}

// A Path line, with its Cost line when the line after it is one: its record's
// kept listing, a listing of a pair listed again, or a stray line; the gap's
// ends move over its lines.
void explain_path(Explanations& notes, Gap& gap, Stray& stray, const Realigned& realigned, ReportView& view,
                  const GoldenLine& line, const GoldenLine* cost)
{
    Pair pair;
    bool in_order = false;
    if (!listed_pair(view, line, pair)) {
        explain_stray(notes, stray, view, line);
    } else {
        const int record = pair.source == pair.target ? -1 : record_of(view, pair.source, pair.target);
        if (record >= 0 && line.at == kept_listing(listing_of(realigned, view, pair))) {
            in_order = realigned.in_order[static_cast<std::size_t>(record)] != 0;
            explain_order(notes, gap, realigned, view, record, line.at);
            explain_record(notes, view, record, line, cost);
        } else {
            explain_listing(notes, realigned, view, pair, line.at);
        }
    }
    stray.after_cost = cost != nullptr;
    // The lines of a record in order close a gap; any other's may be where the next one shows.
    const bool cost_differs = cost != nullptr && cost->differs;
    if (cost_differs && gap.first_differing < 0 && !in_order) {
        gap.first_differing = cost->at;
    }
    gap.last_differing = line.differs ? line.at : gap.last_differing;
    gap.last_differing = cost_differs ? cost->at : gap.last_differing;
}

// The second pass: each line in order, with the line after it for a Path
// line's Cost line; Walk::end when golden.txt was read to its end.
Walk explain_golden(Explanations& notes, Gap& gap, const Realigned& realigned, ReportView& view,
                    GoldenWalk& files)
{
    Stray stray;
    stray.report_end = report_end(realigned, view);
    GoldenLine line;
    GoldenLine next;
    Walk walk = next_golden_line(files, line);
    while (walk == Walk::line) {
        if (line.differs && gap.first_differing < 0) {
            gap.first_differing = line.at;
        }
        if (line.kind != LineKind::path) {
            explain_stray(notes, stray, view, line);
            gap.last_differing = line.differs ? line.at : gap.last_differing;
            walk = next_golden_line(files, line);
            continue;
        }
        walk = next_golden_line(files, next);
        const bool has_cost = walk == Walk::line && cost_line(next);
        explain_path(notes, gap, stray, realigned, view, line, has_cost ? &next : nullptr);
        if (has_cost) {
            walk = next_golden_line(files, line);
        } else {
            std::swap(line, next);
        }
    }
    return walk;
}

Explanations explained(std::istream& graph_text, int report_fd, int golden_fd, std::int64_t compared_lines,
                       std::uint64_t report_digest)
{
    Graph graph;
    InputProblem problem;
    const bool counted = read_graph(graph_text, graph, problem);
    if (graph_text.bad()) {
        return unexplained(Unexplained::input_unreadable);
    }
    if (!counted || problem.kind != InputFault::none) {
        return unexplained(Unexplained::input_changed);
    }
    HeapMatrices matrices;
    ReportView view;
    view.graph = &graph;
    view.work = heap_workspace(matrices);
    view.solution = solve_graph(graph, view.work);
    int error = 0;
    switch (read_report(view, report_fd, report_digest, error)) {
    case ReportRead::read:
        break;
    case ReportRead::unreadable:
        return unexplained(Unexplained::report_unreadable, error);
    case ReportRead::changed:
        return unexplained(Unexplained::report_unreadable);
    case ReportRead::differs:
        return unexplained(Unexplained::input_changed);
    }

    // The first pass: where golden.txt lists each pair.
    Realigned realigned;
    GoldenWalk files = golden_walk(golden_fd, report_fd);
    Walk walk = list_golden(realigned, view, files);
    if (walk != Walk::end) {
        return walk_failed(walk, files);
    }
    // Read again, golden.txt must be the file the comparison read (a read at an offset that finds the end
    // early is a file that shrank).
    if (golden_lines(files) != compared_lines) {
        return unexplained(Unexplained::golden_unreadable);
    }
    settle_order(realigned, view);

    // The second pass: each line in order.
    Explanations notes;
    Gap gap;
    files = golden_walk(golden_fd, report_fd);
    walk = explain_golden(notes, gap, realigned, view, files);
    if (walk != Walk::end) {
        return walk_failed(walk, files);
    }
    if (golden_lines(files) != compared_lines) {
        return unexplained(Unexplained::golden_unreadable);
    }
    close_end(notes, gap, realigned, view, golden_lines(files));
    return notes;
}
}  // namespace

Explanation note(Explained kind, std::int64_t at, Pair pair)
{
    Explanation line;
    line.kind = kind;
    line.at = at;
    line.pair = pair;
    return line;
}

void keep(Explanations& notes, Explanation line)
{
    std::vector<Explanation>& lines = notes.lines;
    const auto place =
        std::upper_bound(lines.begin(), lines.end(), line.at,
                         [](std::int64_t at, const Explanation& kept) { return at < kept.at; });
    if (lines.size() == static_cast<std::size_t>(EXPLAINED_MOST) && place == lines.end()) {
        ++notes.rest;
        return;
    }
    lines.insert(place, std::move(line));
    if (lines.size() > static_cast<std::size_t>(EXPLAINED_MOST)) {
        lines.pop_back();
        ++notes.rest;
    }
}

Explanations explain_differences(std::istream& graph_text, int report_fd, int golden_fd,
                                 std::int64_t golden_lines, std::uint64_t report_digest)
{
    try {
        return explained(graph_text, report_fd, golden_fd, golden_lines, report_digest);
    } catch (const std::bad_alloc&) {
        return unexplained(Unexplained::out_of_memory);
    }
}
