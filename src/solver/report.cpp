// The report: for every pair i != k with cost[i][k] < INF (i outer, k inner),
// "Path(i,k):" and then either a line end (Hide-path) or the path (Show-path),
// and "Cost:" with the distance, which is the exact one where the relaxation
// took its exact path. Any other mode writes nothing. Each line is put
// together whole, in the words of report_line.h, then written to the stream's
// buffer and flushed: every line reaches the output in one write before the
// next one is formatted. Reads nothing but the solution.
// The plain twin is plain_write_report in reference/plain.h, one stream
// insertion a token; the solver fuzzer holds the two byte for byte equal on
// every input, and ctest replays it over the cases' inputs (solver_fuzz_replay).
#include "report.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <streambuf>

#include "digest.h"
#include "report_line.h"
#include "solve.h"

namespace {
// The cost line's room after the path line's.
constexpr std::size_t COST_ROOM = 32;
// Records are gathered here and digested a few thousand bytes at a time: one
// CRC call a record cost as much again as the CRC of its bytes.
constexpr std::size_t DIGEST_BATCH = 4096;

// Straight to the stream's buffer: one write and one flush, as out.write and
// out.flush would do, without their sentries. A failed write or flush fails
// the stream, with the system's error number taken at once, and after that
// nothing more is written, as with the stream.
inline void write_line(std::ostream& out, const char* line, char* end, int& error)
{
    *end++ = '\n';
    std::streambuf* const buffer = out.rdbuf();
    const std::streamsize length = end - line;
    if (out.good() && (buffer->sputn(line, length) != length || buffer->pubsync() != 0)) {
        error = errno;
        out.setstate(std::ios::badbit);
    }
}
}  // namespace

Written write_report(std::ostream& out, Mode mode, const Solution& solution, const Workspace& workspace)
{
    Digest digest;
    Written written;
    if (mode == Mode::none) {
        written.digest = digest_value(digest);
        return written;
    }
    // Copies, so that no write to the stream can make the loop read them again.
    const Workspace work = workspace;
    const bool exact_costs = solution.exact_costs;
    const bool show = mode == Mode::show_path;
    const int num = solution.num;
    // The Path line ends at end, the Cost line follows it, so that a record's
    // two lines are copied to the digest's batch in one go.
    char line[LINE_CAPACITY + COST_ROOM];
    char batch[DIGEST_BATCH + LINE_CAPACITY + COST_ROOM];
    std::size_t batched = 0;
    char* const end = line + LINE_CAPACITY - 1;
    char* const cost_start = end + 1;
    for (int i = 0; i < num; ++i) {
        const int* const cost_i = work.cost[i];
        for (int k = 0; k < num; ++k) {
            if (!reported(work, i, k)) {
                continue;
            }
            char* const start = put_path_line(end, work.from[i], num, i, k, show);
            write_line(out, start, end, written.error);
            char* const cost_end = exact_costs ? put_cost_line(cost_start, work.exact[i][k])
                                               : put_cost_line(cost_start, cost_i[k]);
            write_line(out, cost_start, cost_end, written.error);
            const auto record = static_cast<std::size_t>(cost_end + 1 - start);
            std::memcpy(batch + batched, start, record);
            batched += record;
            if (batched >= DIGEST_BATCH) {
                digest_bytes(digest, batch, batched);
                batched = 0;
            }
        }
    }
    digest_bytes(digest, batch, batched);
    written.digest = digest_value(digest);
    return written;
}
