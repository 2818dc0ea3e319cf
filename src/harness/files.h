// Checks on the program's three files, made before any of them is used.
// Each takes the path it checks; only main knows the names.
#pragma once

#include <fstream>

// True when path is a regular file (links followed) that opens for reading.
// Anything else (missing, a directory, a FIFO, a device, unreadable) is false
// and is never opened, so nothing blocks on it.
bool readable_file(const char* path);

// Opens path for reading into file only when it is a regular file; otherwise
// leaves file in the failed state, exactly as a failed open does.
void open_regular(std::ifstream& file, const char* path);

// True when path can take the report: it is absent or a regular file, it is not
// the same file as either of the files that must stay unchanged (through a
// symbolic or a hard link), and it opens for writing. Creates path when it is
// absent, never truncates it.
bool writable_output(const char* path, const char* keep1, const char* keep2);
