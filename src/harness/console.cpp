// The console at start. A write to a pipe whose reader is gone, or past a file
// size limit, would end the program by a signal: ignored, it is a failed write
// like any other, and the run goes on. A standard output or error that is one of
// the program's own files would have the comparison read its own lines back, or
// the console write into in.txt or golden.txt: such a run writes nothing at all.
#include "console.h"

#include <csignal>
#include <cstdio>
#include <initializer_list>

#include "descriptors.h"
#include "files.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#endif

namespace {
#ifdef _WIN32
const char NULL_DEVICE[] = "NUL";
int open_null() { return _open(NULL_DEVICE, _O_RDWR); }
#else
const char NULL_DEVICE[] = "/dev/null";
int open_null() { return open(NULL_DEVICE, O_RDWR); }
#endif

void open_on_null(int fd)
{
    if (is_open(fd)) {
        return;
    }
    const int null = open_null();
    if (null >= 0 && null != fd) {
        duplicate_onto(null, fd);
        close_descriptor(null);
    }
}

// The first of the files that descriptor fd is, or nullptr.
const char* which_file(int fd, const FileNames& files)
{
    for (const char* file : {files.input, files.output, files.golden}) {
        if (descriptor_is_file(fd, file)) {
            return file;
        }
    }
    return nullptr;
}
}  // namespace

void settle_console()
{
#ifdef SIGPIPE
    (void)std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
    (void)std::signal(SIGXFSZ, SIG_IGN);
#endif
    open_on_null(STDIN_DESCRIPTOR);
    open_on_null(STDERR_DESCRIPTOR);
}

ConsoleFiles console_files(const FileNames& files)
{
    return {which_file(STDOUT_DESCRIPTOR, files), which_file(STDERR_DESCRIPTOR, files)};
}
