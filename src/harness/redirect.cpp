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
const char CANNOT_READ_FROM[] = "Cannot redirect standard input to: ";
const char CANNOT_KEEP_CONSOLE[] = "Cannot duplicate the console's output descriptor";
const char CANNOT_WRITE_TO[] = "Cannot redirect standard output to: ";
const char CANNOT_WRITE[] = "Cannot write output file: ";
const char CANNOT_RESTORE[] = "Cannot restore the console's output descriptor";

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

bool may_take_report(int fd, int console, const char* keep)
{
    return regular_descriptor(fd) && !same_descriptors(fd, STDIN_DESCRIPTOR) &&
           !descriptor_is_file(fd, keep) && !same_descriptors(fd, console) &&
           !same_descriptors(fd, STDERR_DESCRIPTOR);
}
}  // namespace

bool console_output_open()
{
    if (!is_open(STDOUT_DESCRIPTOR)) {
        std::cerr << CANNOT_KEEP_CONSOLE << std::endl;
        return false;
    }
    return true;
}

int redirect_streams(const char* input, const char* output, const char* keep)
{
    if (std::freopen(input, "r", stdin) == nullptr) {
        std::cerr << CANNOT_READ_FROM << input << std::endl;
        return -1;
    }
    const int console = duplicate(STDOUT_DESCRIPTOR);
    if (console < 0) {
        std::cerr << CANNOT_KEEP_CONSOLE << std::endl;
        return -1;
    }
    const int report = open_for_writing(output);
    if (report < 0) {
        std::cerr << CANNOT_WRITE_TO << output << std::endl;
        return -1;
    }
    if (!may_take_report(report, console, keep)) {
        close_descriptor(report);
        return OUTPUT_REFUSED;
    }
    // Whatever a console that refused the note left in the buffer must not reach the report.
    (void)std::fflush(stdout);
    std::clearerr(stdout);
    if (!truncate_open(report) || duplicate_onto(report, STDOUT_DESCRIPTOR) < 0) {
        close_descriptor(report);
        std::cerr << CANNOT_WRITE_TO << output << std::endl;
        return -1;
    }
    close_descriptor(report);
    // A console that refused the note must not silence the report.
    std::cout.clear();
    return console;
}

bool restore_console(int console, const char* output)
{
    const bool flushed = std::fflush(stdout) == 0;
    const bool written = flushed && std::cout.good() && std::ferror(stdout) == 0;
    std::clearerr(stdout);
    std::cout.clear();
    if (duplicate_onto(console, STDOUT_DESCRIPTOR) < 0) {
        std::cerr << CANNOT_RESTORE << std::endl;
        return false;
    }
    if (!written) {
        std::cerr << CANNOT_WRITE << output << std::endl;
    }
    return true;
}

bool input_read_failed() { return std::ferror(stdin) != 0; }
