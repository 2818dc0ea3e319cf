// The comparison as one std::getline per line: the reference that the fast
// comparison must equal byte for byte on the console, for every pair of files.
// Same rules: pairs counted from 0, one CR trimmed from a golden line, a reader
// at end of file keeps its last line, a last line without a line feed is still
// compared, and a read that fails for any reason but the end stops the
// comparison with the skip message.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

inline void per_line_compare(std::istream& yours, std::istream& golden, const char* yours_name,
                             const char* golden_name, std::ostream& console, std::ostream& errors)
{
    const char skipped[] = "  File cannot be open. Comparison is skipped.";
    if (yours.fail() || golden.fail()) {
        console << skipped << std::endl << std::endl;
        return;
    }
    std::string yours_line;
    std::string golden_line;
    bool mismatch = false;
    for (std::int64_t counter = 0;; ++counter) {
        std::getline(yours, yours_line);
        std::getline(golden, golden_line);
        if (yours.bad() || golden.bad()) {
            errors << "Cannot read file: " << (yours.bad() ? yours_name : golden_name) << std::endl;
            console << skipped << std::endl << std::endl;
            return;
        }
        const bool last_pass = !yours.good() && !golden.good();
        const bool yours_unterminated = yours.eof() && !yours.fail();
        const bool golden_unterminated = golden.eof() && !golden.fail();
        if (last_pass && !yours_unterminated && !golden_unterminated) {
            break;
        }
        if (!golden_line.empty() && golden_line.back() == '\r') {
            golden_line.pop_back();
        }
        if (yours_line != golden_line) {
            mismatch = true;
            console << 'L' << counter << ':' << std::endl;
            console << "  expect: " << golden_line << std::endl;
            console << "  yours : " << yours_line << std::endl;
        }
        if (last_pass) {
            break;
        }
    }
    console << std::endl;
    if (mismatch) {
        console << "  Files mismatch!!!" << std::endl;
    } else {
        console << "  ^__^ Output file " << yours_name << " matches the goden file " << golden_name << "."
                << std::endl;
    }
    console << std::endl;
}
