// Reads both files with std::getline, a pair of lines per pass, counting pairs
// from 0. One carriage return is removed from the end of a golden line, so a
// golden file with CR LF line ends still matches; an output line is never trimmed.
// A reader at end of file keeps its last line, so extra lines on one side are
// compared against the other side's last line. The loop ends once both readers
// are finished, but a last line delivered without a line feed in that same pass
// is still compared: a missing final line is never taken for a match. A reader
// that fails for any other reason (an I/O error, a line longer than the memory
// the program can get) has not reached the end: the comparison stops there and
// gives no verdict, since a verdict on part of a file could be a false match.
// Every console line ends with std::endl.
#include "compare.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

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

bool finished(const std::istream& reader) { return !reader.good(); }

// The read just made delivered a line and hit end of file: it had no line feed.
bool last_line_unterminated(const std::istream& reader) { return reader.eof() && !reader.fail(); }
}  // namespace

void say_unreadable(const char* name, std::ostream& errors) { errors << CANNOT_READ << name << std::endl; }

void compare_lines(std::istream& yours, std::istream& golden, const char* yours_name, const char* golden_name,
                   std::ostream& console, std::ostream& errors)
{
    if (yours.fail() || golden.fail()) {
        console << SKIPPED << std::endl << std::endl;
        return;
    }
    std::string yours_line;
    std::string golden_line;
    bool mismatch = false;
    // 64 bits: a file of more than 2^31 lines must not overflow the count.
    for (std::int64_t counter = 0;; ++counter) {
        std::getline(yours, yours_line);
        std::getline(golden, golden_line);
        if (yours.bad() || golden.bad()) {
            say_unreadable(yours.bad() ? yours_name : golden_name, errors);
            console << SKIPPED << std::endl << std::endl;
            return;
        }
        const bool last_pass = finished(yours) && finished(golden);
        if (last_pass && !last_line_unterminated(yours) && !last_line_unterminated(golden)) {
            break;
        }
        if (!golden_line.empty() && golden_line.back() == '\r') {
            golden_line.pop_back();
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
