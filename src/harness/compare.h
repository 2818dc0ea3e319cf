// The verdict: out.txt against the golden file, line by line, on the console.
#pragma once

#include <iosfwd>

// Compares the lines of yours with the lines of golden and writes to console
// every differing pair and the verdict. The names only go into the verdict.
// A stream in the failed state on entry counts as a file that could not be
// opened: the comparison is skipped and says so.
void compare_lines(std::istream& yours, std::istream& golden, const char* yours_name, const char* golden_name,
                   std::ostream& console);

// Opens the two files (regular files only) and compares them as above.
void compare_files(const char* yours_path, const char* golden_path, std::ostream& console);
