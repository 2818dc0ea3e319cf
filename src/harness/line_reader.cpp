// The line reader: see line_reader.h for its rules. Lines are cut with memchr
// in the block; the block moves its undelivered bytes to its front before each
// read, and grows (doubling, up to most) only for a line longer than it.
#include "line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "hints.h"
#include "platform/platform.h"

namespace {
constexpr char CTRL_Z = '\x1a';
// Bytes read at a time to compare or write a line kept only in the file.
constexpr std::size_t MOST_PIECE = 1 << 16;

// Digests bytes as the text rules leave them: on Windows a CR just before a
// line feed is no byte of the text, so a CR at the end of the bytes waits for
// the next (the end of the file digests it).
void digest_read(Reader& reader, const char* bytes, std::size_t size)
{
    Digest& digest = *reader.digest;
    if (!reader.rules.cr_before_feed_dropped) {
        digest_bytes(digest, bytes, size);
        return;
    }
    std::size_t from = 0;
    if (reader.cr_held && (size == 0 || bytes[0] != '\n')) {
        digest_bytes(digest, "\r", 1);
    }
    reader.cr_held = false;
    for (std::size_t at = 0; at < size; ++at) {
        if (bytes[at] != '\r') {
            continue;
        }
        if (at + 1 == size) {
            digest_bytes(digest, bytes + from, at - from);
            reader.cr_held = true;
            return;
        }
        if (bytes[at + 1] == '\n') {
            digest_bytes(digest, bytes + from, at - from);
            from = at + 1;
        }
    }
    digest_bytes(digest, bytes + from, size - from);
}

// Reads up to size bytes to buffer; a Ctrl-Z ends the file where the text
// rules say so. Returns how many, or -1 with reader.error set.
long read_some(Reader& reader, char* buffer, std::size_t size)
{
    const Call got = reader.offset < 0 ? read_descriptor(reader.fd, buffer, size)
                                       : read_descriptor_at(reader.fd, buffer, size, reader.offset);
    if (got.failed()) {
        reader.error = got.error;
        return -1;
    }
    long bytes = got.value;
    reader.offset += reader.offset < 0 ? 0 : bytes;
    if (bytes > 0 && reader.rules.ctrl_z_ends_file) {
        const void* const end = std::memchr(buffer, CTRL_Z, static_cast<std::size_t>(bytes));
        if (end != nullptr) {
            bytes = static_cast<const char*>(end) - buffer;
            reader.ended = true;
        }
    }
    reader.ended = reader.ended || bytes == 0;
    if (reader.digest != nullptr) {
        digest_read(reader, buffer, static_cast<std::size_t>(bytes));
    }
    return bytes;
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
            reader.error = ENOMEM;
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
    if (fed && reader.rules.cr_before_feed_dropped && !line.text.empty() && line.text.back() == '\r') {
        line.text.remove_suffix(1);
    }
    return line;
}

// How many of size bytes come before the blanks and tabs at their end.
std::int64_t solid_length(const char* bytes, std::size_t size)
{
    while (size > 0 && (bytes[size - 1] == ' ' || bytes[size - 1] == '\t')) {
        --size;
    }
    return static_cast<std::int64_t>(size);
}

// Reader::solid and solid_before_last of its long line, whose bytes so far are line.length, after size more.
void note_solid(Reader& reader, const char* bytes, std::size_t size)
{
    if (size == 0) {
        return;
    }
    const std::int64_t length = reader.line.length;
    const std::int64_t before_last = solid_length(bytes, size - 1);
    reader.solid_before_last = before_last > 0 ? length + before_last : reader.solid;
    const std::int64_t solid = solid_length(bytes, size);
    reader.solid = solid > 0 ? length + solid : reader.solid;
}

// The long line has lost its last byte, a CR: what was solid is what came before it.
void drop_last_byte(Reader& reader)
{
    Line& line = reader.line;
    reader.solid = reader.solid > line.length - 1 ? reader.solid_before_last : reader.solid;
    reader.solid_before_last = std::min(reader.solid_before_last, reader.solid);
    --line.length;
}

// The line that fills the block at its largest: read on to its end, and kept
// only as where it lies. The block then holds what follows it.
Read long_line(Reader& reader)
{
    Line& line = reader.line;
    line = Line{};
    line.in_file = true;
    line.start = reader.base;
    reader.solid = 0;
    reader.solid_before_last = 0;
    note_solid(reader, reader.block.data(), reader.fill);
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
            const bool cr_before = (end > 0 ? reader.block[end - 1] : last) == '\r';
            note_solid(reader, reader.block.data(), end);
            line.length += static_cast<std::int64_t>(end);
            if (reader.rules.cr_before_feed_dropped && cr_before) {
                drop_last_byte(reader);
            }
            reader.at = end + 1;
            return Read::line;
        }
        note_solid(reader, reader.block.data(), reader.fill);
        line.length += static_cast<std::int64_t>(reader.fill);
        last = reader.fill > 0 ? reader.block[reader.fill - 1] : last;
        if (reader.ended) {
            reader.at = ENDED;
            return Read::last_line;
        }
    }
}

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
}  // namespace

Reader reader_of(int fd, TextRules rules, std::size_t block_size, std::size_t line_most)
{
    Reader reader;
    reader.fd = fd;
    reader.rules = rules;
    reader.most = std::max(block_size, line_most);
    reader.block.assign(block_size, '\0');
    return reader;
}

Reader reader_from_start(int fd, TextRules rules, std::size_t block_size, std::size_t line_most)
{
    Reader reader = reader_of(fd, rules, block_size, line_most);
    reader.offset = 0;
    return reader;
}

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

bool read_piece(Reader& reader, std::int64_t offset, std::size_t size, std::string& piece)
{
    const Line& line = reader.line;
    if (!line.in_file) {
        piece.assign(line.text.substr(static_cast<std::size_t>(offset), size));
        return true;
    }
    piece.resize(size);
    for (std::size_t done = 0; done < size;) {
        const Call got = read_descriptor_at(reader.fd, piece.data() + done, size - done,
                                            line.start + offset + static_cast<std::int64_t>(done));
        if (got.value <= 0) {
            // A file that now ends before the line does was cut meanwhile: error 0 says so.
            reader.error = got.failed() ? got.error : 0;
            return false;
        }
        done += static_cast<std::size_t>(got.value);
    }
    return true;
}

std::size_t piece_size(const Reader& reader) { return std::min(reader.most, MOST_PIECE); }

bool take_off_cr(Reader& reader)
{
    Line& line = reader.line;
    if (!line.in_file) {
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.remove_suffix(1);
        }
        return true;
    }
    std::string last;
    if (line.length == 0) {
        return true;
    }
    if (!read_piece(reader, line.length - 1, 1, last)) {
        return false;
    }
    if (last[0] == '\r') {
        drop_last_byte(reader);
    }
    return true;
}

std::int64_t solid_length_of(const Reader& reader)
{
    const Line& line = reader.line;
    return line.in_file ? reader.solid : static_cast<std::int64_t>(blanks_trimmed(line.text).size());
}

std::uint64_t digest_at_end(const Reader& reader)
{
    Digest digest = *reader.digest;
    if (reader.cr_held) {
        digest_bytes(digest, "\r", 1);
    }
    return digest_value(digest);
}
