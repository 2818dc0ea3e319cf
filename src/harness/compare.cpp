// Reads both files in blocks and cuts them into lines, a pair of lines per
// pass, counting pairs from 0; every console byte is what one std::getline per
// line would give. One carriage return is removed from the end of a golden
// line, so a golden file with CR LF line ends still matches; an output line is
// never trimmed. A reader at end of file keeps its last line, so extra lines on
// one side are compared against the other side's last line. The loop ends once
// both readers are finished, but a last line delivered without a line feed in
// that same pass is still compared: a missing final line is never taken for a
// match. A read that fails for any other reason (an I/O error, a line longer
// than the memory the program can get) has not reached the end: the comparison
// stops there and gives no verdict, since a verdict on part of a file could be
// a false match. Memory holds the longest line and a block, never a whole file.
// Every console line ends with std::endl.
#include "compare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "files.h"

namespace {
const char SKIPPED[] = "  File cannot be open. Comparison is skipped.";
const char CANNOT_READ[] = "Cannot read file: ";
const char EXPECT[] = "  expect: ";
const char YOURS[] = "  yours : ";
const char MATCH_OPEN[] = "  ^__^ Output file ";
const char MATCH_MIDDLE[] = " matches the goden file ";
const char MATCH_CLOSE[] = ".";
const char MISMATCH[] = "  Files mismatch!!!";

// A reader's position in its block once it has delivered the end of its file.
constexpr std::size_t ENDED = std::string::npos;

// What one read delivered, in the terms of the stream std::getline would leave.
enum class Read {
    line,       // a line ended by a line feed: the reader goes on
    last_line,  // a last line without a line feed: the reader is at end of file
    end,        // the file ended where the line would start: an empty line, at end of file
    nothing,    // the reader was already at end of file: the line keeps its text
    error,      // a read failed for a reason other than the end of the file
};

// Reads more of file into block, whose bytes [at, fill) are read and not yet
// delivered: they move to the front first, and the block grows only for a line
// longer than it. False on a read error, or when the block cannot grow: a line
// too long for memory is a file that cannot be read, and this is the one place
// that catches the allocation failure, so that it never ends the program.
bool read_more(std::istream& file, std::string& block, std::size_t& at, std::size_t& fill)
{
    std::memmove(block.data(), block.data() + at, fill - at);
    fill -= at;
    at = 0;
    if (fill == block.size()) {
        try {
            block.resize(2 * block.size());
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    file.read(block.data() + fill, static_cast<std::streamsize>(block.size() - fill));
    fill += static_cast<std::size_t>(file.gcount());
    return !file.bad();
}

// The next line of file into line, which points into block until the next read
// of the same reader; block[at, fill) holds what is read and not yet delivered.
Read next_line(std::istream& file, std::string& block, std::size_t& at, std::size_t& fill,
               std::string_view& line)
{
    if (at == ENDED) {
        return Read::nothing;
    }
    for (std::size_t scanned = at;;) {
        const void* const feed = std::memchr(block.data() + scanned, '\n', fill - scanned);
        if (feed != nullptr) {
            const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(feed) - block.data());
            line = std::string_view(block.data() + at, end - at);
            at = end + 1;
            return Read::line;
        }
        if (file.eof()) {
            const bool rest = at < fill;
            line = rest ? std::string_view(block.data() + at, fill - at) : std::string_view();
            at = ENDED;
            return rest ? Read::last_line : Read::end;
        }
        scanned = fill - at;
        if (!read_more(file, block, at, fill)) {
            return Read::error;
        }
    }
}

// How many bytes from the start of both spans are whole lines that are the
// same bytes on both sides, none of them ending in a carriage return. Such lines
// compare equal whether or not the golden side loses a CR, and print nothing,
// so they are passed over as a whole and only counted, into lines.
std::size_t same_lines(const char* yours, const char* golden, std::size_t length, std::int64_t& lines)
{
    constexpr std::size_t CHUNK = 256;
    std::size_t same = 0;
    while (same + CHUNK <= length && std::memcmp(yours + same, golden + same, CHUNK) == 0) {
        same += CHUNK;
    }
    while (same < length && yours[same] == golden[same]) {
        ++same;
    }
    // A CR LF stops the run: the golden side of that line loses its CR, the other side does not.
    const std::string_view common(yours, same);
    const std::string_view run = common.substr(0, common.find("\r\n"));
    const std::size_t last_feed = run.rfind('\n');
    if (last_feed == std::string_view::npos) {
        return 0;
    }
    lines = std::count(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(last_feed) + 1, '\n');
    return last_feed + 1;
}
}  // namespace

void say_unreadable(const char* name, std::ostream& errors) { errors << CANNOT_READ << name << std::endl; }

void compare_lines(std::istream& yours, std::istream& golden, const char* yours_name, const char* golden_name,
                   std::ostream& console, std::ostream& errors, std::size_t block_size)
{
    if (yours.fail() || golden.fail()) {
        console << SKIPPED << std::endl << std::endl;
        return;
    }
    std::string yours_block(block_size, '\0');
    std::string golden_block(block_size, '\0');
    std::size_t yours_at = 0;
    std::size_t golden_at = 0;
    std::size_t yours_fill = 0;
    std::size_t golden_fill = 0;
    std::string_view yours_line;
    std::string_view golden_line;
    bool mismatch = false;
    // 64 bits: a file of more than 2^31 lines must not overflow the count.
    for (std::int64_t counter = 0;; ++counter) {
        if (yours_at != ENDED && golden_at != ENDED) {
            std::int64_t lines = 0;
            const std::size_t same =
                same_lines(yours_block.data() + yours_at, golden_block.data() + golden_at,
                           std::min(yours_fill - yours_at, golden_fill - golden_at), lines);
            yours_at += same;
            golden_at += same;
            counter += lines;
        }
        const Read yours_read = next_line(yours, yours_block, yours_at, yours_fill, yours_line);
        const Read golden_read = next_line(golden, golden_block, golden_at, golden_fill, golden_line);
        if (yours_read == Read::error || golden_read == Read::error) {
            say_unreadable(yours_read == Read::error ? yours_name : golden_name, errors);
            console << SKIPPED << std::endl << std::endl;
            return;
        }
        const bool last_pass = yours_read != Read::line && golden_read != Read::line;
        if (last_pass && yours_read != Read::last_line && golden_read != Read::last_line) {
            break;
        }
        if (!golden_line.empty() && golden_line.back() == '\r') {
            golden_line.remove_suffix(1);
        }
        if (yours_line != golden_line) {
            mismatch = true;
            console << 'L' << counter << ':' << std::endl;
            console << EXPECT << golden_line << std::endl;
            console << YOURS << yours_line << std::endl;
        }
        if (last_pass) {
            break;
        }
    }
    console << std::endl;
    if (mismatch) {
        console << MISMATCH << std::endl;
    } else {
        console << MATCH_OPEN << yours_name << MATCH_MIDDLE << golden_name << MATCH_CLOSE << std::endl;
    }
    console << std::endl;
}

void compare_files(const char* yours_path, const char* golden_path, std::ostream& console,
                   std::ostream& errors)
{
    std::ifstream yours;
    std::ifstream golden;
    open_regular(yours, yours_path);
    open_regular(golden, golden_path);
    compare_lines(yours, golden, yours_path, golden_path, console, errors);
}
