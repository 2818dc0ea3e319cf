// The hints' tests, one each, for the summary and the explanations alike.
#include "hints.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "solver/graph.h"

namespace {
bool starts_with_mark(std::int64_t counter, std::string_view line)
{
    // substr stops at the line's end, so a line shorter than the mark simply compares unequal.
    return counter == 0 && line.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK;
}
}  // namespace

void note_hints(Hints& hints, std::int64_t counter, std::string_view yours, std::string_view golden)
{
    auto note = [counter](Hint& hint, bool in_yours, bool in_golden) {
        // The first pair to show a hint keeps it; later ones leave it alone.
        if (hint.at < 0 && (in_yours || in_golden)) {
            hint.at = counter;
            // When both lines show it, the golden side is named.
            hint.side = in_golden ? Side::golden : Side::yours;
        }
    };
    // The pair is already known to differ, so equality once trimmed leaves only the line ends to
    // blame.
    note(hints.trailing_blanks, blanks_trimmed(yours) == blanks_trimmed(golden), false);
    note(hints.byte_order_mark, starts_with_mark(counter, yours), starts_with_mark(counter, golden));
    note(hints.nul_bytes, yours.find('\0') != std::string_view::npos,
         golden.find('\0') != std::string_view::npos);
    note(hints.carriage_return, yours.find('\r') != std::string_view::npos,
         golden.find('\r') != std::string_view::npos);
}

namespace {
std::string presented(std::string_view line, std::int64_t counter)
{
    std::string text;
    for (const char c : line) {
        if (c != '\0') {
            text += c;
        }
    }
    for (const std::string_view mark :
         {BYTE_ORDER_MARK, std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF")}) {
        if (counter == 0 && text.compare(0, mark.size(), mark) == 0) {
            text.erase(0, mark.size());
            break;
        }
    }
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    return std::string(blanks_trimmed(text));
}
}  // namespace

bool same_but_presentation(std::string_view yours, std::string_view golden, std::int64_t counter)
{
    return presented(yours, counter) == presented(golden, counter);
}

std::string_view without_mark(std::string_view golden, std::int64_t counter)
{
    if (starts_with_mark(counter, golden)) {
        golden.remove_prefix(BYTE_ORDER_MARK.size());
    }
    return golden;
}

std::string_view without_hinted(std::string_view golden, std::int64_t counter)
{
    return blanks_trimmed(without_mark(golden, counter));
}
