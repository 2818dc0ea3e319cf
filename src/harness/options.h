// The command line, and the exit status it asks for.
// Reads: the arguments after the program's name, left to right. Writes: nothing.
// Rules, as the command-line tools users know read them:
// - --help or -h, and --version or -V, are answered where they stand, when no
//   unknown option came before them; nothing else is done then;
// - --exit-code asks for the outcome as the exit status (exit_status below);
// - -C DIR, -CDIR, --directory=DIR and --directory DIR make the run in DIR, a
//   second one taken from the first, as make and git take them; -C as the
//   last argument, with no folder, is refused;
// - -q or --quiet drops the L blocks from the console; --json puts one JSON
//   object of the run's facts in place of the console's texts;
//   --ignore-trailing-space takes lines that differ only in blanks and tabs
//   at their ends as equal;
// - -- ends the options: every argument after it is an operand;
// - an argument that starts with '-' (but a lone '-') and is none of these is
//   an unknown option: the first one is refused, and nothing is done;
// - an operand ('-', a name, anything after --) is ignored, since the program
//   reads only its own files, and said to be; but where any of --exit-code,
//   -C, -q, --json or --ignore-trailing-space is given, the first operand is refused.
// Status: tests/options_test.cpp holds this against the rules stated again,
// over random argument lists.
#pragma once

#include <vector>

enum class Asked { run, help, version, unknown_option, missing_folder, extra_operand };

struct Options {
    Asked asked = Asked::run;
    bool exit_code = false;
    bool quiet = false;
    bool json = false;
    bool ignore_trailing_space = false;
    // The place in argv of the unknown option, of -C without its folder, or of
    // the operand refused (Asked::unknown_option, missing_folder, extra_operand).
    int unknown = 0;
    std::vector<int> ignored;              // the ignored operands' places in argv, in order
    std::vector<const char*> directories;  // -C's folders, in order, each taken from the one before
};

Options read_options(int argc, const char* const argv[]);

// How a run ended, as far as its exit status goes.
enum class RunEnd {
    match,         // the verdict: out.txt matches golden.txt, and in.txt read whole
    mismatch,      // the verdict: they differ, and in.txt read whole
    no_verdict,    // no verdict, or an in.txt that did not read whole
    not_begun,     // the console is unusable: nothing was run, answered or refused
    answered,      // --help or --version written
    not_answered,  // their text could not be written
    no_folder,     // a folder -C names cannot be entered: nothing was opened
};

// 2 for a refused option or operand, a folder that cannot be entered, and
// an answer to --help or --version that could not be written; with
// --exit-code, 0 for a match, 1 for a mismatch and 2 for no verdict, or for
// a verdict that a console refusing writes (console_refused) did not show;
// otherwise 0, as a run without the option always ends.
int exit_status(const Options& options, RunEnd outcome, bool console_refused = false);
