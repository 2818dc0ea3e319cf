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
// The words of each L block are the messages file's.
#include "compare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "descriptors.h"
#include "files.h"
#include "messages.h"

namespace {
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

// One file being read: its stream, the block it is read into, whose bytes
// [at, fill) are read and not yet delivered, and the line last delivered,
// which points into the block until the reader's next read.
struct Reader {
    int fd;
    std::string block;
    std::size_t at = 0;
    std::size_t fill = 0;
    std::string_view line;
    bool ended = false;  // a read found the end of the file
};

// Reads more of the file into the block: the bytes not yet delivered move to
// the front first, and the block grows only for a line longer than it. False
// on a read error, or when the block cannot grow: a line too long for memory
// is a file that cannot be read, and this is the one place that catches the
// allocation failure, so that it never ends the program.
bool read_more(Reader& reader)
{
    std::memmove(reader.block.data(), reader.block.data() + reader.at, reader.fill - reader.at);
    reader.fill -= reader.at;
    reader.at = 0;
    if (reader.fill == reader.block.size()) {
        try {
            reader.block.resize(2 * reader.block.size());
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    const long got =
        read_descriptor(reader.fd, reader.block.data() + reader.fill, reader.block.size() - reader.fill);
    if (got < 0) {
        return false;
    }
    reader.fill += static_cast<std::size_t>(got);
    reader.ended = got == 0;
    return true;
}

// The next line, into reader.line.
Read next_line(Reader& reader)
{
    if (reader.at == ENDED) {
        return Read::nothing;
    }
    for (std::size_t scanned = reader.at;;) {
        const void* const feed = std::memchr(reader.block.data() + scanned, '\n', reader.fill - scanned);
        if (feed != nullptr) {
            const auto end = static_cast<std::size_t>(static_cast<const char*>(feed) - reader.block.data());
            reader.line = std::string_view(reader.block.data() + reader.at, end - reader.at);
            reader.at = end + 1;
            return Read::line;
        }
        if (reader.ended) {
            const bool rest = reader.at < reader.fill;
            reader.line = rest ? std::string_view(reader.block.data() + reader.at, reader.fill - reader.at)
                               : std::string_view();
            reader.at = ENDED;
            return rest ? Read::last_line : Read::end;
        }
        scanned = reader.fill - reader.at;
        if (!read_more(reader)) {
            return Read::error;
        }
    }
}

// How many bytes from the start of both spans are whole lines that are the
// same bytes on both sides, none of them ending in a carriage return. Such lines
// compare equal whether or not the golden side loses a CR, and print nothing,
// so they are passed over as a whole and only counted, into lines.
std::size_t same_bytes(const char* yours, const char* golden, std::size_t length, std::int64_t& lines)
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

// Passes over the whole lines that both readers hold and that are the same;
// returns how many.
std::int64_t pass_same_lines(Reader& yours, Reader& golden)
{
    std::int64_t lines = 0;
    if (yours.at != ENDED && golden.at != ENDED) {
        const std::size_t same = same_bytes(yours.block.data() + yours.at, golden.block.data() + golden.at,
                                            std::min(yours.fill - yours.at, golden.fill - golden.at), lines);
        yours.at += same;
        golden.at += same;
    }
    return lines;
}
}  // namespace

void note_difference(Compared& compared, std::int64_t counter)
{
    compared.end = CompareEnd::mismatched;
    if (compared.differing++ == 0) {
        compared.first_difference = counter;
    }
}

Compared compare_lines(int yours_fd, int golden_fd, std::ostream& console, std::size_t block_size)
{
    Compared compared;
    Reader yours_reader{yours_fd, std::string(block_size, '\0'), 0, 0, {}, false};
    Reader golden_reader{golden_fd, std::string(block_size, '\0'), 0, 0, {}, false};
    // 64 bits: a file of more than 2^31 lines must not overflow the count.
    for (std::int64_t counter = 0;; ++counter) {
        counter += pass_same_lines(yours_reader, golden_reader);
        const Read yours_read = next_line(yours_reader);
        const Read golden_read = next_line(golden_reader);
        if (yours_read == Read::error || golden_read == Read::error) {
            compared.end = CompareEnd::cannot_read;
            compared.which = yours_read == Read::error ? Side::yours : Side::golden;
            compared.pairs = counter;
            return compared;
        }
        const bool last_pass = yours_read != Read::line && golden_read != Read::line;
        if (last_pass && yours_read != Read::last_line && golden_read != Read::last_line) {
            compared.pairs = counter;
            return compared;
        }
        // The line itself loses the CR: a reader at its end keeps it, and a
        // later pass may take one more.
        std::string_view& golden_line = golden_reader.line;
        if (!golden_line.empty() && golden_line.back() == '\r') {
            golden_line.remove_suffix(1);
        }
        if (yours_reader.line != golden_line) {
            note_difference(compared, counter);
            say_difference(console, counter, golden_line, yours_reader.line);
        }
        if (last_pass) {
            compared.pairs = counter + 1;
            return compared;
        }
    }
}

Compared compare_report(const char* yours_path, int written_fd, const Opened& golden, std::ostream& console)
{
    Compared compared;
    if (golden.fd < 0) {
        compared.end = CompareEnd::cannot_open;
        compared.which = Side::golden;
        return compared;
    }
    const Opened yours = reopen_written(yours_path, written_fd);
    if (yours.fd < 0) {
        compared.end =
            yours.fault == FileFault::not_written ? CompareEnd::cannot_read : CompareEnd::cannot_open;
        compared.which = Side::yours;
        return compared;
    }
    compared = compare_lines(yours.fd, golden.fd, console);
    close_opened(yours);
    return compared;
}
