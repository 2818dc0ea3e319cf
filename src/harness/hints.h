// What a terminal does not show: the differences between two lines that look
// the same on screen, as hints for the summary after a mismatch, and what the
// explanations take off a golden line before they explain it.
// Rules: trailing blanks or tabs; a UTF-8 byte-order mark at the start of the
// first line; NUL bytes (UTF-16 text has one in every other byte); a carriage
// return inside a line (one at the end is taken off as part of CR LF).
// Status: the comparison fuzzer holds the summary's hints byte for byte equal
// to the per-line reference's, which finds them by rules of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "solver/graph.h"

enum class Side { yours, golden };

// Where a difference a terminal does not show first appears: the L number
// (-1 for nowhere) and the file.
struct Hint {
    std::int64_t at = -1;
    Side side = Side::golden;
};

// The hints gathered from the differing pairs whose lines are held whole.
struct Hints {
    Hint trailing_blanks;  // the two lines differ only in blanks or tabs at the end
    Hint byte_order_mark;  // a UTF-8 byte-order mark starts the first line
    Hint nul_bytes;        // a NUL byte, as UTF-16 text has in every other byte
    Hint carriage_return;  // a CR inside a line (a golden line has lost one CR at its end)
};

// Notes into hints what the counter-th differing pair shows that a terminal does not.
void note_hints(Hints& hints, std::int64_t counter, std::string_view yours, std::string_view golden);

// The golden line at the counter-th place without what a hint names and an
// explanation need not: its blanks and tabs at the end, and on the first line
// a byte-order mark. NUL bytes and carriage returns stay: a line with them is
// explained as it is.
std::string_view without_hinted(std::string_view golden, std::int64_t counter);
// The same, of a line read only in part: only the byte-order mark, since its
// blanks at the end of what was read are not the line's end.
std::string_view without_mark(std::string_view golden, std::int64_t counter);
// text without its blanks and tabs at the end.
inline std::string_view blanks_trimmed(std::string_view text)
{
    const std::size_t kept = text.find_last_not_of(" \t");
    return text.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
}

// Whether a differing pair of lines is the same once what is only
// presentation is taken off both: NUL bytes (UTF-16 text), a byte-order mark
// (UTF-8 or UTF-16) on the first line, one CR before the line feed, and the
// blanks and tabs at the end.
bool same_but_presentation(std::string_view yours, std::string_view golden, std::int64_t counter);
