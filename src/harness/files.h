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
    // Where the run is, as the user reaches it from where it started: "" or
    // the folders -C named, each followed by '/'. Standard error names each
    // file after it; the console's texts never do.
    const char* folder = "";
};

// What stopped a file from being opened or used, for the harness's words.
enum class FileFault {
    none,
    system,          // the call failed: error holds errno
    not_regular,     // a directory, a FIFO, a device
    symbolic_link,   // out.txt is a symbolic link (or a junction), to anything or nothing: never written
                     // through
    hard_links,      // out.txt is a file with more than one name: links says how many
    same_as_input,   // the output file is the input file
    same_as_golden,  // the output file is the golden file
    is_console,      // the output file is one of the standard descriptors the program was given
    in_use,          // out.txt is locked by another process: another run, or a wrapper such as flock
    shrank,          // a file ended before a line it held, when the line was read again
};

// A descriptor opened on one of the files, or why there is none (fd -1).
struct Opened {
    int fd = -1;
    FileFault fault = FileFault::none;
    int error = 0;
    long links = 0;  // hard_links: the file's count of names
};

// Opens path for reading, without waiting on it (a FIFO, a device that
// blocks): only a regular file (links followed) is kept, then read blocking.
Opened open_to_read(const char* path, Reading how);

// Opens the output file for reading and writing without truncating it, so
// that the report is written only into a file of its own: a symbolic link at
// the name (to anything, or to nothing) is refused, and so is a regular file
// with more than one hard link; nothing is ever created or written through a
// link. A name that does not exist at all is created, exclusively (a name
// created by another run meanwhile is opened as it is, once). The descriptor
// must be a regular file and none of the others: the held input and golden
// descriptors, and the standard descriptors 0, 1 and 2, which are still the
// console's. Which refusal wins: the input or golden file (a link to one
// says so), then a symbolic link, then the console, then hard links. It is
// then locked for the run (lock_exclusive): a file another holds is refused.
Opened open_to_write(const char* path, int input_fd, int golden_fd);

// The written output file made ready to be read back from its start, on the
// very descriptor the report went to: no name is opened again, so neither a
// rename nor a umask can put another file, or no file, in its place.
Opened rewound_for_reading(const Opened& written);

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
