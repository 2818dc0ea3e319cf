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
// Memory is bounded whatever the files hold: the line reader (line_reader.h)
// holds at most line_most bytes of a line; a longer line is compared, and
// written in its L block, piece by piece, read again from the descriptor at
// its start. The platform's text rules are the reader's.
// The plain twin is per_line_compare in reference/compare_per_line.h, one
// std::getline per line; the comparison fuzzer holds the console, the errors
// and the returned counts of both equal, with tiny blocks and line limits, and
// ctest replays it over the cases' files (compare_fuzz_replay).
// After a mismatch the summary's counts and hints are gathered here too: the
// lines each reader delivered, and the hints from each differing pair held
// whole, so that a matching run pays nothing for them.
#include "compare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "files.h"
#include "hints.h"
#include "line_reader.h"
#include "platform/platform.h"
#include "solver/digest.h"

namespace {
// The L block, the comparison's own console text: the pair's number from 0,
// then golden.txt's line and out.txt's, as the program has always shown them.
const char EXPECT[] = "  expect: ";
const char YOURS[] = "  yours : ";

void say_pair_number(std::ostream& console, std::int64_t counter)
{
    console << 'L' << counter << ':' << std::endl;
}

const char* difference_label(Side side) { return side == Side::golden ? EXPECT : YOURS; }

void say_difference(std::ostream& console, std::int64_t counter, std::string_view golden,
                    std::string_view yours)
{
    say_pair_number(console, counter);
    console << EXPECT << golden << std::endl;
    console << YOURS << yours << std::endl;
}

// How two lines compare: the same bytes, different ones, or a read of one of
// them failed (that side's reader says why).
enum class Same { yes, no, yours_failed, golden_failed };

// Whether the first length bytes of both lines, which are at least that long, are the same.
Same same_start(Reader& yours, Reader& golden, std::int64_t length)
{
    if (!yours.line.in_file && !golden.line.in_file) {
        const auto size = static_cast<std::size_t>(length);
        return yours.line.text.substr(0, size) == golden.line.text.substr(0, size) ? Same::yes : Same::no;
    }
    std::string yours_piece;
    std::string golden_piece;
    const auto step = static_cast<std::int64_t>(piece_size(yours));
    for (std::int64_t offset = 0; offset < length; offset += step) {
        const auto size = static_cast<std::size_t>(std::min(step, length - offset));
        if (!read_piece(yours, offset, size, yours_piece)) {
            return Same::yours_failed;
        }
        if (!read_piece(golden, offset, size, golden_piece)) {
            return Same::golden_failed;
        }
        if (yours_piece != golden_piece) {
            return Same::no;
        }
    }
    return Same::yes;
}

Same same_line(Reader& yours, Reader& golden)
{
    const std::int64_t length = length_of(yours.line);
    return length == length_of(golden.line) ? same_start(yours, golden, length) : Same::no;
}

// --ignore-trailing-space: the same lines once the blanks and tabs at their ends are taken off.
Same same_but_trailing_space(Reader& yours, Reader& golden)
{
    const std::int64_t length = solid_length_of(yours);
    return length == solid_length_of(golden) ? same_start(yours, golden, length) : Same::no;
}

// Writes the line's text; false on a read error.
bool write_text(std::ostream& console, Reader& reader)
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

// The L block of a pair of which a line is kept only in the file; the side
// whose read failed, or none.
Same say_long_difference(std::ostream& console, std::int64_t counter, Reader& yours, Reader& golden)
{
    // A line cut short by a failed read still ends, so that nothing after it joins it.
    say_pair_number(console, counter);
    console << difference_label(Side::golden);
    const bool golden_written = write_text(console, golden);
    console << std::endl;
    if (!golden_written) {
        return Same::golden_failed;
    }
    console << difference_label(Side::yours);
    const bool yours_written = write_text(console, yours);
    console << std::endl;
    return yours_written ? Same::no : Same::yours_failed;
}

// The line feeds among size bytes, counted in a loop the compiler can
// vectorise (std::count's predicate keeps it a byte at a time): the counts
// of blocks of up to 255 bytes are added in bytes, then widened.
std::int64_t feeds_in(const char* bytes, std::size_t size)
{
    constexpr std::size_t BLOCK = 255;
    std::int64_t feeds = 0;
    for (std::size_t at = 0; at < size; at += BLOCK) {
        const std::size_t end = std::min(size, at + BLOCK);
        unsigned char block = 0;
        for (std::size_t i = at; i < end; ++i) {
            block = static_cast<unsigned char>(block + (bytes[i] == '\n' ? 1 : 0));
        }
        feeds += block;
    }
    return feeds;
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
    lines = feeds_in(yours, last_feed + 1);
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

Pass next_pass(Reader& yours, Reader& golden)
{
    Pass pass;
    pass.yours = next_line(yours);
    pass.golden = next_line(golden);
    if (pass.yours == Read::error || pass.golden == Read::error) {
        pass.end = pass.yours == Read::error ? PassEnd::yours_failed : PassEnd::golden_failed;
        return pass;
    }
    const bool last = pass.yours != Read::line && pass.golden != Read::line;
    if (last && pass.yours != Read::last_line && pass.golden != Read::last_line) {
        pass.end = PassEnd::done;
        return pass;
    }
    // The line itself loses the CR: a reader at its end keeps it, and a
    // later pass may take one more.
    pass.end = !take_off_cr(golden) ? PassEnd::golden_failed : last ? PassEnd::last_pair : PassEnd::pair;
    return pass;
}

namespace {
// A pair that differs: counted, and written as an L block, with its hints
// when both lines are in memory; a line too long for memory is written from
// its file, whose reads may fail.
Same differing_pair(Compared& compared, std::int64_t counter, Reader& yours, Reader& golden,
                    std::ostream& console)
{
    note_difference(compared, counter);
    if (yours.line.in_file || golden.line.in_file) {
        compared.presentation_only = false;
        return say_long_difference(console, counter, yours, golden);
    }
    compared.presentation_only =
        compared.presentation_only && same_but_presentation(yours.line.text, golden.line.text, counter);
    note_hints(compared.hints, counter, yours.line.text, golden.line.text);
    say_difference(console, counter, golden.line.text, yours.line.text);
    return Same::no;
}
}  // namespace

namespace {
// One pair: the same, made equal by --ignore-trailing-space (and counted), or a difference written.
Same compare_pair(Compared& compared, std::int64_t counter, Reader& yours, Reader& golden,
                  std::ostream& console, bool ignore_trailing_space)
{
    Same same = same_line(yours, golden);
    if (same == Same::no && ignore_trailing_space) {
        same = same_but_trailing_space(yours, golden);
        compared.made_equal += same == Same::yes ? 1 : 0;
    }
    return same == Same::no ? differing_pair(compared, counter, yours, golden, console) : same;
}
}  // namespace

Compared compare_lines(int yours_fd, int golden_fd, std::ostream& console, std::size_t block_size,
                       std::size_t line_most, bool ignore_trailing_space)
{
    Compared compared;
    Digest read;
    Reader yours = reader_of(yours_fd, text_rules(), block_size, line_most);
    yours.digest = &read;
    Reader golden = reader_of(golden_fd, text_rules(), block_size, line_most);
    auto cannot_read = [&compared, &yours, &golden](Side which, std::int64_t counter) {
        compared.end = CompareEnd::cannot_read;
        compared.which = which;
        compared.error = which == Side::yours ? yours.error : golden.error;
        // A read again that found the file ended before the line: it shrank.
        compared.fault = compared.error == 0 ? FileFault::shrank : FileFault::system;
        compared.pairs = counter;
        return compared;
    };
    auto ended = [&compared, &yours, &golden](std::int64_t pairs) {
        compared.pairs = pairs;
        compared.yours_lines = yours.lines;
        compared.golden_lines = golden.lines;
        compared.yours_digest = digest_at_end(yours);
        return compared;
    };
    // 64 bits: a file of more than 2^31 lines must not overflow the count.
    for (std::int64_t counter = 0;; ++counter) {
        counter += pass_same_lines(yours, golden);
        const Pass pass = next_pass(yours, golden);
        if (pass.end == PassEnd::yours_failed || pass.end == PassEnd::golden_failed) {
            return cannot_read(pass.end == PassEnd::yours_failed ? Side::yours : Side::golden, counter);
        }
        if (pass.end == PassEnd::done) {
            return ended(counter);
        }
        const Same same = compare_pair(compared, counter, yours, golden, console, ignore_trailing_space);
        if (same == Same::yours_failed || same == Same::golden_failed) {
            return cannot_read(same == Same::yours_failed ? Side::yours : Side::golden, counter);
        }
        if (pass.end == PassEnd::last_pair) {
            return ended(counter + 1);
        }
    }
}

Compared compare_report(const Opened& yours, const Opened& golden, std::uint64_t written_digest,
                        std::ostream& console, bool ignore_trailing_space)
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
        compared.end = CompareEnd::cannot_open;
        compared.which = Side::yours;
        compared.fault = yours.fault;
        compared.error = yours.error;
        return compared;
    }
    compared = compare_lines(yours.fd, golden.fd, console, COMPARE_BLOCK, LINE_MOST, ignore_trailing_space);
    const bool verdict = compared.end == CompareEnd::matched || compared.end == CompareEnd::mismatched;
    if (verdict && compared.yours_digest != written_digest) {
        compared.end = CompareEnd::changed;
        compared.which = Side::yours;
    }
    return compared;
}
