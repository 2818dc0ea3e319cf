// Redirection beneath both C standard I/O and the stream objects: freopen moves
// descriptor 0 or 1 onto a file, and std::cin and std::cout, synchronised with
// C stdio, follow. The console's descriptor 1 is duplicated before standard
// output is reopened, since freopen closes it; dup2 later puts it back as 1.
// Every line written in between ends with a flush, so nothing of the report is
// still buffered when descriptor 1 turns back into the console.
#include "redirect.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
constexpr int STDOUT_DESCRIPTOR = 1;

const char CANNOT_READ_FROM[] = "Cannot redirect standard input to: ";
const char CANNOT_KEEP_CONSOLE[] = "Cannot duplicate the console's output descriptor";
const char CANNOT_WRITE_TO[] = "Cannot redirect standard output to: ";
const char CANNOT_WRITE[] = "Cannot write output file: ";
const char CANNOT_RESTORE[] = "Cannot restore the console's output descriptor";

#ifdef _WIN32
int duplicate(int fd) { return _dup(fd); }
int duplicate_onto(int fd, int target) { return _dup2(fd, target); }
#else
int duplicate(int fd) { return dup(fd); }
int duplicate_onto(int fd, int target) { return dup2(fd, target); }
#endif
}  // namespace

int redirect_streams(const char* input, const char* output)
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
    if (std::freopen(output, "w", stdout) == nullptr) {
        duplicate_onto(console, STDOUT_DESCRIPTOR);
        std::cerr << CANNOT_WRITE_TO << output << std::endl;
        return -1;
    }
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
