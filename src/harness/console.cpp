// The console at start. A write to a pipe whose reader is gone, or past a file
// size limit, would end the program by a signal: ignored, it is a failed write
// like any other, and the run goes on. A standard output or error that is one of
// the program's own files would have the comparison read its own lines back, or
// the console write into in.txt or golden.txt: such a run writes nothing at all.
#include "console.h"

#include <initializer_list>
#include <utility>

#include "files.h"
#include "platform/platform.h"

namespace {
void open_on_null(int fd)
{
    if (is_open(fd)) {
        return;
    }
    const Call null = open_null();
    if (!null.failed() && null.value != fd) {
        (void)duplicate_onto(static_cast<int>(null.value), fd);
        close_descriptor(static_cast<int>(null.value));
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
    ignore_write_signals();
    open_on_null(STDIN_DESCRIPTOR);
    open_on_null(STDERR_DESCRIPTOR);
}

ConsoleFiles console_files(const FileNames& files)
{
    return {which_file(STDOUT_DESCRIPTOR, files), which_file(STDERR_DESCRIPTOR, files)};
}

namespace {
// The first of the held files that descriptor fd is, or nullptr.
const char* which_held(int fd, const Held& held, const FileNames& files)
{
    const std::pair<const Opened*, const char*> opened[] = {
        {&held.input, files.input}, {&held.output, files.output}, {&held.golden, files.golden}};
    for (const auto& [file, name] : opened) {
        if (file->fd >= 0 && same_file(fd, file->fd)) {
            return name;
        }
    }
    return nullptr;
}
}  // namespace

ConsoleFiles console_held(const Held& held, const FileNames& files)
{
    return {which_held(STDOUT_DESCRIPTOR, held, files), which_held(STDERR_DESCRIPTOR, held, files)};
}
