// Points the standard streams at files for the solve and gives the console back.
#pragma once

// Reopens standard input on input and standard output on output, after keeping
// a duplicate of the console's output descriptor. Returns that duplicate, or -1
// after saying on std::cerr what failed (standard output is the console then).
int redirect_streams(const char* input, const char* output);

// Makes the kept descriptor standard output again. Says on std::cerr when the
// report could not be fully written to output. Returns false, after saying so on
// std::cerr, when the console could not be restored: nothing may be written to
// standard output then, since it would land in the output file.
bool restore_console(int console, const char* output);
