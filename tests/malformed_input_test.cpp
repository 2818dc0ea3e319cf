// What the program says on standard error about an in.txt that does not read
// whole: exactly one line, naming in.txt, where reading stopped and why; and
// nothing at all for a well-formed in.txt, whatever its weights.
#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"
#include "texts.h"

namespace {
// Pairs the text of an in.txt with the exact standard error it must bring about, and puts each
// pair through the real program as one parameterised test. The test body writes the input beside
// an empty golden.txt in a fresh folder, runs the program there, filters out the lines that do not
// speak of the input and compares what is left with the row. Exit status 0 is expected for refused
// inputs too, so standard error alone tells a malformed in.txt from a good one. Rows share no
// files, so they can run in any order or alone.
struct Row {
    const char* what;
    std::string input;
    // Empty when the input is well formed: then nothing may be left on standard error after
    // filtering.
    std::string stderr_text;
    // Rows that leave this out get false and run on both builds.
    bool posix_only = false;
};

// Starts with the semicolon because it is joined straight onto the reason. Both tails are char
// arrays, so each row wraps its first part in std::string to make + join the texts.
const char REST[] = "; the remaining weights count as no edge and no report is written\n";
// The rows whose mode word is "5" or "0" cannot use this tail: a hint in brackets stands between
// "Hide-path" and the semicolon there, so they spell their line out.
const char MODE_EXPECTED[] = ", expected Show-path or Hide-path; no report is written\n";

// Builds an input of the largest count the program takes; a row below shows 102 being refused.
std::string complete_graph()
{
    const int count = 101;
    std::string text = std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < count; ++k) {
            // Off the diagonal the weight is 1 plus a remainder of 9, so it stays within 1 to 9
            // and never becomes 0, which would mean no edge. For i = 1, k = 2 it is 1 + 9 % 9 = 1;
            // for i = 2, k = 3 it is 1 + 17 % 9 = 9.
            text += (k > 0 ? " " : "") + std::to_string(i == k ? 0 : 1 + (i * 7 + k) % 9);
        }
        text += "\n";
    }
    return text + "Show-path\n";
}

std::vector<Row> rows()
{
    // Rows and columns count from 0, and a fault is placed where reading stopped. In "0 5km" the 5
    // is taken as the weight of row 0, column 1, so "km" is reported at row 1, column 0. With a
    // count of 2 the fifth value after the count stands where the mode word belongs, hence the
    // mode word "5". The byte-order mark is a literal of its own because a hex escape would
    // otherwise swallow the digit after it.
    return {
        {"empty file", "", "in.txt: no vertex count: the file is empty or holds only whitespace\n"},
        {"only whitespace", " \t\r\n\n",
         "in.txt: no vertex count: the file is empty or holds only whitespace\n"},
        {"count not a number", "abc 0\n", "in.txt: the vertex count is not a number: \"abc\"\n"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "2\n0 1\n1 0\nShow-path\n",
         "in.txt: the vertex count is not a number: \"\\xEF\\xBB\\xBF2\"\n"},
        {"count negative", "-7\nShow-path\n", "in.txt: the vertex count is negative: -7\n"},
        {"count below the 32-bit range", "-2147483649\n",
         "in.txt: the vertex count is negative, below the 32-bit range\n"},
        {"count above 101", "102\n", "Too many vertices: 102 (at most 101)\n"},
        {"count beyond the 32-bit range", "99999999999\n",
         "in.txt: the vertex count is out of range: \"99999999999\" (at most 101)\n"},
        {"count just beyond the 32-bit range", "2147483648 0\n",
         "in.txt: the vertex count is out of range: \"2147483648\" (at most 101)\n"},
        {"count at the top of the 32-bit range", "2147483647\n",
         "Too many vertices: 2147483647 (at most 101)\n"},
        {"count a lone minus sign", "-\n", "in.txt: the vertex count is not a number: \"-\"\n"},
        {"count a lone plus sign", "+ 2\n0 1\n1 0\nShow-path\n",
         "in.txt: the vertex count is not a number: \"+\"\n"},
        {"count a sign before a letter", "-x\n", "in.txt: the vertex count is not a number: \"-x\"\n"},
        {"count with leading zeros", "0002\n0 1\n1 0\nShow-path\n", ""},
        {"weight a lone sign at the end", "2\n0 1\n1 -",
         std::string("in.txt: row 1, column 1: the weight is not a number: \"-\"") + REST},
        {"weight a lone sign inside", "2\n0 -\n1 0\nShow-path\n",
         std::string("in.txt: row 0, column 1: the weight is not a number: \"-\"") + REST},
        {"weight a sign before a letter", "2\n0 +x\n1 0\nShow-path\n",
         std::string("in.txt: row 0, column 1: the weight is not a number: \"+x\"") + REST},
        {"weight not a number", "2\n0 x\n1 0\nShow-path\n",
         std::string("in.txt: row 0, column 1: the weight is not a number: \"x\"") + REST},
        {"weight glued to letters", "2\n0 5km\n0 0\nShow-path\n",
         std::string("in.txt: row 1, column 0: the weight is not a number: \"km\"") + REST},
        {"weights separated by commas", "3\n0,1,2\n0 0 0\n0 0 0\nShow-path\n",
         std::string("in.txt: row 0, column 1: the weight is not a number: \",1,2\"") + REST},
        {"inf for no edge", "2\n0 inf\ninf 0\nShow-path\n",
         std::string("in.txt: row 0, column 1: the weight is not a number: \"inf\"") + REST},
        {"CR LF around a bad token", "2\r\n0 x\r\n1 0\r\nShow-path\r\n",
         std::string("in.txt: row 0, column 1: the weight is not a number: \"x\"") + REST},
        {"long bad text is cut", "2\n0 " + std::string(30, 'y') + "\n",
         std::string("in.txt: row 0, column 1: the weight is not a number: \"yyyyyyyyyyyyyyyyyyyy...\"") +
             REST},
        {"bad text of exactly 20 bytes is shown whole", "2\n0 " + std::string(20, 'y') + "\n",
         std::string("in.txt: row 0, column 1: the weight is not a number: \"yyyyyyyyyyyyyyyyyyyy\"") + REST},
        {"DEL byte shown in hex", "2\n0 1\x7f\n1 0\nShow-path\n",
         std::string("in.txt: row 1, column 0: the weight is not a number: \"\\x7F\"") + REST},
        {"control byte shown in hex", "2\n0 1\x1a\n1 0\nShow-path\n",
         std::string("in.txt: row 1, column 0: the weight is not a number: \"\\x1A\"") + REST, true},
        {"weight outside the 32-bit range", "2\n0 1\n-99999999999 0\nShow-path\n",
         std::string("in.txt: row 1, column 0: the weight is outside the 32-bit range") + REST},
        {"file ends inside the matrix", "3\n0 1 2\n0",
         "in.txt: the file ends after 4 of 9 weights; the missing ones count as no edge and no report is "
         "written\n"},
        {"a row missing", "3\n0 1 2\n0 0 1\n",
         "in.txt: the file ends after 6 of 9 weights; the missing ones count as no edge and no report is "
         "written\n"},
        {"mode word missing", "1\n0\n",
         "in.txt: no report mode after the matrix: expected Show-path or Hide-path; no report is written\n"},
        {"mode word missing after a count of 0", "0\n",
         "in.txt: no report mode after the vertex count: expected Show-path or Hide-path; no report is "
         "written\n"},
        {"mode word misspelt", "1 0 Show_path\n",
         std::string("in.txt: the report mode is \"Show_path\"") + MODE_EXPECTED},
        {"a value too many", "2\n0 1\n1 0\n5\nShow-path\n",
         "in.txt: the report mode is \"5\", expected Show-path or Hide-path (a number here may mean that the "
         "vertex "
         "count is wrong); no report is written\n"},
        {"a 0 after the matrix, with the count hint", "2\n0 1\n1 0\n0\nShow-path\n",
         "in.txt: the report mode is \"0\", expected Show-path or Hide-path (a number here may mean that the "
         "vertex count is wrong); no report is written\n"},
        {"well formed, count 0", "0 Hide-path\n", ""},
        {"well formed, text after the mode word", "1 0 Hide-path and then anything\n", ""},
        {"well formed, negative and huge weights", "3\n0 -5 2147483647\n0 0 0\n0 -2147483648 0\nShow-path\n",
         ""},
        {"well formed, a complete graph of 101 vertices", complete_graph(), ""},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace. Without
// it a failure would show the struct's raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

// The lines of errors but the mismatch summary and the explanations, which the
// empty golden.txt brings about for a well-formed input, and which other cases show.
std::string said_of_input(const std::string& errors)
{
    // With position 0, rfind matches at the start of the line only, so a line that merely contains
    // "apsp: " further on is kept.
    return lines_where(errors, [](const std::string& line) {
        return line.rfind("apsp: ", 0) != 0 && !explanation_line(line);
    });
}

class MalformedInput : public testing::TestWithParam<Row> {};

// The remaining text is compared as a whole, so a second line about the input fails the row just
// as wrong words do.
TEST_P(MalformedInput, SaysOneLine)
{
    const Row& row = GetParam();
    // GTEST_SKIP returns from the body, so no folder is made and no program started for such a
    // row.
    if (row.posix_only && windows_program()) {
        GTEST_SKIP() << row.what << ": a 0x1A byte ends a file read in text mode on Windows";
    }
    TempDir dir;
    write_file(dir.path / "in.txt", row.input);
    write_file(dir.path / "golden.txt", "");
    const Outcome run = run_program(dir.path);
    // Stops here when the program was killed or timed out: the status is then -1, and the checks
    // below would only add noise.
    ASSERT_TRUE(run.exited) << row.what;
    EXPECT_EQ(run.status, 0) << row.what;
    EXPECT_TRUE(same(as_written(row.stderr_text), said_of_input(run.err))) << row.what;
}

// Tests are numbered by their place in rows(), so a row put in the middle shifts the numbers of
// those after it.
INSTANTIATE_TEST_SUITE_P(Rows, MalformedInput, testing::ValuesIn(rows()));
}  // namespace
