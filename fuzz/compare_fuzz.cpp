// Fuzzes the comparison on two arbitrary byte strings as out.txt and golden.txt.
// Input: two bytes giving the length of out.txt (little-endian, cut to what is
// there), one byte choosing the size of the blocks the comparison reads (1 to
// 16 bytes, so that lines, CR LF pairs and unterminated last lines straddle
// blocks) and the most of a line it may hold (1 to 4 blocks, so that longer
// lines are compared and written piece by piece, read again from the file),
// then out.txt, then golden.txt to the end.
// Properties:
// - the console and the error text (the summary and its hints) are byte for
//   byte those of the per-line reference (reference/compare_per_line.h), and
//   so is what the comparison returns (its end, the pairs compared, the
//   differing ones, the first, the lines of each file), with small blocks and
//   with the program's own; with small line limits too, but for the hints;
// - the verdict is a match exactly when no L line was written, and the L
//   numbers rise;
// - a file compared with itself is a match exactly when none of its lines ends
//   in a carriage return (golden lines lose one, out.txt lines never do);
// - for a golden.txt without carriage returns, putting one before each of its
//   line feeds leaves the console output unchanged;
// - the digest of out.txt the comparison makes is the digest of its bytes, and
//   a digest is the same however the bytes are cut, by the CRC table or the
//   SSE4.2 instruction.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "compare_per_line.h"
#include "fuzz_support.h"
#include "harness/compare.h"
#include "messages/messages.h"
#include "solver/digest.h"

namespace {
const FileNames FILES{"in.txt", "out.txt", "golden.txt"};
const char MATCH[] = "  ^__^ Output file out.txt matches the goden file golden.txt.";
const char MISMATCH[] = "  Files mismatch!!!";

constexpr std::size_t HEADER = 3;
constexpr std::size_t MOST_BLOCK = 16;
constexpr std::size_t LINE_BLOCKS = 4;

// What a comparison says: the console, and the error text beside it, with
// what it returned (its end, the file, the counts) written out as a third text.
struct Said {
    std::string first;
    std::string second;
    std::string returned;
    bool operator==(const Said& other) const
    {
        return first == other.first && second == other.second && returned == other.returned;
    }
};

Said said_of(const Compared& compared, const std::ostringstream& console_text)
{
    std::ostringstream console;
    std::ostringstream errors;
    console << console_text.str();
    say_compared(console, errors, compared, FILES);
    say_summary(errors, compared, FILES);
    return {console.str(), errors.str(),
            std::to_string(static_cast<int>(compared.end)) + " " +
                std::to_string(static_cast<int>(compared.which)) + " " + std::to_string(compared.pairs) +
                " " + std::to_string(compared.differing) + " " + std::to_string(compared.first_difference) +
                " " + std::to_string(compared.yours_lines) + " " + std::to_string(compared.golden_lines) +
                " " + std::to_string(compared.made_equal)};
}

// The digest of the bytes cut into pieces at the given sizes, by turns.
std::uint64_t digest_in_pieces(const std::string& bytes, std::size_t piece)
{
    Digest digest;
    for (std::size_t at = 0, size = 1; at < bytes.size(); at += size, size = size % piece + 1) {
        size = std::min(size, bytes.size() - at);
        digest_bytes(digest, bytes.data() + at, size);
    }
    return digest_value(digest);
}

// The L blocks, then the end in the messages file's words, as main puts them.
// Where the comparison read out.txt to its end, what it digested is the
// digest of out.txt's bytes.
Said said(const std::string& yours, const std::string& golden, std::size_t block = COMPARE_BLOCK,
          std::size_t line_most = LINE_MOST, bool ignore_trailing_space = false)
{
    const int yours_fd = memory_file(yours);
    const int golden_fd = memory_file(golden);
    std::ostringstream console;
    const Compared compared =
        compare_lines(yours_fd, golden_fd, console, block, line_most, ignore_trailing_space);
    close(yours_fd);
    close(golden_fd);
    if (compared.end == CompareEnd::matched || compared.end == CompareEnd::mismatched) {
        require(compared.yours_digest == digest_in_pieces(yours, yours.size() + 1),
                "the digest of out.txt as read");
    }
    return said_of(compared, console);
}

Said reference_said(const std::string& yours, const std::string& golden, bool ignore_trailing_space = false)
{
    std::istringstream yours_stream(yours);
    std::istringstream golden_stream(golden);
    std::ostringstream console;
    return said_of(per_line_compare(yours_stream, golden_stream, console, ignore_trailing_space), console);
}

std::string console_of(const std::string& yours, const std::string& golden)
{
    return said(yours, golden).first;
}

// Checks the shape of the console output and returns whether it is a match.
bool verdict(const std::string& console)
{
    std::istringstream lines(console);
    std::string line;
    long long previous = -1;
    bool any_difference = false;
    std::string last_words;
    while (std::getline(lines, line)) {
        if (line.size() >= 3 && line[0] == 'L' && line.back() == ':') {
            const long long number = std::stoll(line.substr(1, line.size() - 2));
            require(number > previous, "L numbers rise");
            previous = number;
            any_difference = true;
            require(std::getline(lines, line) && line.rfind("  expect: ", 0) == 0, "expect line");
            require(std::getline(lines, line) && line.rfind("  yours : ", 0) == 0, "yours line");
        } else if (!line.empty()) {
            require(last_words.empty(), "one verdict line");
            last_words = line;
        }
    }
    require(last_words == MATCH || last_words == MISMATCH, "a verdict");
    const bool match = last_words == MATCH;
    require(match == !any_difference, "match exactly when no line differs");
    return match;
}

// The lines std::getline delivers: a text after the last line feed is one more.
bool some_line_ends_in_cr(const std::string& text)
{
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        if (at > 0 && text[at - 1] == '\r') {
            return true;
        }
    }
    return !text.empty() && text.back() == '\r';
}

std::string with_crlf(const std::string& text)
{
    std::string converted;
    for (const char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < HEADER) {
        return 0;
    }
    const std::size_t wanted = data[0] | static_cast<std::size_t>(data[1]) << 8;
    const std::size_t block = 1 + data[2] % MOST_BLOCK;
    const std::size_t line_most = block * (1 + data[2] / MOST_BLOCK % LINE_BLOCKS);
    const std::string rest(reinterpret_cast<const char*>(data) + HEADER, size - HEADER);
    const std::string yours = rest.substr(0, wanted);
    const std::string golden = rest.substr(yours.size());

    const Said program = said(yours, golden);
    const std::string& console = program.first;
    const Said reference = reference_said(yours, golden);
    require(program == reference, "the same console as the per-line reference",
            "program:\n" + program.first + program.second + program.returned + "\nreference:\n" +
                reference.first + reference.second + reference.returned);
    // Hints come only from lines held whole, so the error text (the summary) may
    // lack some where a line is longer than line_most; all else is the same.
    const Said small = said(yours, golden, block, line_most);
    require(small.first == program.first && small.returned == program.returned,
            "the same console with small blocks and lines");
    require(said(yours, golden, block) == program, "the same console and summary with small blocks");
    // --ignore-trailing-space: lines equal once blanks and tabs at their ends are off, of any length.
    const Said ignoring = said(yours, golden, COMPARE_BLOCK, LINE_MOST, true);
    require(ignoring == reference_said(yours, golden, true), "ignoring trailing space as the reference does",
            "program:\n" + ignoring.first + ignoring.second + ignoring.returned);
    const Said ignoring_small = said(yours, golden, block, line_most, true);
    require(ignoring_small.first == ignoring.first && ignoring_small.returned == ignoring.returned,
            "ignoring trailing space the same with small blocks and lines");
    verdict(console);
    // The digest is the same however the bytes are cut, and by the table or the instruction.
    const std::uint64_t whole = digest_in_pieces(golden, golden.size() + 1);
    constexpr int MOST_PIECE = 13;                   // pieces of 1 to 13 bytes cross every word boundary
    constexpr std::uint32_t SOME_CRC = 0x12345678U;  // a CRC under way, not only the start
    require(digest_in_pieces(golden, 1 + data[2] % MOST_PIECE) == whole, "a digest whatever the pieces");
    std::uint32_t by_instruction = SOME_CRC;
    if (crc_by_instruction(by_instruction, golden.data(), golden.size())) {
        require(by_instruction == crc_by_table(SOME_CRC, golden.data(), golden.size()), "the CRC both ways");
    }
    require(verdict(console_of(golden, golden)) == !some_line_ends_in_cr(golden), "a file matches itself");
    require(verdict(console_of(yours, yours)) == !some_line_ends_in_cr(yours), "a file matches itself");
    if (golden.find('\r') == std::string::npos) {
        require(console_of(yours, with_crlf(golden)) == console, "CR LF golden gives the same console");
    }
    return 0;
}
