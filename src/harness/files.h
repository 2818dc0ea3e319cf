// Checks on the program's three files, made before any of them is used, and on
// the descriptors that end up open on them. Each takes the path it checks; only
// main knows the names.
#pragma once

#include <fstream>

// The program's three files, by name: only main knows them.
struct FileNames {
    const char* input;
    const char* output;
    const char* golden;
};

// True when path is a regular file (links followed) that opens for reading.
// Anything else (missing, a directory, a FIFO, a device, unreadable) is false
// and is never opened, so nothing blocks on it.
bool readable_file(const char* path);

// Opens path for reading into file only when it is a regular file; otherwise
// leaves file in the failed state, exactly as a failed open does.
void open_regular(std::ifstream& file, const char* path);

// True when the output file can take the report: it is absent or a regular
// file, neither it nor where it would be created is the input or the golden file (through a symbolic or a
// hard link, or a dangling link to the same place), and it opens for writing. Decided by the names before
// anything is created; only then is path created when it is absent. Never truncates it.
bool output_allowed(const FileNames& files);

// True when descriptor fd is open on a regular file.
bool regular_descriptor(int fd);

// True when descriptor fd is open on a regular file that is the file path names (links followed).
bool descriptor_is_file(int fd, const char* path);

// True when both descriptors are open on the same file.
bool same_descriptors(int fd1, int fd2);
