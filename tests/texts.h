// What the tests read out of the program's texts: the graph of an in.txt for
// the oracle, and the lines of standard error that explain differences.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "shortest_routes.h"

// The weights of an in.txt, read as formatted extraction reads them into
// ints, and its mode word: whole is false when it does not read whole (a
// count outside 0..101 reads nothing more).
inline oracle::Weights weights_of(const std::string& input, bool& show, bool& whole)
{
    constexpr int MOST_VERTICES = 101;
    std::istringstream in(input);
    int n = 0;
    in >> n;
    whole = false;
    show = false;
    if (!in || n < 0 || n > MOST_VERTICES) {
        return {};
    }
    oracle::Weights weight(static_cast<std::size_t>(n),
                           std::vector<std::int64_t>(static_cast<std::size_t>(n)));
    for (auto& row : weight) {
        for (auto& value : row) {
            int read = 0;
            in >> read;
            value = read;
        }
    }
    std::string mode;
    in >> mode;
    show = mode == "Show-path";
    whole = in && (show || mode == "Hide-path");
    return weight;
}

// Whether errors is exactly the line that names a cycle of negative cost,
// and that cycle is one: a simple cycle of the graph's edges (its first vertex
// again at its end, no other twice), whose stated cost is the exact sum of its
// weights and below 0. why says what is not so.
inline bool names_negative_cycle(std::string errors, const oracle::Weights& weight, std::string& why)
{
    // The Windows build's line ends are CR LF.
    for (std::size_t at = errors.find("\r\n"); at != std::string::npos; at = errors.find("\r\n", at)) {
        errors.erase(at, 1);
    }
    const std::string open = "apsp: in.txt: the cycle ";
    const std::string close =
        ": pairs whose routes can pass a cycle of negative cost have no shortest path and are left out\n";
    const std::size_t costs = errors.find(" costs ");
    if (errors.rfind(open, 0) != 0 || costs == std::string::npos || errors.size() < close.size() ||
        errors.compare(errors.size() - close.size(), close.size(), close) != 0) {
        why = "not the negative-cycle line: " + errors;
        return false;
    }
    std::istringstream cycle(errors.substr(open.size(), costs - open.size()));
    std::vector<int> vertices;
    int vertex = 0;
    char arrow = 0;
    while (cycle >> vertex) {
        vertices.push_back(vertex);
        cycle >> arrow >> arrow;
    }
    const long long said = std::stoll(errors.substr(costs + 7));
    const int n = static_cast<int>(weight.size());
    long long sum = 0;
    for (std::size_t at = 0; at < vertices.size(); ++at) {
        const int v = vertices[at];
        const bool seen_before =
            std::find(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(at), v) !=
            vertices.begin() + static_cast<std::ptrdiff_t>(at);
        if (v < 0 || v >= n || (seen_before && at + 1 != vertices.size())) {
            why = "not a simple cycle of the graph's vertices: " + errors;
            return false;
        }
        if (at > 0) {
            if (!oracle::is_edge(weight, vertices[at - 1], v)) {
                why = "a hop that is no edge: " + errors;
                return false;
            }
            sum += weight[vertices[at - 1]][v];
        }
    }
    if (vertices.size() < 3 || vertices.front() != vertices.back()) {
        why = "not a closed cycle: " + errors;
        return false;
    }
    if (sum != said || said >= 0) {
        why = "its cost is " + std::to_string(sum) + ", not " + std::to_string(said) + " below 0: " + errors;
        return false;
    }
    return true;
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
