// The console the program was started with: its signals and its standard descriptors.
#pragma once

// Ignores the signals that a failed write would raise (a pipe whose reader is
// gone, a file-size limit), so that such a write only fails, and opens
// descriptors 0 and 2 on the null device when they were closed at start, so
// that no file the program opens takes their numbers. Runs before anything else.
void settle_console();

// True when neither standard output nor standard error is one of the files
// (links followed, hard links seen). Otherwise says which, on whichever of the
// two is not one of them (nothing when both are), and the program must write
// nothing more.
bool console_apart(const char* file1, const char* file2, const char* file3);
