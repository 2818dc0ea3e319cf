// golden.txt's lines beside out.txt's, paired by the comparison's own pass
// (next_pass in compare.h): see golden_lines.h.
#include "golden_lines.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "explain.h"
#include "harness/compare.h"
#include "harness/hints.h"
#include "harness/line_reader.h"
#include "platform/platform.h"
#include "solver/report_line.h"

// A walk goes forward once, so explained() makes a fresh one for its second pass, with the line
// count and ended back at their start.
GoldenWalk golden_walk(int golden_fd, int report_fd)
{
    // Lines longer than a block are kept only as where they lie: no report line comes near.
    GoldenWalk walk;
    walk.golden = reader_from_start(golden_fd, text_rules(), COMPARE_BLOCK, COMPARE_BLOCK);
    walk.report = reader_from_start(report_fd, text_rules(), COMPARE_BLOCK, COMPARE_BLOCK);
    return walk;
}

Walk next_golden_line(GoldenWalk& walk, GoldenLine& line)
{
    if (walk.ended) {
        return Walk::end;
    }
    const Pass pass = next_pass(walk.report, walk.golden);
    if (pass.end == PassEnd::yours_failed) {
        return Walk::report_failed;
    }
    if (pass.end == PassEnd::golden_failed) {
        return Walk::golden_failed;
    }
    if (pass.golden != Read::line && pass.golden != Read::last_line) {
        walk.ended = true;
        return Walk::end;
    }
    walk.ended = pass.end != PassEnd::pair;
    const Line& golden = walk.golden.line;
    line.at = walk.golden.lines - 1;
    line.length = length_of(golden);
    // A long line whose bytes past the first EXPLAINED_LINE_MOST are all
    // blanks and tabs is taken without them, as a short one would be; only a
    // long line is looked at again.
    constexpr auto MOST = static_cast<std::int64_t>(EXPLAINED_LINE_MOST);
    std::int64_t kept_length = line.length;
    line.too_long = false;
    if (line.length > MOST) {
        const std::int64_t solid = solid_length_of(walk.golden);
        line.too_long = solid > MOST;
        kept_length = line.too_long ? MOST : solid;
    }
    const auto kept = static_cast<std::size_t>(kept_length);
    if (golden.in_file) {
        if (!read_piece(walk.golden, 0, kept, line.written)) {
            return Walk::golden_failed;
        }
    } else {
        line.written.assign(golden.text.substr(0, kept));
    }
    const Line& report = walk.report.line;
    line.differs = golden.in_file || report.in_file || golden.text != report.text;
    // A line read only in part loses only its byte-order mark: the blanks at the end of its part are not its
    // end.
    line.text.assign(line.too_long ? without_mark(line.written, line.at)
                                   : without_hinted(line.written, line.at));
    const ReportLine read = read_report_line(line.text);
    line.kind = read.kind;
    line.pair_unread = line.too_long && read.kind != LineKind::path && line.text.rfind(PATH_OPEN, 0) == 0;
    line.pair_fits = read.source.fits && read.target.fits;
    line.source = read.source.value;
    line.target = read.target.value;
    return Walk::line;
}

std::int64_t golden_lines(const GoldenWalk& walk) { return walk.golden.lines; }
