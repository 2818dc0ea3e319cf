// Checks on the program's three files, made before any of them is used, and on
// the descriptors that end up open on them. Each takes the path it checks; only
// main knows the names.
#pragma once

#include <fstream>

// True when path is a regular file (links followed) that opens for reading.
// Anything else (missing, a directory, a FIFO, a device, unreadable) is false
// and is never opened, so nothing blocks on it.
bool readable_file(const char* path);

// Opens path for reading into file only when it is a regular file; otherwise
// leaves file in the failed state, exactly as a failed open does.
void open_regular(std::ifstream& file, const char* path);

// True when path can take the report: it is absent or a regular file, neither
// it nor where it would be created is either of the files that must stay
// unchanged (through a symbolic or a hard link, or a dangling link to the same
// place), and it opens for writing. Decided by the names before anything is
// created; only then is path created when it is absent. Never truncates it.
bool output_allowed(const char* path, const char* keep1, const char* keep2);

// True when descriptor fd is open on a regular file.
bool regular_descriptor(int fd);

// True when descriptor fd is open on a regular file that is the file path names (links followed).
bool descriptor_is_file(int fd, const char* path);

// True when both descriptors are open on the same file.
bool same_descriptors(int fd1, int fd2);
