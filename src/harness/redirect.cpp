// Redirection beneath both C standard I/O and the stream objects: the held
// input descriptor is moved onto descriptor 0 and the held output descriptor
// onto descriptor 1 with dup2; std::cin and std::cout, synchronised with C
// stdio, follow. The console's descriptor 1 is duplicated first and put back by
// dup2 afterwards. Every line written in between ends with a flush, so nothing
// of the report is still buffered when descriptor 1 turns back into the console.
// The output descriptor was checked when it was opened, before anything was
// truncated; only here, after the note, is it truncated.
#include "redirect.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "platform/platform.h"

bool console_output_open() { return is_open(STDOUT_DESCRIPTOR); }

Redirected redirect_streams(int input_fd, int output_fd)
{
    Redirected redirected;
    const Call input = duplicate_onto(input_fd, STDIN_DESCRIPTOR);
    if (input.failed()) {
        redirected.end = RedirectEnd::input_failed;
        redirected.error = input.error;
        return redirected;
    }
    std::clearerr(stdin);
    const Call console = duplicate(STDOUT_DESCRIPTOR);
    if (console.failed()) {
        redirected.end = RedirectEnd::console_failed;
        redirected.error = console.error;
        return redirected;
    }
    // Whatever a console that refused the note left in the buffer must not reach the report.
    const bool flushed = std::fflush(stdout) == 0;
    redirected.console_refused = !flushed || std::ferror(stdout) != 0 || !std::cout.good();
    std::clearerr(stdout);
    Call output = truncate_open(output_fd);
    output = output.failed() ? output : duplicate_onto(output_fd, STDOUT_DESCRIPTOR);
    if (output.failed()) {
        redirected.end = RedirectEnd::output_failed;
        redirected.error = output.error;
        return redirected;
    }
    // A console that refused the note must not silence the report.
    std::cout.clear();
    redirected.console = static_cast<int>(console.value);
    return redirected;
}

Restored restore_console(int console, int write_error)
{
    Restored restored;
    // The error number is taken at once, and handed back as a value.
    const bool flushed = std::fflush(stdout) == 0;
    restored.error = flushed ? write_error : errno;
    restored.report_written = flushed && write_error == 0 && std::cout.good() && std::ferror(stdout) == 0;
    std::clearerr(stdout);
    std::cout.clear();
    const Call back = duplicate_onto(console, STDOUT_DESCRIPTOR);
    restored.console_back = !back.failed();
    restored.error = back.failed() ? back.error : restored.error;
    return restored;
}

bool input_read_failed() { return std::ferror(stdin) != 0; }

int rewind_input()
{
    std::cin.clear();
    std::clearerr(stdin);
    // The error number is taken at once, and handed back as a value.
    return std::fseek(stdin, 0, SEEK_SET) == 0 ? 0 : errno;
}
