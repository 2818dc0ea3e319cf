// The verdict's groundwork: out.txt against the golden file, line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

#include "files.h"
#include "hints.h"
#include "line_reader.h"

// How a comparison ended, for the harness's words.
enum class CompareEnd {
    matched,      // every pair of lines was equal
    mismatched,   // some pair differed: its L block is on the console
    cannot_open,  // a file could not be opened: which says which, nothing was read
    cannot_read,  // a read failed part-way, for a reason other than the end of the file
    changed,      // out.txt as read back is not the report written: no verdict on it
};

struct Compared {
    CompareEnd end = CompareEnd::matched;
    Side which = Side::yours;           // the file that could not be opened or read
    FileFault fault = FileFault::none;  // why it could not be opened
    int error = 0;                      // the system's error number, 0 for none
    std::int64_t pairs = 0;             // line pairs compared (the final L counter)
    std::int64_t differing = 0;
    std::int64_t first_difference = -1;  // the first differing pair's L number
    std::int64_t made_equal = 0;         // pairs that only --ignore-trailing-space made equal
    // Every differing pair is the same but for presentation (same_but_presentation);
    // a pair with a line too long to hold is not.
    bool presentation_only = true;
    // Lines in each file: line feeds, plus one for a text after the last.
    std::int64_t yours_lines = 0;
    std::int64_t golden_lines = 0;
    Hints hints;
    std::uint64_t yours_digest = 0;  // of out.txt's bytes as read, as the text rules leave them (digest.h)
};

// Compares the lines of the files open on yours_fd and golden_fd, from where
// they stand, and writes to console the L block of every differing pair (in
// its own words, the ones the program has always shown). A read that fails for any reason but the
// end of the file stops the comparison there. The files are read block_size
// bytes at a time, and at most line_most bytes of a line are held; the result
// is the same for any sizes. With ignore_trailing_space, lines that differ
// only in blanks and tabs at their ends are equal, and counted (made_equal).
Compared compare_lines(int yours_fd, int golden_fd, std::ostream& console,
                       std::size_t block_size = COMPARE_BLOCK, std::size_t line_most = LINE_MOST,
                       bool ignore_trailing_space = false);

// Counts one differing pair, the counter-th, into compared.
void note_difference(Compared& compared, std::int64_t counter);

// One pass of the comparison's pairing of lines: the next line of each file,
// the golden one without its last CR (take_off_cr). A file at its end keeps
// its last line for the passes after, so extra lines on one side are compared
// against the other side's last line; the passes end once both files have
// ended, but a last line without a line feed is still compared.
enum class PassEnd {
    pair,          // a pair to compare, and more may follow
    last_pair,     // a pair to compare, and then the comparison ends
    done,          // both files had ended: no pair
    yours_failed,  // a read failed: the side's reader says why
    golden_failed,
};
struct Pass {
    PassEnd end = PassEnd::done;
    Read yours = Read::nothing;  // what each reader delivered
    Read golden = Read::nothing;
};
Pass next_pass(Reader& yours, Reader& golden);

// Compares the report with the held golden file, as above: the report on
// the descriptor it was written on, rewound (rewound_for_reading); when
// either could not be opened, nothing is compared. A comparison that read
// out.txt to its end whose bytes are not the ones written (written_digest)
// ends in changed: the L blocks written stand, but there is no verdict.
Compared compare_report(const Opened& yours, const Opened& golden, std::uint64_t written_digest,
                        std::ostream& console, bool ignore_trailing_space = false);
