// Opening the program's three files as descriptors, once each, and the checks
// made on the descriptors themselves, never on names that could change meaning
// between a check and a use. Each takes the path it opens; only main knows the
// names.
#pragma once

#include "platform/platform.h"

// The program's three files, by name: only main knows them.
struct FileNames {
    const char* input;
    const char* output;
    const char* golden;
};

// What stopped a file from being opened or used, for the harness's words.
enum class FileFault {
    none,
    system,          // the call failed: error holds errno
    not_regular,     // a directory, a FIFO, a device
    dangling_link,   // out.txt is a link to a file that does not exist: nothing is created through it
    same_as_input,   // the output file is the input file
    same_as_golden,  // the output file is the golden file
    is_console,      // the output file is one of the standard descriptors the program was given
    not_written,     // out.txt, opened again to be compared, is not the file the report went to
    in_use,          // out.txt is locked by another run of the program in the folder
    shrank,          // a file ended before a line it held, when the line was read again
};

// A descriptor opened on one of the files, or why there is none (fd -1).
struct Opened {
    int fd = -1;
    FileFault fault = FileFault::none;
    int error = 0;
};

// Opens path for reading, without waiting on it (a FIFO, a device that
// blocks): only a regular file (links followed) is kept, then read blocking.
Opened open_to_read(const char* path, Reading how);

// Opens the output file for writing without truncating it. An existing file
// (or a link to one) is opened as it is; a name that does not exist at all is
// created, exclusively, so that nothing is ever created through a link: a
// link whose target is missing is refused (a name created by another run
// meanwhile is opened as it is, once). The descriptor must be a regular file
// and none of the others: the held input and golden descriptors, and the
// standard descriptors 0, 1 and 2, which are still the console's. It is then
// locked for the run (lock_exclusive): a file another run holds is refused.
Opened open_to_write(const char* path, int input_fd, int golden_fd);

// Opens path for reading again, as open_to_read, and keeps it only when it is
// the very file that written_fd is open on.
Opened reopen_written(const char* path, int written_fd);

// The three files as the run holds them, opened right after the console's
// check and before the note: the comparison reads this golden descriptor,
// never the name again. hold_inputs opens the input and, when it opened, the
// golden file; hold_output then opens and locks the output, so that the
// console can be checked on the inputs before anything is created.
struct Held {
    Opened input;
    Opened golden;
    Opened output;
    int lock_error = 0;  // the output file could not be locked, the file system has no locks: why
};
Held hold_inputs(const FileNames& files);
void hold_output(Held& held, const FileNames& files);

// Closes a descriptor that open_to_read or open_to_write gave.
void close_opened(const Opened& opened);

// True when descriptor fd is open on a regular file that is the file path names (links followed).
bool descriptor_is_file(int fd, const char* path);
// True when the two descriptors are open on the same regular file.
bool same_file(int fd, int other);
