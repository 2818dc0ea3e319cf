// apsp: solves all-pairs shortest paths for the graph in in.txt, writes the
// report to out.txt and grades it against golden.txt on the console.
// The solver is a filter on the standard streams; this driver puts the files
// behind them and takes the console back before the comparison.
// Takes no arguments and always returns 0: every problem is reported as text.
#include <iostream>

#include "harness/compare.h"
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
    if (!readable_file(INFILE)) {
        std::cout << CANNOT_OPEN_INPUT << INFILE << std::endl;
        return 0;
    }
    if (!writable_output(OUTFILE, INFILE, GOLDENFILE)) {
        std::cout << CANNOT_OPEN_OUTPUT << OUTFILE << std::endl;
        return 0;
    }
    std::cout << std::endl << NOTE << OUTFILE << std::endl << std::endl;
    const int console = redirect_streams(INFILE, OUTFILE);
    if (console < 0) {
        return 0;
    }
    solve();
    if (!restore_console(console, OUTFILE)) {
        return 0;
    }
    compare_files(OUTFILE, GOLDENFILE, std::cout);
    return 0;
}
