// Points the standard streams at files for the solve and gives the console back.
#pragma once

#include "files.h"

// True when descriptor 1, the console's output, is open.
bool console_output_open();

// How a redirection ended. Whatever failed, standard output is still the console.
enum class RedirectEnd {
    done,
    input_failed,    // standard input could not be reopened on the input file
    console_failed,  // the console's output descriptor could not be duplicated
    output_failed,   // the output file could not be truncated or made standard output
};

struct Redirected {
    RedirectEnd end = RedirectEnd::done;
    int console = -1;              // with done: the kept duplicate of the console's output descriptor
    int error = 0;                 // otherwise: the system's error number of the call that failed
    bool console_refused = false;  // a write to the console before the redirection failed
};

// Makes the input descriptor standard input, keeps a duplicate of the console's
// output descriptor, then truncates the output descriptor and makes it standard
// output. Both descriptors stay open for the caller.
Redirected redirect_streams(int input_fd, int output_fd);

struct Restored {
    bool console_back = false;    // false: nothing may be written to standard output, it is the report
    bool report_written = false;  // false: a write of the report failed
    int error = 0;                // the system's error number of the call that failed, 0 for none known
};

// Makes the kept descriptor standard output again, and tells whether the
// report was fully written; write_error is the error of the report's own
// failed write, 0 for none.
Restored restore_console(int console, int write_error);

// True when reading standard input failed for a reason other than its end.
bool input_read_failed();

// Puts standard input (still the input file) back at its start, for a second
// read; the error number when it cannot be, 0 when it is.
int rewind_input();
