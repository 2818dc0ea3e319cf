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
#include "messages/json_result.h"
#include "messages/messages.h"
#include "messages/out_of_memory.h"
#include "solver/solver.h"

char INFILE[] = "in.txt";
char OUTFILE[] = "out.txt";
char GOLDENFILE[] = "golden.txt";

namespace {
const FileNames FILES{INFILE, OUTFILE, GOLDENFILE};
// The files as the messages name them: on standard error, after the folder -C
// named, which lives as long as the run (the out-of-memory handler reads it too).
FileNames files = FILES;
std::string run_folder;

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

// The facts --json gives, before anything is known of the run: the files' names.
RunFacts facts_of(const FileNames& names)
{
    RunFacts facts;
    facts.input.name = std::string(names.folder) + names.input;
    facts.output.name = std::string(names.folder) + names.output;
    facts.golden.name = std::string(names.folder) + names.golden;
    return facts;
}

// Why a file could not be opened, as standard error says it.
std::string problem_of(const Opened& opened, const FileState& file)
{
    return file_problem_line(file.name, opened.fault, opened.error, opened.links, files);
}

// The comparison's end, for --json: the file it could not open or read, and why.
void facts_of_comparison(RunFacts& facts, const Compared& compared)
{
    const std::string line = compared_problem_line(compared, files);
    if (!line.empty()) {
        FileState& file = compared.which == Side::golden ? facts.golden : facts.output;
        file.problem = line;
        file.error = compared.error;
    }
}

// A verdict counts only on the report of a graph that read whole.
Verdict verdict_of(const Solved& solved, const Compared& compared)
{
    if (solved.problem.kind != InputFault::none) {
        return Verdict::not_read_whole;
    }
    switch (compared.end) {
    case CompareEnd::matched:
        return Verdict::match;
    case CompareEnd::mismatched:
        return Verdict::mismatch;
    default:
        return Verdict::skipped;
    }
}

// The run's end, as far as its exit status goes, from its verdict.
RunEnd run_end_of(const Solved& solved, const Compared& compared)
{
    const Verdict verdict = verdict_of(solved, compared);
    return verdict == Verdict::match      ? RunEnd::match
           : verdict == Verdict::mismatch ? RunEnd::mismatch
                                          : RunEnd::no_verdict;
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
    run_folder = entered.folder;
    files.folder = run_folder.c_str();
    if (!console_usable()) {
        return exit_status(options, RunEnd::not_begun);
    }
    if (options.asked != Asked::run) {
        return exit_status(options, answer(options, argv));
    }
    // With --json the console's texts, and standard error's summary, hints and
    // explanations, give way to one object of the run's facts.
    std::ostream nowhere(nullptr);
    std::ostream& console = options.json ? nowhere : std::cout;
    std::ostream& told = options.json ? nowhere : std::cerr;
    RunFacts facts = facts_of(files);
    bool console_refused = false;
    // With --exit-code, a console that refuses writes leaves no verdict to trust.
    Options with_exit_code = options;
    with_exit_code.exit_code = true;
    auto ended = [&](RunEnd end, Verdict verdict) {
        if (options.json) {
            facts.verdict = verdict;
            facts.exit_status = exit_status(with_exit_code, end, console_refused || !std::cout.good());
            say_json(std::cout, facts, files);
        }
        return exit_status(options, end, console_refused || !std::cout.good());
    };
    say_arguments_ignored(std::cerr, options, argv, files, any_folder(argv, options.ignored));
    Held held = hold_inputs(FILES);
    if (!console_not_held(held)) {
        return exit_status(options, RunEnd::no_verdict);
    }
    if (held.input.fd < 0) {
        say_cannot_open_input(console, std::cerr, held.input, files);
        facts.input.problem = problem_of(held.input, facts.input);
        facts.input.error = held.input.error;
        return ended(RunEnd::no_verdict, Verdict::no_input);
    }
    // What the run needs up to its report is allocated before out.txt is opened.
    const std::string note = note_of(files);
    Graph graph = graph_with_room();
    hold_output(held, FILES);
    if (held.output.fd < 0) {
        say_cannot_open_output(console, std::cerr, held.output, files);
        facts.output.problem = problem_of(held.output, facts.output);
        facts.output.error = held.output.error;
        return ended(RunEnd::no_verdict, Verdict::refused);
    }
    say_lock_unsupported(std::cerr, held, files);
    say_note(console, note);
    const Redirected redirected = redirect_streams(held.input.fd, held.output.fd);
    console_refused = redirected.console_refused;
    if (redirected.end != RedirectEnd::done) {
        say_redirect_failed(std::cerr, redirected, files);
        return ended(RunEnd::no_verdict, Verdict::skipped);
    }
    const Solved solved = solve(graph);
    const bool read_failed = input_read_failed();
    say_solved(std::cerr, solved, read_failed, files, !options.json);
    facts.negative_cycle = solved.negative_cycle;
    facts.input.problem = solved_problem_line(solved, read_failed, files);
    const Restored restored = restore_console(redirected.console, solved.write_error);
    facts.output.problem = report_problem_line(restored, files);
    facts.output.error = facts.output.problem.empty() ? 0 : restored.error;
    say_restored(std::cerr, restored, files);
    const Verdict whole =
        solved.problem.kind != InputFault::none || read_failed ? Verdict::not_read_whole : Verdict::skipped;
    if (!restored.console_back) {
        return ended(RunEnd::no_verdict, whole);
    }
    // A verdict on part of a report, or on the report of part of a graph, could be a false match.
    if (!restored.report_written || read_failed) {
        say_comparison_skipped(console);
        return ended(RunEnd::no_verdict, whole);
    }
    const Opened report = rewound_for_reading(held.output);
    std::ostream& pairs = options.quiet ? nowhere : console;  // -q: the L blocks go nowhere
    const Compared compared =
        compare_report(report, held.golden, solved.report_digest, pairs, options.ignore_trailing_space);
    facts.compared = &compared;
    facts_of_comparison(facts, compared);
    say_compared(console, std::cerr, compared, files);
    out_of_memory_after_verdict(exit_status(options, run_end_of(solved, compared), console_refused));
    say_made_equal(told, compared, options.ignore_trailing_space);
    say_summary(told, compared, files);
    Explanations explanations;
    if (!options.quiet) {
        explanations = explained(solved, compared, report, held.golden);
        facts.explanations = &explanations;
        say_explanations(told, explanations, files);
    }
    return ended(run_end_of(solved, compared), verdict_of(solved, compared));
}
