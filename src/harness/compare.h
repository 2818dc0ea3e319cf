// The verdict's groundwork: out.txt against the golden file, line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

// How much of each file the comparison reads at a time.
constexpr std::size_t COMPARE_BLOCK = 1 << 14;

// How a comparison ended, for the harness's words.
enum class CompareEnd {
    matched,      // every pair of lines was equal
    mismatched,   // some pair differed: its L block is on the console
    cannot_open,  // a file could not be opened: which says which, nothing was read
    cannot_read,  // a read failed part-way, for a reason other than the end of the file
};

enum class Side { yours, golden };

struct Compared {
    CompareEnd end = CompareEnd::matched;
    Side which = Side::yours;  // the file that could not be opened or read
    std::int64_t pairs = 0;    // line pairs compared (the final L counter)
    std::int64_t differing = 0;
    std::int64_t first_difference = -1;  // the first differing pair's L number
};

// Compares the lines of yours with the lines of golden and writes to console
// the L block of every differing pair (through say_difference). A stream in the
// failed state on entry counts as a file that could not be opened: nothing is
// read. A read that fails for any reason but the end of the file stops the
// comparison there. The files are read block_size bytes at a time; the result
// is the same for any size.
Compared compare_lines(std::istream& yours, std::istream& golden, std::ostream& console,
                       std::size_t block_size = COMPARE_BLOCK);

// Counts one differing pair, the counter-th, into compared.
void note_difference(Compared& compared, std::int64_t counter);

// Opens the two files (regular files only) and compares them as above.
Compared compare_files(const char* yours_path, const char* golden_path, std::ostream& console);
