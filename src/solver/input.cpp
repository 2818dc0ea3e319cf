// Reads the vertex count and the num x num weight matrix from std::cin into
// cost, row by row. 0 off the diagonal means no edge and becomes INF; every cell
// outside the block is INF. Reads follow formatted extraction: once the stream
// has failed or ended, no later read stores anything, so a missing weight keeps
// its start value 0 and counts as a missing edge.
// A count above MAXNUM is refused on std::cerr and nothing further is read.
// The first read that fails is described for the user. The description looks
// at the stream only once it has failed, and leaves it failed, so that what is
// read, and what is stored, is the same as without it.
#include <cctype>
#include <climits>
#include <cstdio>
#include <iostream>
#include <string>

#include "solver.h"

namespace {
const char TOO_MANY_VERTICES[] = "Too many vertices: ";
const char AT_MOST[] = " (at most ";
const char AT_MOST_END[] = ")";

const char NO_COUNT[] = "no vertex count: the file is empty or holds only whitespace";
const char COUNT_NOT_A_NUMBER[] = "the vertex count is not a number: ";
const char COUNT_NEGATIVE[] = "the vertex count is negative: ";
const char COUNT_BELOW_RANGE[] = "the vertex count is negative, below the 32-bit range";
const char AT_ROW[] = "row ";
const char AT_COLUMN[] = ", column ";
const char WEIGHT_NOT_A_NUMBER[] = ": the weight is not a number: ";
const char WEIGHT_OUT_OF_RANGE[] = ": the weight is outside the 32-bit range";
const char REST_IS_NO_EDGE[] = "; the remaining weights count as no edge and no report is written";
const char ENDS_AFTER[] = "the file ends after ";
const char WEIGHTS_OF[] = " of ";
const char MISSING_IS_NO_EDGE[] = " weights; the missing ones count as no edge and no report is written";

const char CUT[] = "...";
constexpr int FIRST_PRINTABLE = 0x20;
constexpr int LAST_PRINTABLE = 0x7e;
constexpr int HEX = 16;
const char HEX_DIGITS[] = "0123456789ABCDEF";

bool whitespace(int c) { return std::isspace(c) != 0; }

// The text where a read failed, up to the next whitespace: it is still unread.
// Reads at most one byte past what is shown, then leaves the stream failed.
std::string unread_text()
{
    std::cin.clear();
    std::string text;
    while (text.size() <= static_cast<std::size_t>(SHOWN_MOST) && std::cin.peek() != EOF &&
           !whitespace(std::cin.peek())) {
        text += static_cast<char>(std::cin.get());
    }
    std::cin.setstate(std::ios::failbit);
    return shown(text);
}

std::string count_fault()
{
    if (std::cin.fail()) {
        if (num == INT_MIN) {
            return COUNT_BELOW_RANGE;
        }
        return std::cin.eof() ? NO_COUNT : COUNT_NOT_A_NUMBER + unread_text();
    }
    return num < 0 ? COUNT_NEGATIVE + std::to_string(num) : "";
}

std::string weight_fault(int i, int k)
{
    const bool out_of_range = cost[i][k] == INT_MAX || cost[i][k] == INT_MIN;
    if (!out_of_range && std::cin.eof()) {
        return ENDS_AFTER + std::to_string(i * num + k) + WEIGHTS_OF + std::to_string(num * num) +
               MISSING_IS_NO_EDGE;
    }
    const std::string cell = AT_ROW + std::to_string(i) + AT_COLUMN + std::to_string(k);
    if (out_of_range) {
        return cell + WEIGHT_OUT_OF_RANGE + REST_IS_NO_EDGE;
    }
    return cell + WEIGHT_NOT_A_NUMBER + unread_text() + REST_IS_NO_EDGE;
}
}  // namespace

std::string shown(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size() && at < static_cast<std::size_t>(SHOWN_MOST); ++at) {
        const int c = static_cast<unsigned char>(text[at]);
        if (c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += HEX_DIGITS[c / HEX];
            out += HEX_DIGITS[c % HEX];
        }
    }
    return out + (text.size() > static_cast<std::size_t>(SHOWN_MOST) ? CUT : "") + "\"";
}

bool read_graph(std::string& fault)
{
    std::cin >> num;
    if (num > MAXNUM) {
        std::cerr << TOO_MANY_VERTICES << num << AT_MOST << MAXNUM << AT_MOST_END << std::endl;
        num = 0;
        return false;
    }
    fault = count_fault();
    for (int i = 0; i < MAXNUM; ++i) {
        for (int k = 0; k < MAXNUM; ++k) {
            if (i < num && k < num) {
                const bool failed_before = std::cin.fail();
                std::cin >> cost[i][k];
                if (!failed_before && std::cin.fail() && fault.empty()) {
                    fault = weight_fault(i, k);
                }
                if (cost[i][k] == 0 && i != k) {
                    cost[i][k] = INF;
                }
            } else {
                cost[i][k] = INF;
            }
        }
    }
    return true;
}
