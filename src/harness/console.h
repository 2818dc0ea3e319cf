// The console the program was started with: its signals and its standard descriptors.
#pragma once

// Ignores the signals that a failed write would raise (a pipe whose reader is
// gone, a file-size limit), so that such a write only fails, and opens
// descriptors 0 and 2 on the null device when they were closed at start, so
// that no file the program opens takes their numbers. Runs before anything else.
void settle_console();

#include "files.h"

// Which of the files standard output and standard error are (links followed,
// hard links seen), nullptr for none. When either is one, the program must
// write nothing to it.
struct ConsoleFiles {
    const char* output = nullptr;
    const char* errors = nullptr;
};
ConsoleFiles console_files(const FileNames& files);
// The same, by the files the run holds (file identity, hard links and renames
// seen), for a name that changed its file between the check by name and the
// opens: checked once the files are held, before the first console byte.
ConsoleFiles console_held(const Held& held, const FileNames& files);
