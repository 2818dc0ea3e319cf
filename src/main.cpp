// apsp: solves all-pairs shortest paths for the graph in in.txt, writes the
// report to out.txt and grades it against golden.txt on the console.
// The solver is a filter on the standard streams; this driver puts the files
// behind them and takes the console back before the comparison.
// Takes no arguments but --help, -h or --version alone, which only print, and
// always returns 0: every problem is reported as text.
// in.txt and golden.txt are never written, whatever the names or the console are.
#include <iostream>
#include <string>

#include "harness/compare.h"
#include "harness/console.h"
#include "harness/files.h"
#include "harness/redirect.h"
#include "solver/solver.h"

char INFILE[] = "in.txt";
char OUTFILE[] = "out.txt";
char GOLDENFILE[] = "golden.txt";

namespace {
const char CANNOT_OPEN_INPUT[] = "Cannot open input file: ";
const char CANNOT_OPEN_OUTPUT[] = "Cannot open output file: ";
const char NOTE[] = "  Note: cout and printf are redirected to the file: ";
const char VERSION[] = "apsp " APSP_VERSION;
const char NEGATIVE_CYCLE[] = ": a cycle of negative cost passes vertex ";
const char NEGATIVE_CYCLE_END[] = ": pairs that reach it have no shortest path and are left out";

// Only as the sole argument: any other argument, or several, is ignored as it always was.
bool answered_option(int argc, char* argv[])
{
    const std::string option = argc == 2 ? argv[1] : "";
    if (option == "--help" || option == "-h") {
        std::cout << "Usage: apsp [--help | --version]\n\n"
                  << "Run apsp in a folder that holds " << INFILE << " and " << GOLDENFILE
                  << ". It reads the graph\n"
                  << "in " << INFILE << ", writes its shortest-path report to " << OUTFILE
                  << " (created, or\n"
                  << "overwritten), then compares " << OUTFILE << " line by line with " << GOLDENFILE
                  << " and prints\n"
                  << "here every pair of lines that differ, and a verdict.\n"
                  << "It takes no other arguments (any others are ignored) and reads no\n"
                  << "environment. The exit status is always 0." << std::endl;
        return true;
    }
    if (option == "--version") {
        std::cout << VERSION << std::endl;
        return true;
    }
    return false;
}

// A read error is the one thing said of the input then: what was read of it
// tells nothing more. A negative cycle is no fault of the file's, and is told
// besides.
void tell_solved(const Solved& solved)
{
    if (input_read_failed()) {
        say_unreadable(INFILE, std::cerr);
    } else if (!solved.fault.empty()) {
        std::cerr << INFILE << ": " << solved.fault << std::endl;
    }
    if (solved.negative_cycle != NO_VERTEX) {
        std::cerr << INFILE << NEGATIVE_CYCLE << solved.negative_cycle << NEGATIVE_CYCLE_END << std::endl;
    }
}
}  // namespace

int main(int argc, char* argv[])
{
    settle_console();
    if (!console_apart(INFILE, OUTFILE, GOLDENFILE) || !console_output_open() ||
        answered_option(argc, argv)) {
        return 0;
    }
    if (!readable_file(INFILE)) {
        std::cout << CANNOT_OPEN_INPUT << INFILE << std::endl;
        return 0;
    }
    if (!output_allowed(OUTFILE, INFILE, GOLDENFILE)) {
        std::cout << CANNOT_OPEN_OUTPUT << OUTFILE << std::endl;
        return 0;
    }
    std::cout << std::endl << NOTE << OUTFILE << std::endl << std::endl;
    const int console = redirect_streams(INFILE, OUTFILE, GOLDENFILE);
    if (console == OUTPUT_REFUSED) {
        std::cout << CANNOT_OPEN_OUTPUT << OUTFILE << std::endl;
    }
    if (console < 0) {
        return 0;
    }
    tell_solved(solve());
    if (!restore_console(console, OUTFILE)) {
        return 0;
    }
    compare_files(OUTFILE, GOLDENFILE, std::cout, std::cerr);
    return 0;
}
