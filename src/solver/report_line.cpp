// The report's line format, read: see report_line.h. The writers are inline,
// in the header, so that the report's loop compiles them into itself.
#include "report_line.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "graph.h"

namespace {
constexpr int DECIMAL = 10;

bool digit(char c) { return c >= '0' && c <= '9'; }

// A number at text[at...]: an optional sign, then every digit there; false,
// with at unmoved, when there is no digit.
bool number_at(std::string_view text, std::size_t& at, Number& number)
{
    std::size_t end = at;
    const bool sign = end < text.size() && (text[end] == '-' || text[end] == '+');
    end += sign ? 1 : 0;
    const std::size_t digits = end;
    while (end < text.size() && digit(text[end])) {
        ++end;
    }
    if (end == digits) {
        return false;
    }
    number = Number{};
    number.text = text.substr(at, end - at);
    // The sign only sets this flag; the digits are accumulated the same way for both signs.
    const bool negative = sign && text[at] == '-';
    // Accumulated below 0, where the 64-bit range reaches one further.
    std::int64_t value = 0;
    bool fits = true;
    constexpr std::int64_t LEAST = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t TENTH = LEAST / DECIMAL;                 // -922337203685477580
    constexpr int LAST_DIGIT = -static_cast<int>(LEAST % DECIMAL);  // 8
    for (std::size_t i = digits; i < end && fits; ++i) {
        const int d = text[i] - '0';
        // Checked before the multiplication, so that value * DECIMAL - d cannot overflow: above
        // TENTH any digit fits, on TENTH only one up to 8. After 922337203685477580 an 8 gives
        // exactly LEAST, while a 9 ends the loop with fits false.
        fits = value > TENTH || (value == TENTH && d <= LAST_DIGIT);
        value = fits ? value * DECIMAL - d : value;
    }
    // LEAST has no positive counterpart: 9223372036854775808 fits only behind a minus sign, and
    // negating it below would overflow.
    fits = fits && (negative || value != LEAST);
    number.fits = fits;
    number.value = fits ? (negative ? value : -value) : 0;
    // A lone 0 is no leading zero; 007, +5 and -0 are not canonical.
    const bool leading_zero = text[digits] == '0' && end - digits > 1;
    number.canonical = !leading_zero && !(sign && text[at] == '+') && !(negative && number.value == 0);
    at = end;
    return true;
}

bool word_at(std::string_view text, std::size_t& at, std::string_view word)
{
    // With at on the end of the text, substr gives an empty view, which matches no token.
    if (text.substr(at, word.size()) != word) {
        return false;
    }
    at += word.size();
    return true;
}
}  // namespace

Mode mode_of(std::string_view word)
{
    return word == SHOW_PATH ? Mode::show_path : word == HIDE_PATH ? Mode::hide_path : Mode::none;
}

std::string vertices_text(const std::vector<int>& vertices)
{
    std::string text;
    for (std::size_t at = 0; at < vertices.size(); ++at) {
        text += (at > 0 ? std::string(ARROW) : "") + std::to_string(vertices[at]);
    }
    return text;
}

ReportLine read_report_line(std::string_view line)
{
    ReportLine read;
    std::size_t at = 0;
    // Each operand moves at past what it matched, so they must stand in the line's order. The path
    // text is left unchecked, and read holds views into line, whose characters must outlive it.
    if (word_at(line, at, PATH_OPEN) && number_at(line, at, read.source) && word_at(line, at, PATH_COMMA) &&
        number_at(line, at, read.target) && word_at(line, at, PATH_CLOSE)) {
        read.kind = LineKind::path;
        read.path = line.substr(at);
        return read;
    }
    // The path attempt may have moved at before failing, as on Path(1;2).
    at = 0;
    if (word_at(line, at, COST_OPEN) && number_at(line, at, read.cost) && at == line.size()) {
        read.kind = LineKind::cost;
        return read;
    }
    // Not read, which may already hold a source, as from Path(1,x.
    return ReportLine{};
}

bool read_vertices(std::string_view path, std::vector<Number>& vertices)
{
    vertices.clear();
    for (std::size_t at = 0;;) {
        Number vertex;
        if (!number_at(path, at, vertex)) {
            return false;
        }
        vertices.push_back(vertex);
        // On 1->2 the second number leaves at on 4, the size; 1-> fails at the missing number with
        // vertex 1 kept.
        if (at == path.size()) {
            return true;
        }
        if (!word_at(path, at, ARROW)) {
            return false;
        }
    }
}
