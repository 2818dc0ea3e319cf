// Random graphs, each golden.txt the oracle's report damaged in known ways,
// must be explained as those damages, and nothing false said. The kinds one
// by one, on small graphs worked out by hand, are case folders
// (tests/cases/explained-*).
#include <cctype>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"
#include "shortest_routes.h"
#include "texts.h"

namespace {
// The explanation lines of standard error, and the count of the rest.
std::string explanations_of(const std::string& errors)
{
    return lines_where(errors, [](const std::string& line) {
        return explanation_line(line) || line.rfind("apsp: not explained: ", 0) == 0;
    });
}

// A record of the oracle's report: the pair, its path's vertices and its cost.
struct Line {
    int source = 0;
    int target = 0;
    std::vector<int> path;
    std::int64_t cost = 0;
};

std::vector<Line> records_of(const std::string& report)
{
    std::vector<Line> records;
    std::istringstream lines(report);
    std::string path_line;
    std::string cost_line;
    while (std::getline(lines, path_line) && std::getline(lines, cost_line)) {
        Line record;
        char skip = 0;
        std::istringstream path(path_line.substr(5));
        path >> record.source >> skip >> record.target >> skip >> skip;
        int vertex = 0;
        while (path >> vertex) {
            record.path.push_back(vertex);
            path >> skip >> skip;
        }
        record.cost = std::stoll(cost_line.substr(5));
        records.push_back(record);
    }
    return records;
}

std::string joined(const std::vector<int>& path)
{
    std::string text;
    for (std::size_t at = 0; at < path.size(); ++at) {
        text += (at > 0 ? "->" : "") + std::to_string(path[at]);
    }
    return text;
}

std::string report_of(const std::vector<Line>& records)
{
    std::string text;
    for (const Line& record : records) {
        text += "Path(" + std::to_string(record.source) + "," + std::to_string(record.target) +
                "):" + joined(record.path) + "\nCost:" + std::to_string(record.cost) + "\n";
    }
    return text;
}

std::string pair_text(const Line& record)
{
    return "(" + std::to_string(record.source) + "," + std::to_string(record.target) + ")";
}

enum class Damage { cost_changed, pair_dropped, hop_replaced, longer_route, tie_flipped };

// Damages the report in one way, when the graph allows it, and says what the
// explanation must be; "" when it does not.
std::string damage(std::vector<Line>& records, const oracle::Weights& weight, Damage kind,
                   std::mt19937& random)
{
    const int n = static_cast<int>(weight.size());
    auto edge = [&weight, n](int u, int v) { return u != v && u < n && v < n && weight[u][v] != 0; };
    const std::size_t picked = random() % records.size();
    Line& record = records[picked];
    const std::string at = "L" + std::to_string(2 * picked);
    switch (kind) {
    case Damage::cost_changed: {
        const std::int64_t cost = record.cost;
        record.cost += 1;
        return "L" + std::to_string(2 * picked + 1) + ": golden.txt says Cost:" + std::to_string(cost + 1) +
               ", but its route " + joined(record.path) + " costs " + std::to_string(cost) + "\n";
    }
    case Damage::pair_dropped: {
        const Line dropped = record;
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(picked));
        if (picked == records.size()) {
            return at + ": golden.txt ends after L" + std::to_string(2 * picked - 1) + ", and lacks " +
                   pair_text(dropped) + "\n";
        }
        return at + ": golden.txt lacks " + pair_text(dropped) + "\n";
    }
    case Damage::hop_replaced:
        for (int v = 0; v < n && record.path.size() > 2; ++v) {
            const int before = record.path[record.path.size() - 3];
            if (!edge(before, v) && v != before) {
                record.path[record.path.size() - 2] = v;
                return at + ": golden.txt's path " + joined(record.path) + ": there is no edge " +
                       std::to_string(before) + "->" + std::to_string(v) + "\n";
            }
        }
        return "";
    case Damage::longer_route:
        for (Line& other : records) {
            if (other.path.size() > 2 && edge(other.source, other.target) &&
                weight[other.source][other.target] > other.cost) {
                const std::size_t index = static_cast<std::size_t>(&other - records.data());
                const std::string rule = joined(other.path);
                other.path = {other.source, other.target};
                return "L" + std::to_string(2 * index) + ": " + joined(other.path) + " costs " +
                       std::to_string(weight[other.source][other.target]) + "; the shortest route from " +
                       std::to_string(other.source) + " to " + std::to_string(other.target) + " costs " +
                       std::to_string(other.cost) + " (" + rule + ")\n";
            }
        }
        return "";
    case Damage::tie_flipped:
        // Another last hop into the target, from a smaller vertex, on a route as short.
        for (Line& other : records) {
            const int last = other.path.size() > 1 ? other.path[other.path.size() - 2] : -1;
            for (const Line& to_before : records) {
                if (to_before.source != other.source || to_before.target >= last ||
                    !edge(to_before.target, other.target) ||
                    to_before.cost + weight[to_before.target][other.target] != other.cost) {
                    continue;
                }
                const std::size_t index = static_cast<std::size_t>(&other - records.data());
                const std::string rule = joined(other.path);
                other.path = to_before.path;
                other.path.push_back(other.target);
                return "L" + std::to_string(2 * index) + ": " + joined(other.path) +
                       " is a shortest route, but of equal routes the one whose last hop leaves the "
                       "larger-numbered "
                       "vertex is kept: " +
                       rule + "\n";
            }
        }
        return "";
    }
    return "";
}

// Random graphs of small positive weights, so that ties are common, each
// golden.txt the oracle's report damaged in one way: the explanation is that
// damage's, and the only one.
TEST(RandomExplanations, DamageIsExplainedAsItsKind)
{
    const Damage kinds[] = {Damage::cost_changed, Damage::pair_dropped, Damage::hop_replaced,
                            Damage::longer_route, Damage::tie_flipped};
    int explained = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const int n = 4 + static_cast<int>(random() % 12);
        oracle::Weights weight(static_cast<std::size_t>(n),
                               std::vector<std::int64_t>(static_cast<std::size_t>(n), 0));
        std::string input = std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < n; ++k) {
                weight[i][k] = i != k && random() % 3 == 0 ? 1 + static_cast<std::int64_t>(random() % 3) : 0;
                input += std::to_string(weight[i][k]) + (k + 1 < n ? " " : "\n");
            }
        }
        input += "Show-path\n";
        std::vector<Line> records = records_of(oracle::report(weight, true).report);
        if (records.size() < 2) {
            continue;
        }
        const Damage kind = kinds[seed % 5];
        const std::string expected = damage(records, weight, kind, random);
        if (expected.empty()) {
            continue;
        }
        TempDir dir;
        write_file(dir.path / "in.txt", input);
        write_file(dir.path / "golden.txt", report_of(records));
        const Outcome run = run_program(dir.path);
        ASSERT_TRUE(run.exited) << "seed " << seed;
        EXPECT_TRUE(same(as_written(expected), explanations_of(run.err))) << "seed " << seed << "\n"
                                                                          << run.err;
        ++explained;
    }
    EXPECT_GT(explained, 30) << "too few graphs allowed their damage";
}
}  // namespace
