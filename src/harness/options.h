// The command line, and the exit status it asks for.
// Reads: the arguments after the program's name, left to right. Writes: nothing.
// Rules, as the command-line tools users know read them:
// - --help or -h, and --version or -V, are answered where they stand, when no
//   unknown option came before them; nothing else is done then;
// - --exit-code asks for the outcome as the exit status (exit_status below);
// - -- ends the options: every argument after it is an operand;
// - an argument that starts with '-' (but a lone '-') and is none of these is
//   an unknown option: the first one is refused, and nothing is done;
// - every operand ('-', a name, anything after --) is ignored, since the
//   program reads only its own files, and said to be.
// Status: tests/options_test.cpp holds this against the rules stated again,
// over random argument lists.
#pragma once

#include <vector>

enum class Asked { run, help, version, unknown_option };

struct Options {
    Asked asked = Asked::run;
    bool exit_code = false;
    int unknown = 0;           // the unknown option's place in argv, with Asked::unknown_option
    std::vector<int> ignored;  // the ignored operands' places in argv, in order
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
};

// 2 for a refused option; 1 when the answer to --help or --version could not
// be given; with --exit-code, 0 for a match, 1 for a mismatch and 2 for no
// verdict; otherwise 0, as a run without the option always ends.
int exit_status(const Options& options, RunEnd outcome);
