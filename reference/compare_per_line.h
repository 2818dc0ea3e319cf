// The comparison as one std::getline per line: the reference that the fast
// comparison must equal byte for byte on the console, and in what it returns,
// for every pair of files. Same rules: pairs counted from 0, one CR trimmed
// from a golden line, a reader at end of file keeps its last line, a last line
// without a line feed is still compared, and a read that fails for any reason
// but the end stops the comparison; the lines of each file are counted, and the
// hints taken from every differing pair, by tests of its own. The L blocks are
// written here with texts of its own.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "harness/compare.h"

// 1 when the getline before delivered a line, the last one perhaps without a line feed.
inline std::int64_t delivered(const std::istream& stream) { return stream.fail() ? 0 : 1; }

// Without the blanks and tabs at its end.
inline std::string plain_trimmed(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}

// The first place of each hint, and which side has it (golden.txt's first):
// lines equal but for blanks and tabs at their ends; a UTF-8 byte-order mark
// at the start of line 0; a NUL byte; a carriage return.
inline void plain_hints(Hints& hints, std::int64_t counter, const std::string& yours,
                        const std::string& golden)
{
    auto first = [counter](Hint& hint, bool in_yours, bool in_golden) {
        if (hint.at == -1 && (in_golden || in_yours)) {
            hint = Hint{counter, in_golden ? Side::golden : Side::yours};
        }
    };
    const std::string mark = "\xEF\xBB\xBF";
    first(hints.trailing_blanks, plain_trimmed(yours) == plain_trimmed(golden), false);
    first(hints.byte_order_mark, counter == 0 && yours.compare(0, 3, mark) == 0,
          counter == 0 && golden.compare(0, 3, mark) == 0);
    first(hints.nul_bytes, yours.find('\0') != std::string::npos, golden.find('\0') != std::string::npos);
    first(hints.carriage_return, yours.find('\r') != std::string::npos,
          golden.find('\r') != std::string::npos);
}

// One pair of lines: golden.txt's line itself loses one CR at its end (a
// reader at its end keeps the line, and a later pass may take one more), and
// a pair that differs is counted, hinted and written as an L block.
inline void plain_pair(Compared& compared, std::int64_t counter, const std::string& yours_line,
                       std::string& golden_line, std::ostream& console, bool ignore_trailing_space)
{
    if (!golden_line.empty() && golden_line.back() == '\r') {
        golden_line.pop_back();
    }
    if (yours_line == golden_line) {
        return;
    }
    if (ignore_trailing_space && plain_trimmed(yours_line) == plain_trimmed(golden_line)) {
        ++compared.made_equal;
        return;
    }
    compared.end = CompareEnd::mismatched;
    compared.first_difference = compared.differing == 0 ? counter : compared.first_difference;
    ++compared.differing;
    plain_hints(compared.hints, counter, yours_line, golden_line);
    console << 'L' << counter << ':' << std::endl;
    console << "  expect: " << golden_line << std::endl;
    console << "  yours : " << yours_line << std::endl;
}

inline Compared per_line_compare(std::istream& yours, std::istream& golden, std::ostream& console,
                                 bool ignore_trailing_space = false)
{
    Compared compared;
    if (yours.fail() || golden.fail()) {
        compared.end = CompareEnd::cannot_open;
        compared.which = yours.fail() ? Side::yours : Side::golden;
        return compared;
    }
    std::string yours_line;
    std::string golden_line;
    for (std::int64_t counter = 0;; ++counter) {
        std::getline(yours, yours_line);
        std::getline(golden, golden_line);
        compared.yours_lines += delivered(yours);
        compared.golden_lines += delivered(golden);
        if (yours.bad() || golden.bad()) {
            compared.end = CompareEnd::cannot_read;
            compared.which = yours.bad() ? Side::yours : Side::golden;
            compared.pairs = counter;
            return compared;
        }
        const bool last_pass = !yours.good() && !golden.good();
        const bool yours_unterminated = yours.eof() && !yours.fail();
        const bool golden_unterminated = golden.eof() && !golden.fail();
        if (last_pass && !yours_unterminated && !golden_unterminated) {
            compared.pairs = counter;
            return compared;
        }
        plain_pair(compared, counter, yours_line, golden_line, console, ignore_trailing_space);
        if (last_pass) {
            compared.pairs = counter + 1;
            return compared;
        }
    }
}
