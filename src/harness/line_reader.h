// A file read line by line in bounded memory: the one reader of golden.txt and
// of out.txt read back, for the comparison and for the explanations.
// Reads: a descriptor, from where it stands, in blocks. Writes: nothing.
// Rules it keeps:
// - a line ends at a line feed, which is not part of it; a text after the last
//   line feed is one more line (Read::last_line), and a file that ends just
//   after a line feed delivers one empty line more (Read::end), as
//   std::getline would;
// - the platform's text rules, given as a value (TextRules from the platform
//   header): on Windows a CR just before the line feed is not part of the
//   line, and a Ctrl-Z byte ends the file;
// - the golden CR rule, take_off_cr: one carriage return off the end of a
//   golden line, so that a golden file with CR LF line ends still matches;
// - a block grows to hold a line, but no further than line_most bytes: a
//   longer line is read on to its end and kept only as where it lies in the
//   file (Line::in_file), and read again in pieces at that offset.
// Memory: the block, at most max(block_size, line_most) bytes.
// Status: the comparison fuzzer holds the comparison that reads through it
// byte for byte equal to one std::getline a line (reference/compare_per_line.h),
// with blocks of 1..16 bytes and lines of 1..4 blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "solver/digest.h"

// How much of a file is read at a time, and the most of one line held: a
// longer line is kept only as where it lies.
constexpr std::size_t COMPARE_BLOCK = 1 << 14;
constexpr std::size_t LINE_MOST = std::size_t{1} << 24;

// What one read delivered, in the terms of the stream std::getline would leave.
enum class Read {
    line,       // a line ended by a line feed: the reader goes on
    last_line,  // a last line without a line feed: the reader is at end of file
    end,        // the file ended where the line would start: an empty line, at end of file
    nothing,    // the reader was already at end of file: the line keeps its text
    error,      // a read failed for a reason other than the end of the file
};

// A line as delivered: its text in the block, or, for a line longer than a
// block may grow, only where it lies in the file.
struct Line {
    std::string_view text;
    bool in_file = false;
    std::int64_t start = 0;
    std::int64_t length = 0;
};

// One file being read: its descriptor, the block it is read into, whose bytes
// [at, fill) are read and not yet delivered, where block[0] lies in the file,
// and the line last delivered, which points into the block until the reader's
// next read.
struct Reader {
    int fd = -1;
    TextRules rules;
    std::size_t most = 0;  // the largest the block may grow
    std::string block;
    std::int64_t base = 0;
    std::size_t at = 0;
    std::size_t fill = 0;
    Line line;
    bool ended = false;      // a read found the end of the file
    std::int64_t lines = 0;  // lines delivered
    int error = 0;           // why the last read failed: the system's error number
    std::int64_t offset =
        -1;  // where the next read starts, for a reader at offsets; -1: from where the file stands
    // When set, every byte read is digested as the text rules leave it (a CR
    // before a line feed dropped on Windows), once, in the order of the file.
    Digest* digest = nullptr;
    bool cr_held = false;  // a CR at a block's end, digested or dropped by the next byte
    // For the line last delivered when it is kept in the file: its length
    // without the blanks and tabs at its end, noted as it was read (at most
    // its length), and the same without its last byte, for when a CR is taken
    // off its end. Kept here, not in Line, so that a short line costs nothing more.
    std::int64_t solid = 0;
    std::int64_t solid_before_last = 0;
};

// The reader's line without the blanks and tabs at its end: its length.
std::int64_t solid_length_of(const Reader& reader);

// The digest of every byte the reader has read, once it is at the end of its
// file: a CR held at a block's end is digested then.
std::uint64_t digest_at_end(const Reader& reader);

// A reader's position in its block once it has delivered the end of its file.
constexpr std::size_t ENDED = std::string::npos;

// A reader from where the descriptor stands, with its own reads.
Reader reader_of(int fd, TextRules rules, std::size_t block_size = COMPARE_BLOCK,
                 std::size_t line_most = LINE_MOST);
// A reader from the file's start that reads at offsets, so that the
// descriptor's own position does not move, for a file read once more.
Reader reader_from_start(int fd, TextRules rules, std::size_t block_size = COMPARE_BLOCK,
                         std::size_t line_most = LINE_MOST);

// The next line, into reader.line, counted in reader.lines.
Read next_line(Reader& reader);

std::int64_t length_of(const Line& line);

// Bytes [offset, offset + size) of the reader's line into piece; false when a
// read failed (reader.error says why) or the file now ends before them
// (reader.error is 0).
bool read_piece(Reader& reader, std::int64_t offset, std::size_t size, std::string& piece);

// Bytes read at a time to compare or write a line kept only in the file.
std::size_t piece_size(const Reader& reader);

// The golden CR rule: one carriage return off the end of the reader's line,
// when it ends in one. False, with reader.error set, when the line is kept in
// the file and its last byte cannot be read.
bool take_off_cr(Reader& reader);
