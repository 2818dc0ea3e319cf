// What the tests read out of the program's texts: the graph of an in.txt for
// the oracle, and the lines of standard error that explain differences.
#pragma once

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "shortest_routes.h"

// The weights of an in.txt, read as formatted extraction reads them, and its
// mode word: whole is false when it does not read whole.
inline oracle::Weights weights_of(const std::string& input, bool& show, bool& whole)
{
    std::istringstream in(input);
    int n = 0;
    in >> n;
    oracle::Weights weight(static_cast<std::size_t>(n),
                           std::vector<std::int64_t>(static_cast<std::size_t>(n)));
    for (auto& row : weight) {
        for (auto& value : row) {
            in >> value;
        }
    }
    std::string mode;
    in >> mode;
    show = mode == "Show-path";
    whole = in && (show || mode == "Hide-path");
    return weight;
}

// A line of standard error that explains a difference: it starts with an L number.
inline bool explanation_line(const std::string& line)
{
    return line.size() > 1 && line[0] == 'L' && std::isdigit(static_cast<unsigned char>(line[1])) != 0;
}

// The lines of text that keep says to keep, each with its line feed.
template <typename Keep>
std::string lines_where(const std::string& text, Keep keep)
{
    std::istringstream lines(text);
    std::string line;
    std::string kept;
    while (std::getline(lines, line)) {
        if (keep(line)) {
            kept += line + "\n";
        }
    }
    return kept;
}
