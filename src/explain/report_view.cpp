// out.txt read back and checked, line for line, against the fresh solve's
// report, written by the report's own writer: see report_view.h.
#include "report_view.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "harness/line_reader.h"
#include "platform/platform.h"
#include "solver/graph.h"
#include "solver/report_line.h"
#include "solver/solve.h"

bool in_graph(const ReportView& view, std::int64_t vertex) { return vertex >= 0 && vertex < view.graph->num; }

int record_of(const ReportView& view, int source, int target)
{
    return view.record[cell_of(view.graph->num, source, target)];
}

std::string report_line_at(const ReportView& view, std::int64_t at)
{
    const auto place = static_cast<std::size_t>(at / 2);
    if (at < 0 || place >= view.pairs.size()) {
        return "";
    }
    const Pair pair = view.pairs[place];
    char line[LINE_CAPACITY];
    char* const end = line + LINE_CAPACITY - 1;
    if (at % 2 == 0) {
        const char* const start =
            put_path_line(end, view.work.from[pair.source], view.graph->num, pair.source, pair.target,
                          view.graph->mode == Mode::show_path);
        return std::string(start, static_cast<std::size_t>(end - start));
    }
    const std::int64_t cost = cost_of(view.solution, view.work, pair.source, pair.target);
    return std::string(line, put_cost_line(line, cost));
}

std::vector<int> kept_route(const ReportView& view, int record)
{
    const Pair pair = view.pairs[static_cast<std::size_t>(record)];
    return route_of(view.work, view.graph->num, pair.source, pair.target);
}

std::int64_t kept_cost(const ReportView& view, int record)
{
    const Pair pair = view.pairs[static_cast<std::size_t>(record)];
    return cost_of(view.solution, view.work, pair.source, pair.target);
}

ReportRead read_report(ReportView& view, int report_fd, std::uint64_t compared_digest, int& error)
{
    const int n = view.graph->num;
    view.record.assign(cell_of(n, n, 0), -1);
    // The pairs the fresh solve reports, in the report's order.
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            if (reported(view.work, i, k)) {
                view.record[cell_of(n, i, k)] = static_cast<int>(view.pairs.size());
                view.pairs.push_back(Pair{i, k});
            }
        }
    }
    // Read to its end, whatever it holds, so that its digest says whether it is still the file compared.
    Digest digest;
    Reader reader = reader_from_start(report_fd, text_rules());
    reader.digest = &digest;
    const auto lines = static_cast<std::int64_t>(2 * view.pairs.size());
    bool differs = false;
    for (std::int64_t at = 0;; ++at) {
        const Read read = next_line(reader);
        if (read == Read::error) {
            error = reader.error;
            return ReportRead::unreadable;
        }
        if (read != Read::line && read != Read::last_line) {
            if (digest_at_end(reader) != compared_digest) {
                return ReportRead::changed;
            }
            return differs || at != lines ? ReportRead::differs : ReportRead::read;
        }
        if (differs) {
            continue;
        }
        // The fresh report's line, taken apart by the reader too, so that the two agree on the format.
        const std::string fresh = report_line_at(view, at);
        const ReportLine taken = read_report_line(reader.line.text);
        const LineKind due = at % 2 == 0 ? LineKind::path : LineKind::cost;
        differs = at >= lines || reader.line.in_file || reader.line.text != fresh || taken.kind != due;
    }
}
