// apsp: solves all-pairs shortest paths for the graph in in.txt, writes the
// report to out.txt and grades it against golden.txt on the console.
// The solver is a filter on the standard streams; this driver puts the files
// behind them and takes the console back before the comparison.
// Its options are read first and touch nothing (harness/options.h); a run
// returns 0, or with --exit-code the outcome as its status, and says every
// problem as text, in the words of messages/ (messages/sentences.cpp).
// in.txt and golden.txt are never written, whatever the names or the console are.
#include <iostream>
#include <string>

#include "explain/explain.h"
#include "harness/compare.h"
#include "harness/console.h"
#include "harness/files.h"
#include "harness/folder.h"
#include "harness/options.h"
#include "harness/redirect.h"
#include "messages/messages.h"
#include "messages/out_of_memory.h"
#include "solver/solver.h"

char INFILE[] = "in.txt";
char OUTFILE[] = "out.txt";
char GOLDENFILE[] = "golden.txt";

namespace {
const FileNames FILES{INFILE, OUTFILE, GOLDENFILE};
// The files as the messages name them: on standard error, after the folder -C named.
FileNames files = FILES;

// --help, --version, or an unknown option, a -C without its folder, an
// operand where options for grading were given: answered, or refused, and
// nothing else done.
RunEnd answer(const Options& options, const char* const argv[])
{
    switch (options.asked) {
    case Asked::unknown_option:
        say_unknown_option(std::cerr, argv[options.unknown]);
        return RunEnd::not_answered;
    case Asked::missing_folder:
        say_missing_folder(std::cerr, argv[options.unknown]);
        return RunEnd::not_answered;
    case Asked::extra_operand:
        say_extra_operand(std::cerr, argv[options.unknown], FILES);
        return RunEnd::not_answered;
    default:
        break;
    }
    const int error =
        options.asked == Asked::help ? say_help(std::cout, FILES) : say_version(std::cout, APSP_VERSION);
    if (error != 0) {
        say_write_error(std::cerr, error);
        return RunEnd::not_answered;
    }
    return RunEnd::answered;
}

// True when the console is neither closed nor one of the files; otherwise says why.
bool console_usable()
{
    const ConsoleFiles clash = console_files(FILES);
    if (clash.output != nullptr || clash.errors != nullptr) {
        say_console_files(std::cout, std::cerr, clash, files);
        return false;
    }
    if (!console_output_open()) {
        say_console_output_closed(std::cerr);
        return false;
    }
    return true;
}

// True when the console is none of the files as held, which a name may have
// come to be since the check by name; otherwise says so, on whichever stream is not.
bool console_not_held(const Held& held)
{
    const ConsoleFiles clash = console_held(held, FILES);
    if (clash.output != nullptr || clash.errors != nullptr) {
        say_console_files(std::cout, std::cerr, clash, files);
        return false;
    }
    return true;
}

// A verdict counts only on the report of a graph that read whole.
RunEnd run_end_of(const Solved& solved, const Compared& compared)
{
    if (solved.problem.kind != InputFault::none) {
        return RunEnd::no_verdict;
    }
    switch (compared.end) {
    case CompareEnd::matched:
        return RunEnd::match;
    case CompareEnd::mismatched:
        return RunEnd::mismatch;
    default:
        return RunEnd::no_verdict;
    }
}

// After a mismatch, why the golden lines differ, from the graph read again;
// only a graph that read whole the first time is, and only then is in.txt rewound.
Explanations explained(const Solved& solved, const Compared& compared, const Opened& report,
                       const Opened& golden)
{
    Explanations none;
    if (compared.end != CompareEnd::mismatched || solved.problem.kind != InputFault::none ||
        input_read_failed()) {
        return none;
    }
    none.error = rewind_input();
    if (none.error != 0) {
        none.why = Unexplained::input_unreadable;
        return none;
    }
    Explanations explanations =
        explain_differences(std::cin, report.fd, golden.fd, compared.golden_lines, compared.yours_digest);
    // A failed read shows only in stdio's error flag: the synced stream takes it for the file's end.
    if (input_read_failed()) {
        explanations = none;
        explanations.why = Unexplained::input_unreadable;
    }
    return explanations;
}
}  // namespace

int main(int argc, char* argv[])
{
    end_on_out_of_memory(files);
    settle_console();
    const Options options = read_options(argc, argv);
    out_of_memory_ends_with(exit_status(options, RunEnd::no_verdict));
    const Entered entered = options.asked == Asked::run ? enter_folders(options.directories) : Entered{};
    if (!entered.done) {
        say_folder_unusable(std::cerr, entered.failed, entered.error);
        return exit_status(options, RunEnd::no_folder);
    }
    files.folder = entered.folder.c_str();
    if (!console_usable()) {
        return exit_status(options, RunEnd::not_begun);
    }
    if (options.asked != Asked::run) {
        return exit_status(options, answer(options, argv));
    }
    // With --exit-code, a console that refuses writes leaves no verdict to trust.
    auto ended = [&options](RunEnd end, bool refused) {
        return exit_status(options, end, refused || !std::cout.good());
    };
    say_arguments_ignored(std::cerr, options, argv, files, any_folder(argv, options.ignored));
    Held held = hold_inputs(FILES);
    if (!console_not_held(held)) {
        return ended(RunEnd::no_verdict, false);
    }
    if (held.input.fd < 0) {
        say_cannot_open_input(std::cout, std::cerr, held.input, files);
        return ended(RunEnd::no_verdict, false);
    }
    // What the run needs up to its report is allocated before out.txt is opened.
    const std::string note = note_of(files);
    Graph graph = graph_with_room();
    hold_output(held, FILES);
    if (held.output.fd < 0) {
        say_cannot_open_output(std::cout, std::cerr, held.output, files);
        return ended(RunEnd::no_verdict, false);
    }
    say_lock_unsupported(std::cerr, held, files);
    say_note(std::cout, note);
    const Redirected redirected = redirect_streams(held.input.fd, held.output.fd);
    if (redirected.end != RedirectEnd::done) {
        say_redirect_failed(std::cerr, redirected, files);
        return ended(RunEnd::no_verdict, redirected.console_refused);
    }
    const Solved solved = solve(graph);
    const bool read_failed = input_read_failed();
    say_solved(std::cerr, solved, read_failed, files);
    const Restored restored = restore_console(redirected.console, solved.write_error);
    say_restored(std::cerr, restored, files);
    if (!restored.console_back) {
        return ended(RunEnd::no_verdict, redirected.console_refused);
    }
    // A verdict on part of a report, or on the report of part of a graph, could be a false match.
    if (!restored.report_written || read_failed) {
        say_comparison_skipped(std::cout);
        return ended(RunEnd::no_verdict, redirected.console_refused);
    }
    const Opened report = rewound_for_reading(held.output);
    std::ostream no_pairs(nullptr);  // -q: the L blocks go nowhere
    const Compared compared =
        compare_report(report, held.golden, solved.report_digest, options.quiet ? no_pairs : std::cout,
                       options.ignore_trailing_space);
    say_compared(std::cout, std::cerr, compared, files);
    out_of_memory_after_verdict(ended(run_end_of(solved, compared), redirected.console_refused));
    say_made_equal(std::cerr, compared, options.ignore_trailing_space);
    say_summary(std::cerr, compared, files);
    if (!options.quiet) {
        say_explanations(std::cerr, explained(solved, compared, report, held.golden), files);
    }
    return ended(run_end_of(solved, compared), redirected.console_refused);
}
