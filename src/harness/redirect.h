// Points the standard streams at files for the solve and gives the console back.
#pragma once

// What redirect_streams returns when the output file turned out, once opened,
// to be one the run must not write: nothing was truncated, and standard output
// is still the console.
constexpr int OUTPUT_REFUSED = -2;

// True when descriptor 1, the console's output, is open; otherwise says so on std::cerr.
bool console_output_open();

// Reopens standard input on input, keeps a duplicate of the console's output
// descriptor, then opens output and makes it standard output. Returns that
// duplicate; OUTPUT_REFUSED when the opened output is a regular file no more,
// or is the input, the file keep, or the console (its kept duplicate or its
// standard error); or -1 after saying on std::cerr what failed (standard
// output is the console then).
int redirect_streams(const char* input, const char* output, const char* keep);

// Makes the kept descriptor standard output again. Says on std::cerr when the
// report could not be fully written to output. Returns false, after saying so on
// std::cerr, when the console could not be restored: nothing may be written to
// standard output then, since it would land in the output file.
bool restore_console(int console, const char* output);

// True when reading standard input failed for a reason other than its end.
bool input_read_failed();
