// The verdict: out.txt against the golden file, line by line, on the console.
#pragma once

#include <cstddef>
#include <iosfwd>

// How much of each file the comparison reads at a time.
constexpr std::size_t COMPARE_BLOCK = 1 << 14;

// Compares the lines of yours with the lines of golden and writes to console
// every differing pair and the verdict. The names go into the verdict and into
// errors. A stream in the failed state on entry counts as a file that could not
// be opened: the comparison is skipped and says so. A read that fails for any
// reason but the end of the file stops the comparison: errors names the file,
// and the console gets the skip message after the lines written so far.
// The files are read block_size bytes at a time; the result is the same for any size.
void compare_lines(std::istream& yours, std::istream& golden, const char* yours_name, const char* golden_name,
                   std::ostream& console, std::ostream& errors, std::size_t block_size = COMPARE_BLOCK);

// Opens the two files (regular files only) and compares them as above.
void compare_files(const char* yours_path, const char* golden_path, std::ostream& console,
                   std::ostream& errors);

// Says on errors that the file name could not be read.
void say_unreadable(const char* name, std::ostream& errors);
