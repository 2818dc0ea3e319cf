// Reads both files in blocks and cuts them into lines, a pair of lines per
// pass, counting pairs from 0; every console byte is what one std::getline per
// line would give. One carriage return is removed from the end of a golden
// line, so a golden file with CR LF line ends still matches; an output line is
// never trimmed. A reader at end of file keeps its last line, so extra lines on
// one side are compared against the other side's last line (which loses one
// more CR at each pass, as a kept std::string would). The loop ends once both
// readers are finished, but a last line delivered without a line feed in that
// same pass is still compared: a missing final line is never taken for a
// match. A read that fails for any other reason has not reached the end: the
// comparison stops there and gives no verdict, since a verdict on part of a
// file could be a false match.
// Memory is bounded whatever the files hold: a block grows to hold a line, but
// no further than line_most bytes. A longer line is read on to its end and
// kept only as where it lies in the file; it is compared, and written in its
// L block, piece by piece, read again from the descriptor at its start.
// On Windows the files are read as bytes, and the text-mode rules applied
// here, so that a line's place in the file is a plain offset: a CR just
// before a line feed is dropped, and a Ctrl-Z byte ends the file.
// The plain twin is per_line_compare in reference/compare_per_line.h, one
// std::getline per line; the comparison fuzzer holds the console, the errors
// and the returned counts of both equal, with tiny blocks and line limits, and
// ctest replays it over the cases' files (compare_fuzz_replay).
// After a mismatch the summary's counts and hints are gathered here too: the
// lines each reader delivered, and the hints from each differing pair held
// whole, so that a matching run pays nothing for them.
#include "compare.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#include "descriptors.h"
#include "files.h"
#include "messages.h"

namespace {
// A reader's position in its block once it has delivered the end of its file.
constexpr std::size_t ENDED = std::string::npos;
constexpr char END_OF_TEXT = '\x1a';
const char UTF8_BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
// Bytes read at a time to compare or write a line kept only in the file.
constexpr std::size_t MOST_PIECE = 1 << 16;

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
    int fd;
    std::size_t most;  // the largest the block may grow
    std::string block;
    std::int64_t base = 0;
    std::size_t at = 0;
    std::size_t fill = 0;
    Line line;
    bool ended = false;      // a read found the end of the file
    std::int64_t lines = 0;  // lines delivered
};

Reader reader_of(int fd, std::size_t block_size, std::size_t line_most)
{
    Reader reader{fd, std::max(block_size, line_most), std::string(block_size, '\0'), 0, 0, 0, {}, false, 0};
    return reader;
}

// Reads up to size bytes to buffer; a Ctrl-Z ends the file in text mode.
// Returns how many, or -1 on an error.
long read_some(Reader& reader, char* buffer, std::size_t size)
{
    long got = read_descriptor(reader.fd, buffer, size);
    if (got > 0 && TEXT_MODE_READS) {
        const void* const end = std::memchr(buffer, END_OF_TEXT, static_cast<std::size_t>(got));
        if (end != nullptr) {
            got = static_cast<const char*>(end) - buffer;
            reader.ended = true;
        }
    }
    reader.ended = reader.ended || got == 0;
    return got;
}

// Reads more of the file into the block: the bytes not yet delivered move to
// the front first, and the block grows, up to reader.most, only for a line
// longer than it. False on a read error, or when the block cannot grow for
// want of memory: this is the one place that catches the allocation failure,
// so that it never ends the program.
bool read_more(Reader& reader)
{
    std::memmove(reader.block.data(), reader.block.data() + reader.at, reader.fill - reader.at);
    reader.base += static_cast<std::int64_t>(reader.at);
    reader.fill -= reader.at;
    reader.at = 0;
    if (reader.fill == reader.block.size()) {
        try {
            reader.block.resize(std::min(2 * reader.block.size(), reader.most));
        } catch (const std::bad_alloc&) {
            errno = ENOMEM;
            return false;
        }
    }
    // A block full at its largest holds a long line, which the caller reads on.
    if (reader.ended || reader.fill == reader.block.size()) {
        return true;
    }
    const long got = read_some(reader, reader.block.data() + reader.fill, reader.block.size() - reader.fill);
    if (got < 0) {
        return false;
    }
    reader.fill += static_cast<std::size_t>(got);
    return true;
}

// The line [at, end) of the block, which a line feed ended (or not).
Line in_block(const Reader& reader, std::size_t end, bool fed)
{
    Line line;
    line.text = std::string_view(reader.block.data() + reader.at, end - reader.at);
    if (fed && TEXT_MODE_READS && !line.text.empty() && line.text.back() == '\r') {
        line.text.remove_suffix(1);
    }
    return line;
}

// The line that fills the block at its largest: read on to its end, and kept
// only as where it lies. The block then holds what follows it.
Read long_line(Reader& reader)
{
    Line& line = reader.line;
    line = Line{};
    line.in_file = true;
    line.start = reader.base;
    line.length = static_cast<std::int64_t>(reader.fill);
    char last = reader.block[reader.fill - 1];
    for (;;) {
        reader.base += static_cast<std::int64_t>(reader.fill);
        reader.fill = 0;
        const long got = reader.ended ? 0 : read_some(reader, reader.block.data(), reader.block.size());
        if (got < 0) {
            return Read::error;
        }
        reader.fill = static_cast<std::size_t>(got);
        const void* const feed = std::memchr(reader.block.data(), '\n', reader.fill);
        if (feed != nullptr) {
            const auto end = static_cast<std::size_t>(static_cast<const char*>(feed) - reader.block.data());
            // In text mode a CR just before the line feed is not part of the line.
            line.length += static_cast<std::int64_t>(end) -
                           (TEXT_MODE_READS && (end > 0 ? reader.block[end - 1] : last) == '\r' ? 1 : 0);
            reader.at = end + 1;
            return Read::line;
        }
        line.length += static_cast<std::int64_t>(reader.fill);
        last = reader.fill > 0 ? reader.block[reader.fill - 1] : last;
        if (reader.ended) {
            reader.at = ENDED;
            return Read::last_line;
        }
    }
}

// The next line, into reader.line.
Read next_line_of(Reader& reader)
{
    if (reader.at == ENDED) {
        return Read::nothing;
    }
    for (std::size_t scanned = reader.at;;) {
        const void* const feed = std::memchr(reader.block.data() + scanned, '\n', reader.fill - scanned);
        if (feed != nullptr) {
            const auto end = static_cast<std::size_t>(static_cast<const char*>(feed) - reader.block.data());
            reader.line = in_block(reader, end, true);
            reader.at = end + 1;
            return Read::line;
        }
        if (reader.ended) {
            const bool rest = reader.at < reader.fill;
            reader.line = in_block(reader, reader.fill, false);
            reader.at = ENDED;
            return rest ? Read::last_line : Read::end;
        }
        if (reader.at == 0 && reader.fill == reader.block.size() && reader.block.size() >= reader.most) {
            return long_line(reader);
        }
        scanned = reader.fill - reader.at;
        if (!read_more(reader)) {
            return Read::error;
        }
    }
}

// The next line, into reader.line, counted.
Read next_line(Reader& reader)
{
    const Read read = next_line_of(reader);
    reader.lines += read == Read::line || read == Read::last_line ? 1 : 0;
    return read;
}

std::int64_t length_of(const Line& line)
{
    return line.in_file ? line.length : static_cast<std::int64_t>(line.text.size());
}

// Bytes [offset, offset + size) of the line into piece; false on a read error.
bool read_piece(const Reader& reader, std::int64_t offset, std::size_t size, std::string& piece)
{
    const Line& line = reader.line;
    if (!line.in_file) {
        piece.assign(line.text.substr(static_cast<std::size_t>(offset), size));
        return true;
    }
    piece.resize(size);
    for (std::size_t done = 0; done < size;) {
        const long got = read_descriptor_at(reader.fd, piece.data() + done, size - done,
                                            line.start + offset + static_cast<std::int64_t>(done));
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::size_t piece_size(const Reader& reader) { return std::min(reader.most, MOST_PIECE); }

// Whether the line's last byte is a carriage return; false on a read error too.
bool ends_in_cr(const Reader& reader)
{
    const Line& line = reader.line;
    if (!line.in_file) {
        return !line.text.empty() && line.text.back() == '\r';
    }
    std::string last;
    return line.length > 0 && read_piece(reader, line.length - 1, 1, last) && last[0] == '\r';
}

void trim_cr(Line& line)
{
    if (line.in_file) {
        --line.length;
    } else {
        line.text.remove_suffix(1);
    }
}

// Whether the two lines are the same bytes; error is set when a read failed.
bool same_line(const Reader& yours, const Reader& golden, bool& error)
{
    if (!yours.line.in_file && !golden.line.in_file) {
        return yours.line.text == golden.line.text;
    }
    const std::int64_t length = length_of(yours.line);
    if (length != length_of(golden.line)) {
        return false;
    }
    std::string yours_piece;
    std::string golden_piece;
    const auto step = static_cast<std::int64_t>(piece_size(yours));
    for (std::int64_t offset = 0; offset < length; offset += step) {
        const auto size = static_cast<std::size_t>(std::min(step, length - offset));
        if (!read_piece(yours, offset, size, yours_piece) ||
            !read_piece(golden, offset, size, golden_piece)) {
            error = true;
            return false;
        }
        if (yours_piece != golden_piece) {
            return false;
        }
    }
    return true;
}

// Writes the line's text; false on a read error.
bool write_text(std::ostream& console, const Reader& reader)
{
    if (!reader.line.in_file) {
        console << reader.line.text;
        return true;
    }
    std::string piece;
    const std::int64_t length = length_of(reader.line);
    const auto step = static_cast<std::int64_t>(piece_size(reader));
    for (std::int64_t offset = 0; offset < length; offset += step) {
        if (!read_piece(reader, offset, static_cast<std::size_t>(std::min(step, length - offset)), piece)) {
            return false;
        }
        console << piece;
    }
    return true;
}

// The L block of a pair of which a line is kept only in the file; false on a read error.
bool say_long_difference(std::ostream& console, std::int64_t counter, const Reader& yours,
                         const Reader& golden)
{
    say_pair_number(console, counter);
    console << difference_label(Side::golden);
    if (!write_text(console, golden)) {
        return false;
    }
    console << std::endl << difference_label(Side::yours);
    if (!write_text(console, yours)) {
        return false;
    }
    console << std::endl;
    return true;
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
    yours.lines += lines;
    golden.lines += lines;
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

void note_hints(Hints& hints, std::int64_t counter, std::string_view yours, std::string_view golden)
{
    auto note = [counter](Hint& hint, bool in_yours, bool in_golden) {
        if (hint.at < 0 && (in_yours || in_golden)) {
            hint.at = counter;
            hint.side = in_golden ? Side::golden : Side::yours;
        }
    };
    auto blanks_trimmed = [](std::string_view text) {
        const std::size_t kept = text.find_last_not_of(" \t");
        return text.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
    };
    const std::string_view mark = UTF8_BYTE_ORDER_MARK;
    note(hints.trailing_blanks, blanks_trimmed(yours) == blanks_trimmed(golden), false);
    note(hints.byte_order_mark, counter == 0 && yours.substr(0, mark.size()) == mark,
         counter == 0 && golden.substr(0, mark.size()) == mark);
    note(hints.nul_bytes, yours.find('\0') != std::string_view::npos,
         golden.find('\0') != std::string_view::npos);
    note(hints.carriage_return, yours.find('\r') != std::string_view::npos,
         golden.find('\r') != std::string_view::npos);
}

Compared compare_lines(int yours_fd, int golden_fd, std::ostream& console, std::size_t block_size,
                       std::size_t line_most)
{
    Compared compared;
    Reader yours = reader_of(yours_fd, block_size, line_most);
    Reader golden = reader_of(golden_fd, block_size, line_most);
    // Called at once where a read failed, so that errno is still its error.
    auto cannot_read = [&compared](Side which, std::int64_t counter) {
        compared.end = CompareEnd::cannot_read;
        compared.which = which;
        compared.error = errno;
        compared.pairs = counter;
        return compared;
    };
    auto ended = [&compared, &yours, &golden](std::int64_t pairs) {
        compared.pairs = pairs;
        compared.yours_lines = yours.lines;
        compared.golden_lines = golden.lines;
        return compared;
    };
    // 64 bits: a file of more than 2^31 lines must not overflow the count.
    for (std::int64_t counter = 0;; ++counter) {
        counter += pass_same_lines(yours, golden);
        const Read yours_read = next_line(yours);
        const Read golden_read = next_line(golden);
        if (yours_read == Read::error || golden_read == Read::error) {
            return cannot_read(yours_read == Read::error ? Side::yours : Side::golden, counter);
        }
        const bool last_pass = yours_read != Read::line && golden_read != Read::line;
        if (last_pass && yours_read != Read::last_line && golden_read != Read::last_line) {
            return ended(counter);
        }
        // The line itself loses the CR: a reader at its end keeps it, and a
        // later pass may take one more.
        if (ends_in_cr(golden)) {
            trim_cr(golden.line);
        }
        bool error = false;
        if (!same_line(yours, golden, error)) {
            if (error) {
                return cannot_read(Side::golden, counter);
            }
            note_difference(compared, counter);
            if (!yours.line.in_file && !golden.line.in_file) {
                note_hints(compared.hints, counter, yours.line.text, golden.line.text);
                say_difference(console, counter, golden.line.text, yours.line.text);
            } else if (!say_long_difference(console, counter, yours, golden)) {
                return cannot_read(Side::golden, counter);
            }
        }
        if (last_pass) {
            return ended(counter + 1);
        }
    }
}

Compared compare_report(const Opened& yours, const Opened& golden, std::ostream& console)
{
    Compared compared;
    if (golden.fd < 0) {
        compared.end = CompareEnd::cannot_open;
        compared.which = Side::golden;
        compared.fault = golden.fault;
        compared.error = golden.error;
        return compared;
    }
    if (yours.fd < 0) {
        compared.end =
            yours.fault == FileFault::not_written ? CompareEnd::cannot_read : CompareEnd::cannot_open;
        compared.which = Side::yours;
        compared.fault = yours.fault;
        compared.error = yours.error;
        return compared;
    }
    return compare_lines(yours.fd, golden.fd, console);
}
