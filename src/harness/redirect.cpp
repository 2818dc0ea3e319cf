// Redirection beneath both C standard I/O and the stream objects: standard input
// is reopened on its file with freopen, and the output file is opened as a
// descriptor that dup2 moves onto descriptor 1; std::cin and std::cout,
// synchronised with C stdio, follow. The console's descriptor 1 is duplicated
// first and put back by dup2 afterwards. Every line written in between ends
// with a flush, so nothing of the report is still buffered when descriptor 1
// turns back into the console.
// The output file is opened without truncation and checked as opened, with
// standard input already on its file: whatever its name pointed to before (a
// link to /dev/stdin, a file swapped in after the checks by name), the
// descriptor is what gets written, so it is the descriptor that must not be
// the input, the kept file or the console. Only then is it truncated.
#include "redirect.h"

#include <cstdio>
#include <iostream>

#include "descriptors.h"
#include "files.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
#ifdef _WIN32
int open_for_writing(const char* path)
{
    return _open(path, _O_WRONLY | _O_CREAT | _O_TEXT, _S_IREAD | _S_IWRITE);
}
bool truncate_open(int fd) { return _chsize(fd, 0) == 0; }
#else
constexpr mode_t NEW_FILE_MODE = 0666;
// Non-blocking, so that a FIFO put in the file's place fails to open instead of waiting for a reader.
int open_for_writing(const char* path)
{
    return open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY, NEW_FILE_MODE);
}
bool truncate_open(int fd) { return ftruncate(fd, 0) == 0; }
#endif

bool may_take_report(int fd, int console, const char* golden)
{
    return regular_descriptor(fd) && !same_descriptors(fd, STDIN_DESCRIPTOR) &&
           !descriptor_is_file(fd, golden) && !same_descriptors(fd, console) &&
           !same_descriptors(fd, STDERR_DESCRIPTOR);
}
}  // namespace

bool console_output_open() { return is_open(STDOUT_DESCRIPTOR); }

Redirected redirect_streams(const FileNames& files)
{
    Redirected redirected;
    if (std::freopen(files.input, "r", stdin) == nullptr) {
        redirected.end = RedirectEnd::input_failed;
        return redirected;
    }
    const int console = duplicate(STDOUT_DESCRIPTOR);
    if (console < 0) {
        redirected.end = RedirectEnd::console_failed;
        return redirected;
    }
    const int report = open_for_writing(files.output);
    if (report < 0) {
        redirected.end = RedirectEnd::output_failed;
        return redirected;
    }
    if (!may_take_report(report, console, files.golden)) {
        close_descriptor(report);
        redirected.end = RedirectEnd::output_refused;
        return redirected;
    }
    // Whatever a console that refused the note left in the buffer must not reach the report.
    (void)std::fflush(stdout);
    std::clearerr(stdout);
    if (!truncate_open(report) || duplicate_onto(report, STDOUT_DESCRIPTOR) < 0) {
        close_descriptor(report);
        redirected.end = RedirectEnd::output_failed;
        return redirected;
    }
    close_descriptor(report);
    // A console that refused the note must not silence the report.
    std::cout.clear();
    redirected.console = console;
    return redirected;
}

Restored restore_console(int console)
{
    Restored restored;
    const bool flushed = std::fflush(stdout) == 0;
    restored.report_written = flushed && std::cout.good() && std::ferror(stdout) == 0;
    std::clearerr(stdout);
    std::cout.clear();
    restored.console_back = duplicate_onto(console, STDOUT_DESCRIPTOR) >= 0;
    return restored;
}

bool input_read_failed() { return std::ferror(stdin) != 0; }
