// apsp: solves all-pairs shortest paths for the graph in in.txt, writes the
// report to out.txt and grades it against golden.txt on the console.
// The solver is a filter on the standard streams; this driver puts the files
// behind them and takes the console back before the comparison.
// Takes no arguments and always returns 0: every problem is reported as text.
// in.txt and golden.txt are never written, whatever the names or the console are.
#include <iostream>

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
}  // namespace

int main()
{
    settle_console();
    if (!console_apart(INFILE, OUTFILE, GOLDENFILE) || !console_output_open()) {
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
    solve();
    if (input_read_failed()) {
        say_unreadable(INFILE, std::cerr);
    }
    if (!restore_console(console, OUTFILE)) {
        return 0;
    }
    compare_files(OUTFILE, GOLDENFILE, std::cout, std::cerr);
    return 0;
}
