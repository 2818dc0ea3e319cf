// Faults in the I/O calls, through the platform's table of them (calls() in
// src/platform/platform.h): the N-th read or read at an offset fails with an
// error, is interrupted (EINTR), delivers only one byte, or (at an offset)
// finds the file ended, for every N up to the calls a small comparison makes,
// of a line held in the block and of one read again in pieces. Then writing
// the report into a stream that refuses its k-th write.
// - An error, or a file that ended at an offset: no verdict, the skip message
//   with the reason on standard error, the console's lines each ended; the
//   explanations say why they are none, and never end the run.
// - An interruption or a short read: the very result of the run without one.
// - After the report's first failed write, no write is tried.
// A plain program with no test library of its own, so that it is built for
// Windows too and run under Wine; it says each broken property and fails.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "explain/explain.h"
#include "harness/compare.h"
#include "harness/files.h"
#include "messages/messages.h"
#include "platform/platform.h"
#include "solver/graph.h"
#include "solver/report.h"
#include "solver/solve.h"

namespace fs = std::filesystem;

namespace {
const FileNames FILES{"in.txt", "out.txt", "golden.txt"};
const char GRAPH[] = "3\n0 5 0\n0 0 2\n1 0 0\nShow-path\n";
const char REPORT[] =
    "Path(0,1):0->1\nCost:5\nPath(0,2):0->1->2\nCost:7\nPath(1,0):1->2->0\nCost:3\nPath(1,2):1->2\nCost:2\n"
    "Path(2,0):2->0\nCost:1\nPath(2,1):2->0->1\nCost:6\n";
// Blocks of 8 bytes and lines of at most 16 held: many reads, and the long lines read again.
constexpr std::size_t BLOCK = 8;
constexpr std::size_t LINE_MOST_HELD = 16;

int failures = 0;

void check(bool holds, const std::string& what)
{
    if (!holds) {
        ++failures;
        std::cerr << "broken: " << what << std::endl;
    }
}

// What a fault does to the N-th call of one kind.
enum class Fault { none, error, interrupted, one_byte, ended };

const char* name_of(Fault fault);

struct Plan {
    bool at_offset = false;  // the reads at an offset, or the plain ones
    long nth = 0;
    Fault fault = Fault::none;
    long seen = 0;  // calls of that kind so far
    int fd = -1;    // the descriptor of the call the fault was put on
};
Plan plan;
Calls real = system_calls();

// A run makes a few dozen calls: far more is a read that never ends.
constexpr long MOST_CALLS = 100000;

// The fault the plan puts on this call, counting it; Fault::none for most. A
// file found ended at an offset stays so: it shrank.
Fault fault_now(bool at_offset, int fd)
{
    if (at_offset != plan.at_offset) {
        return Fault::none;
    }
    if (++plan.seen > MOST_CALLS) {
        std::cerr << "broken: a read that never ends, after " << name_of(plan.fault) << " at the " << plan.nth
                  << "-th call" << std::endl;
        std::exit(1);
    }
    // The file that shrank, only: every later read of it at an offset finds the end too.
    const bool shrank = plan.fault == Fault::ended && plan.seen > plan.nth && fd == plan.fd;
    if (plan.seen == plan.nth) {
        plan.fd = fd;
    }
    return plan.seen == plan.nth || shrank ? plan.fault : Fault::none;
}

// What a call that fails, or finds the end, returns.
Call failed_as(Fault fault)
{
    return fault == Fault::ended ? Call{0, 0} : Call{-1, fault == Fault::error ? EIO : EINTR};
}

bool fails(Fault fault)
{
    return fault == Fault::error || fault == Fault::interrupted || fault == Fault::ended;
}

Call read_with_fault(int fd, char* buffer, std::size_t size)
{
    const Fault fault = fault_now(false, fd);
    return fails(fault) ? failed_as(fault)
                        : real.read(fd, buffer, fault == Fault::one_byte && size > 0 ? 1 : size);
}

Call read_at_with_fault(int fd, char* buffer, std::size_t size, std::int64_t offset)
{
    const Fault fault = fault_now(true, fd);
    return fails(fault) ? failed_as(fault)
                        : real.read_at(fd, buffer, fault == Fault::one_byte && size > 0 ? 1 : size, offset);
}

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// What one comparison and its explanations said, on the files in dir.
struct Run {
    Compared compared;
    std::string console;
    std::string errors;
    Explanations explained;
    long calls = 0;              // the calls of the planned kind that were made
    Side faulted = Side::yours;  // the file of the faulted call: out.txt (yours) or golden.txt
};

Run run_in(const fs::path& dir, bool explain)
{
    Run run;
    const Opened yours = open_to_read((dir / "out.txt").string().c_str(), Reading::bytes);
    const Opened golden = open_to_read((dir / "golden.txt").string().c_str(), Reading::bytes);
    std::ostringstream console;
    std::ostringstream errors;
    run.compared = compare_lines(yours.fd, golden.fd, console, BLOCK, LINE_MOST_HELD);
    say_compared(console, errors, run.compared, FILES);
    if (explain && run.compared.end == CompareEnd::mismatched) {
        std::ifstream graph(dir / "in.txt", std::ios::binary);
        run.explained = explain_differences(graph, yours.fd, golden.fd, run.compared.golden_lines,
                                            run.compared.yours_digest);
        say_explanations(errors, run.explained, FILES);
    }
    close_opened(yours);
    close_opened(golden);
    run.console = console.str();
    run.errors = errors.str();
    run.calls = plan.seen;
    run.faulted = plan.fd == golden.fd ? Side::golden : Side::yours;
    return run;
}

bool has_verdict(const std::string& console)
{
    return console.find("matches the goden file") != std::string::npos ||
           console.find("Files mismatch!!!") != std::string::npos;
}

const char* name_of(Fault fault)
{
    switch (fault) {
    case Fault::none:
        return "none";
    case Fault::error:
        return "an error";
    case Fault::interrupted:
        return "an interruption";
    case Fault::one_byte:
        return "one byte";
    case Fault::ended:
        return "the end";
    }
    return "";
}

// Every fault at every call of its kind, on the files in dir, against the run without one.
void faults_on(const fs::path& dir, const std::string& what, bool explain)
{
    for (const bool at_offset : {false, true}) {
        plan = Plan{at_offset, 0, Fault::none, 0};
        const Run clean = run_in(dir, explain);
        for (const Fault fault : {Fault::error, Fault::interrupted, Fault::one_byte, Fault::ended}) {
            if (fault == Fault::ended && !at_offset) {
                continue;  // a plain read that finds the end is the end of the file
            }
            for (long nth = 1; nth <= clean.calls; ++nth) {
                plan = Plan{at_offset, nth, fault, 0};
                const Run faulted = run_in(dir, explain);
                const std::string where = what + ", " + name_of(fault) + " at the " + std::to_string(nth) +
                                          (at_offset ? "-th read at an offset" : "-th read");
                if (fault == Fault::interrupted || fault == Fault::one_byte) {
                    check(faulted.console == clean.console && faulted.errors == clean.errors,
                          where + ": the run's own result\n" + faulted.console + faulted.errors);
                    continue;
                }
                // Reads made for the explanations only: the verdict stands, and the explanations say why
                // they are none (the end found where the end is, is none of the run's business).
                if (faulted.compared.end != CompareEnd::cannot_read) {
                    const bool same = faulted.errors == clean.errors && fault == Fault::ended;
                    check(faulted.console == clean.console &&
                              (same || faulted.explained.why != Unexplained::none),
                          where + ": a verdict, and why nothing is explained\n" + faulted.console +
                              faulted.errors);
                    // The file named is the one whose read failed.
                    const Unexplained why = faulted.faulted == Side::golden ? Unexplained::golden_unreadable
                                                                            : Unexplained::report_unreadable;
                    check(same || faulted.explained.why == why,
                          where + ": the file whose read failed is named\n" + faulted.errors);
                    continue;
                }
                check(!has_verdict(faulted.console), where + ": no verdict\n" + faulted.console);
                check(faulted.compared.which == faulted.faulted,
                      where + ": the file whose read failed is named");
                // Last, and on a line of its own: after the L blocks' ended lines, if any.
                const std::string skip = "  File cannot be open. Comparison is skipped.\n\n";
                const std::size_t at = faulted.console.size() - std::min(faulted.console.size(), skip.size());
                check(faulted.console.compare(at, std::string::npos, skip) == 0 &&
                          (at == 0 || faulted.console[at - 1] == '\n'),
                      where + ": the skip message last, on a line of its own\n" + faulted.console);
                const std::string reason =
                    fault == Fault::ended ? "shrank while it was read" : "Input/output error";
                check(faulted.errors.find(": it cannot be read: ") != std::string::npos &&
                          faulted.errors.find(reason) != std::string::npos,
                      where + ": the reason\n" + faulted.errors);
            }
        }
    }
    plan = Plan{};
}

// A stream buffer that refuses its refused-th write, and counts the writes tried.
struct Refusing : std::streambuf {
    int refused = 0;
    int tried = 0;
    int after = 0;  // writes tried after the refused one
    std::streamsize xsputn(const char* /*bytes*/, std::streamsize size) override
    {
        ++tried;
        after += tried > refused ? 1 : 0;
        return tried == refused ? 0 : size;
    }
    int sync() override { return 0; }
};

void report_stops_after_a_failed_write()
{
    std::istringstream text(GRAPH);
    Graph graph;
    InputProblem problem;
    read_graph(text, graph, problem);
    HeapMatrices matrices;
    const Workspace work = heap_workspace(matrices);
    const Solution solution = solve_graph(graph, work);
    for (int refused = 1; refused <= 12; ++refused) {
        Refusing buffer;
        buffer.refused = refused;
        std::ostream out(&buffer);
        const Written written = write_report(out, graph.mode, solution, work);
        const std::string where = "the report refused at its " + std::to_string(refused) + "-th write";
        check(buffer.after == 0, where + ": " + std::to_string(buffer.after) + " writes tried after it");
        check(!out.good(), where + ": the stream failed");
        (void)written;
    }
}
}  // namespace

int main()
{
    calls().read = read_with_fault;
    calls().read_at = read_at_with_fault;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path dir = fs::temp_directory_path() / ("apsp-faults-" + std::to_string(now));
    fs::create_directories(dir);
    write_file(dir / "in.txt", GRAPH);
    write_file(dir / "out.txt", REPORT);

    write_file(dir / "golden.txt", REPORT);
    faults_on(dir, "a match", false);
    std::string wrong = REPORT;
    wrong.replace(wrong.find("Cost:7"), 6, "Cost:8");
    write_file(dir / "golden.txt", wrong);
    faults_on(dir, "a mismatch, explained", true);
    // A golden line longer than the lines held: compared in pieces, read again at offsets.
    write_file(dir / "golden.txt", std::string(REPORT).insert(0, "Path(0,1):0->1->2->0->1->2->0->1\n"));
    faults_on(dir, "a long golden line", true);
    report_stops_after_a_failed_write();

    std::error_code ec;
    fs::remove_all(dir, ec);
    std::cout << (failures == 0 ? "faults: all held" : "faults: some broken") << std::endl;
    return failures == 0 ? 0 : 1;
}
