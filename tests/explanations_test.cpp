// Random graphs, each golden.txt the oracle's report damaged in known ways:
// a cost changed, a pair dropped, a hop replaced, a longer route, a tie
// flipped, records swapped (side by side and far apart), a record repeated
// (after itself and before an earlier one), junk at a record boundary, a cost
// with a leading zero, a plus sign or 20 digits, a vertex with itself, a
// missing pair with CR LF line ends or behind a byte-order mark, a wrong cost
// with a blank after it, a line over 1 KiB.
// - One damage: the explanation lines are exactly that damage's, worked out
//   here from where it was made.
// - Two or three damages: at least one is explained, and nothing false is
//   said: the explanations, made again in this process on the same files, pass
//   every check of reference/explained_facts.h against the oracle, and are the
//   very lines the program wrote.
// The kinds one by one, on small graphs worked out by hand, are case folders
// (tests/cases/explained-*).
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "explain/explain.h"
#include "explained_facts.h"
#include "harness/compare.h"
#include "messages/messages.h"
#include "program.h"
#include "shortest_routes.h"
#include "texts.h"

namespace {
// The explanations rebuilt in broken_explanations are worded with these names and then compared
// verbatim with the program's standard error, so a name changed here makes that comparison fail.
const FileNames FILES{"in.txt", "out.txt", "golden.txt"};

// The explanation lines of standard error, and the count of the rest.
std::string explanations_of(const std::string& errors)
{
    // The program's notices of unexplained differences are kept too, so in the single-damage test
    // such a notice makes the text differ from the expected one instead of passing unseen.
    return lines_where(errors, [](const std::string& line) {
        return explanation_line(line) || line.rfind("apsp: not explained: ", 0) == 0;
    });
}

// A record of the oracle's report: the pair, its path's vertices and its
// cost; a damage may write either line otherwise, or put lines before it.
struct Record {
    // source, target, path and cost keep the numbers the expected explanations are worked out
    // from. A damage to the written form goes into path_line or cost_line, so cost still holds the
    // true cost after the written one was changed.
    int source = 0;
    int target = 0;
    std::vector<int> path;
    std::int64_t cost = 0;
    std::string path_line;  // "" for the report's own
    // Empty means that text_of writes "Cost:" and the number in cost; anything else is written as
    // it stands, with only the line end added.
    std::string cost_line;
    // Whole lines written just above this record's path line, without line ends. Each one moves
    // this record and those after it one line down.
    std::vector<std::string> before;
};

// golden.txt being damaged: the records, and what comes before and after them.
struct Golden {
    std::vector<Record> records;
    std::string mark;  // bytes before the first line
    // Applies to every line of the file, the ones in before included, because text_of picks a
    // single line end for the whole text.
    bool crlf = false;
};

std::string joined(const std::vector<int>& path)
{
    std::string text;
    for (std::size_t at = 0; at < path.size(); ++at) {
        text += (at > 0 ? "->" : "") + std::to_string(path[at]);
    }
    return text;
}

std::string pair_text(const Record& record)
{
    return "(" + std::to_string(record.source) + "," + std::to_string(record.target) + ")";
}

// Reads the lines in pairs, a path line and then its cost line, and trusts their form: it is meant
// for the oracle's own report made with paths shown, not for a damaged text. An empty report gives
// no records.
std::vector<Record> records_of(const std::string& report)
{
    std::vector<Record> records;
    std::istringstream lines(report);
    std::string path_line;
    std::string cost_line;
    while (std::getline(lines, path_line) && std::getline(lines, cost_line)) {
        Record record;
        char skip = 0;
        // Cuts off "Path(", five characters. From "Path(0,2):0->1->2" the stream then holds
        // "0,2):0->1->2": 0 is the source, the comma is skipped, 2 is the target, and the bracket
        // and colon are skipped.
        std::istringstream path(path_line.substr(5));
        path >> record.source >> skip >> record.target >> skip >> skip;
        int vertex = 0;
        while (path >> vertex) {
            record.path.push_back(vertex);
            // Steps over the two characters of "->". After the last vertex there is nothing to
            // skip, the stream fails, and the loop ends at its next read.
            path >> skip >> skip;
        }
        record.cost = std::stoll(cost_line.substr(5));
        records.push_back(record);
    }
    return records;
}

// The inverse of records_of for an undamaged Golden; for a damaged one, the replacement lines, the
// extra lines, the mark and the line ends come in here.
std::string text_of(const Golden& golden)
{
    const std::string end = golden.crlf ? "\r\n" : "\n";
    std::string text = golden.mark;
    for (const Record& record : golden.records) {
        for (const std::string& line : record.before) {
            text += line + end;
        }
        text += (record.path_line.empty() ? "Path(" + std::to_string(record.source) + "," +
                                                std::to_string(record.target) + "):" + joined(record.path)
                                          : record.path_line) +
                end;
        text += (record.cost_line.empty() ? "Cost:" + std::to_string(record.cost) : record.cost_line) + end;
    }
    return text;
}

// Lines are numbered from 0, so the first line of golden.txt is L0.
std::string line_at(std::size_t line) { return "L" + std::to_string(line); }

// A damage: done to golden, when the graph allows it, with the explanation
// lines it must get when it is the only one; false when it cannot be done.
using Damage = std::function<bool(Golden&, const oracle::Weights&, std::mt19937&, std::string&)>;

// A weight of 0 stands for no edge. The bounds are checked before the matrix is indexed, and a
// vertex has no edge to itself.
bool edge(const oracle::Weights& weight, int u, int v)
{
    const int n = static_cast<int>(weight.size());
    return u != v && u >= 0 && v >= 0 && u < n && v < n && weight[u][v] != 0;
}

// Needs at least one record, since the remainder by zero is undefined. Both tests make sure of two
// or more before they do a damage.
std::size_t any_of(const Golden& golden, std::mt19937& draw) { return draw() % golden.records.size(); }

// Only the written cost goes up by one; the path stays, so the line contradicts its own route.
// With cost 4 in record 3, L7 says Cost:5 while the route costs 4.
bool cost_changed(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw, std::string& said)
{
    const std::size_t i = any_of(golden, draw);
    Record& record = golden.records[i];
    said = line_at(2 * i + 1) + ": golden.txt says Cost:" + std::to_string(record.cost + 1) +
           ", but its route " + joined(record.path) + " costs " + std::to_string(record.cost) + "\n";
    record.cost_line = "Cost:" + std::to_string(record.cost + 1);
    return true;
}

bool pair_dropped(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw, std::string& said)
{
    const std::size_t i = any_of(golden, draw);
    const Record dropped = golden.records[i];
    golden.records.erase(golden.records.begin() + static_cast<std::ptrdiff_t>(i));
    // After the erase, i equals the size only if the last record went. Of three records, losing
    // record 2 leaves L0 to L3, so the explanation stands at L4 and says the file ends after L3.
    // Losing an earlier one puts it at L2i, where the next record has moved up. The case i == 0 is
    // split off because 2i - 1 would wrap around.
    said = i == golden.records.size() ? line_at(2 * i) + ": golden.txt " +
                                            (i == 0 ? "is empty" : "ends after " + line_at(2 * i - 1)) +
                                            ", and lacks " + pair_text(dropped) + "\n"
                                      : line_at(2 * i) + ": golden.txt lacks " + pair_text(dropped) + "\n";
    return true;
}

// Replaces the vertex before the target by the lowest-numbered one that the vertex ahead of it has
// no edge to. In 0->3->5, if 0 has no edge to 1, the path becomes 0->1->5 and the explanation
// names 0->1. The hops before that are untouched, so this is the first one missing.
bool hop_replaced(Golden& golden, const oracle::Weights& weight, std::mt19937& draw, std::string& said)
{
    const std::size_t i = any_of(golden, draw);
    Record& record = golden.records[i];
    const int n = static_cast<int>(weight.size());
    // The length test belongs to the loop condition because the body reads the third vertex from
    // the end; a direct route has none, and the damage is then refused.
    for (int v = 0; v < n && record.path.size() > 2; ++v) {
        const int before = record.path[record.path.size() - 3];
        if (!edge(weight, before, v) && v != before) {
            record.path[record.path.size() - 2] = v;
            said = line_at(2 * i) + ": golden.txt's path " + joined(record.path) + ": there is no edge " +
                   std::to_string(before) + "->" + std::to_string(v) + "\n";
            return true;
        }
    }
    return false;
}

// Takes the first record whose route has several hops although a dearer direct edge exists, and
// writes that edge as the path. With 0->1->2 costing 2 and an edge 0->2 of 3, the path line
// becomes 0->2. The cost line keeps the shortest cost, and the expected explanation is for the
// path line alone.
bool longer_route(Golden& golden, const oracle::Weights& weight, std::mt19937& /*draw*/, std::string& said)
{
    for (std::size_t i = 0; i < golden.records.size(); ++i) {
        Record& other = golden.records[i];
        if (other.path.size() > 2 && edge(weight, other.source, other.target) &&
            weight[other.source][other.target] > other.cost) {
            const std::string kept = joined(other.path);
            other.path = {other.source, other.target};
            said = line_at(2 * i) + ": " + joined(other.path) + " costs " +
                   std::to_string(weight[other.source][other.target]) + "; the shortest route from " +
                   std::to_string(other.source) + " to " + std::to_string(other.target) + " costs " +
                   std::to_string(other.cost) + " (" + kept + ")\n";
            return true;
        }
    }
    return false;
}

// Another last hop into the target, from a smaller vertex, on a route as short.
bool tie_flipped(Golden& golden, const oracle::Weights& weight, std::mt19937& /*draw*/, std::string& said)
{
    for (std::size_t i = 0; i < golden.records.size(); ++i) {
        Record& other = golden.records[i];
        // The vertex the kept route's last hop leaves. With -1 for a path too short to have one,
        // every candidate below is passed over.
        const int last = other.path.size() > 1 ? other.path[other.path.size() - 2] : -1;
        // A record from the same source to a smaller vertex gives a shortest route to that vertex,
        // and one more edge to the target must make the same cost. If 0->2->3 costs 2, (0,1) costs
        // 1 and the edge 1->3 weighs 1, the path becomes 0->1->3. The edge test also keeps a
        // record from being joined to itself, as its target has no edge to itself.
        for (const Record& to_before : golden.records) {
            if (to_before.source != other.source || to_before.target >= last ||
                !edge(weight, to_before.target, other.target) ||
                to_before.cost + weight[to_before.target][other.target] != other.cost) {
                continue;
            }
            const std::string kept = joined(other.path);
            other.path = to_before.path;
            other.path.push_back(other.target);
            said =
                line_at(2 * i) + ": " + joined(other.path) +
                " is a shortest route, but of equal routes the one whose last hop leaves the larger-numbered "
                "vertex is kept: " +
                kept + "\n";
            return true;
        }
    }
    return false;
}

bool adjacent_swap(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw, std::string& said)
{
    const std::size_t records = golden.records.size();
    if (records < 3) {
        return false;
    }
    // i stops one short of the last record so that i + 1 exists. After the swap, record i stands
    // in place i + 1, at L2i+2, and that later place is where the explanation is expected.
    const std::size_t i = draw() % (records - 1);
    said = line_at(2 * i + 2) + ": golden.txt lists " + pair_text(golden.records[i]) + " after " +
           pair_text(golden.records[i + 1]) + ", but the report lists it before\n";
    std::swap(golden.records[i], golden.records[i + 1]);
    return true;
}

bool far_swap(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw, std::string& said)
{
    const std::size_t records = golden.records.size();
    if (records < 5) {
        return false;
    }
    const std::size_t i = draw() % (records - 2);
    // i is at most records - 3, so the remainder is taken by 1 or more and j falls between i + 2
    // and the last record. At least one record is left between the two, which sets this apart from
    // adjacent_swap.
    const std::size_t j = i + 2 + draw() % (records - i - 2);
    // Worded before the swap, while the indexes still mean the report's order. With i = 1 and j =
    // 4, record 4 comes to L2, ahead of record 2, and record 1 comes to L8, behind record 3: two
    // moves, two explanations.
    said = line_at(2 * i) + ": golden.txt lists " + pair_text(golden.records[j]) + " before " +
           pair_text(golden.records[i + 1]) + ", but the report lists it after\n" + line_at(2 * j) +
           ": golden.txt lists " + pair_text(golden.records[i]) + " after " +
           pair_text(golden.records[j - 1]) + ", but the report lists it before\n";
    std::swap(golden.records[i], golden.records[j]);
    return true;
}

bool duplicate_after(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw, std::string& said)
{
    const std::size_t i = any_of(golden, draw);
    said = line_at(2 * i + 2) + ": golden.txt lists " + pair_text(golden.records[i]) +
           " twice; the report lists each pair once\n";
    // The copy lands in place i + 1, hence L2i+2 above. Passing an element of the vector to its
    // own insert is allowed: the standard library must cope with the reference moving.
    golden.records.insert(golden.records.begin() + static_cast<std::ptrdiff_t>(i) + 1, golden.records[i]);
    return true;
}

// Puts a copy of record j before record i, at least two places earlier. The copy is out of order
// at L2i, and the original, pushed down by one record, is the repetition at L2j+2. With i = 0 and
// j = 2 these are L0 and L6.
bool duplicate_before(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw,
                      std::string& said)
{
    const std::size_t records = golden.records.size();
    if (records < 4) {
        return false;
    }
    const std::size_t i = draw() % (records - 2);
    const std::size_t j = i + 2 + draw() % (records - i - 2);
    said = line_at(2 * i) + ": golden.txt lists " + pair_text(golden.records[j]) + " before " +
           pair_text(golden.records[i]) + ", but the report lists it after\n" + line_at(2 * j + 2) +
           ": golden.txt lists " + pair_text(golden.records[j]) + " twice; the report lists each pair once\n";
    golden.records.insert(golden.records.begin() + static_cast<std::ptrdiff_t>(i), golden.records[j]);
    return true;
}

bool junk_at_boundary(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw,
                      std::string& said)
{
    const std::size_t i = any_of(golden, draw);
    // Two lines, as many as a record has, so the records after them still start on even lines.
    // They come above record i, which makes them L2i and L2i+1.
    golden.records[i].before = {"junk line one", "junk line two"};
    said = line_at(2 * i) + ": golden.txt's line is not a line of a report: \"junk line one\"\n" +
           line_at(2 * i + 1) + ": golden.txt's line is not a line of a report: \"junk line two\"\n";
    return true;
}

// The cost written as form says, which a report never writes so.
bool cost_written(Golden& golden, std::mt19937& draw, std::string& said, const std::string& form)
{
    const std::size_t i = any_of(golden, draw);
    Record& record = golden.records[i];
    if (record.cost < 1) {
        return false;
    }
    const std::string number = form + std::to_string(record.cost);
    record.cost_line = "Cost:" + number;
    said = line_at(2 * i + 1) + ": golden.txt's Cost:" + number + ": a report writes " +
           std::to_string(record.cost) + "\n";
    return true;
}

bool leading_zero(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw, std::string& said)
{
    return cost_written(golden, draw, said, "0");
}

bool plus_sign(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw, std::string& said)
{
    return cost_written(golden, draw, said, "+");
}

bool long_number(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw, std::string& said)
{
    const std::size_t i = any_of(golden, draw);
    Record& record = golden.records[i];
    // Above the largest signed 64-bit number, 9223372036854775807, though it would still fit an
    // unsigned one. A reader that wrapped or cut it off would report some other cost instead of
    // the range.
    record.cost_line = "Cost:12345678901234567890";
    said = line_at(2 * i + 1) +
           ": golden.txt's Cost:12345678901234567890 is beyond the 64-bit range; the shortest route from " +
           std::to_string(record.source) + " to " + std::to_string(record.target) + " costs " +
           std::to_string(record.cost) + "\n";
    return true;
}

bool self_pair(Golden& golden, const oracle::Weights& /*weight*/, std::mt19937& draw, std::string& said)
{
    const std::size_t i = any_of(golden, draw);
    const std::string v = std::to_string(golden.records[i].source);
    // A complete record of a path and a cost, so the lines below keep their pairing. A single
    // explanation, at its path line, is expected for both lines.
    golden.records[i].before = {"Path(" + v + "," + v + "):" + v, "Cost:0"};
    said = line_at(2 * i) + ": golden.txt lists (" + v + "," + v +
           "): a report never lists a vertex with itself\n";
    return true;
}

bool crlf_missing_pair(Golden& golden, const oracle::Weights& weight, std::mt19937& draw, std::string& said)
{
    // The expected text is that of the dropped pair alone: the changed line ends must bring no
    // explanation of their own.
    golden.crlf = true;
    return pair_dropped(golden, weight, draw, said);
}

bool mark_missing_pair(Golden& golden, const oracle::Weights& weight, std::mt19937& draw, std::string& said)
{
    // The three bytes of the UTF-8 byte-order mark go before the first line without a line end, so
    // the L numbers stay as they are and only the dropped pair is expected to be explained.
    golden.mark = "\xEF\xBB\xBF";
    return pair_dropped(golden, weight, draw, said);
}

bool blank_after_wrong_cost(Golden& golden, const oracle::Weights& weight, std::mt19937& draw,
                            std::string& said)
{
    const bool done = cost_changed(golden, weight, draw, said);
    for (Record& record : golden.records) {
        // Cost lines still empty are left alone, since a blank there would replace the report's
        // own line. When this is the only damage, just the changed cost gets the blank, and the
        // expected explanation quotes the cost without it.
        record.cost_line += record.cost_line.empty() ? "" : " ";
    }
    return done;
}

bool long_line(Golden& golden, const oracle::Weights& weight, std::mt19937& draw, std::string& said)
{
    const std::size_t i = any_of(golden, draw);
    Record& record = golden.records[i];
    // The 1100 blanks alone take the line past 1024 bytes, and the x after them keeps them from
    // being blanks at the end of the line. The expected explanation gives the exact byte count, so
    // it is taken from the finished line.
    record.path_line = "Path(" + std::to_string(record.source) + "," + std::to_string(record.target) +
                       "):" + joined(record.path) + std::string(1100, ' ') + "x";
    said = line_at(2 * i) + ": golden.txt's line is " + std::to_string(record.path_line.size()) +
           " bytes long, longer than any line a report of " + std::to_string(weight.size()) +
           " vertices writes\n";
    return true;
}

struct Kind {
    const char* name;
    Damage damage;
};

// The single-damage test picks a kind by seed % KIND_COUNT and the other draws an index, so adding
// or moving an entry changes which graph each kind meets.
const Kind KINDS[] = {
    {"a cost changed", cost_changed},
    {"a pair dropped", pair_dropped},
    {"a hop replaced", hop_replaced},
    {"a longer route", longer_route},
    {"a tie flipped", tie_flipped},
    {"records swapped side by side", adjacent_swap},
    {"records swapped far apart", far_swap},
    {"a record repeated after itself", duplicate_after},
    {"a record repeated before an earlier one", duplicate_before},
    {"junk at a record boundary", junk_at_boundary},
    {"a cost with a leading zero", leading_zero},
    {"a cost with a plus sign", plus_sign},
    {"a cost of 20 digits", long_number},
    {"a vertex with itself", self_pair},
    {"CR LF line ends and a pair dropped", crlf_missing_pair},
    {"a byte-order mark and a pair dropped", mark_missing_pair},
    {"a wrong cost with a blank after it", blank_after_wrong_cost},
    {"a line over 1 KiB", long_line},
};
constexpr std::size_t KIND_COUNT = sizeof KINDS / sizeof KINDS[0];

// A random graph of small positive weights, so that ties are common, and its in.txt.
oracle::Weights random_graph(std::mt19937& draw, std::string& input)
{
    // From 4 to 15 vertices. The generator's raw numbers are reduced by remainder because the
    // standard fixes what mt19937 yields but not what the distributions make of it, so a seed
    // named in a failure gives the same graph elsewhere.
    const int n = 4 + static_cast<int>(draw() % 12);
    oracle::Weights weight(static_cast<std::size_t>(n),
                           std::vector<std::int64_t>(static_cast<std::size_t>(n), 0));
    input = std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            // About a third of the ordered pairs get an edge, weighing 1 to 3. On the diagonal the
            // left side already decides, so no number is drawn there.
            weight[i][k] = i != k && draw() % 3 == 0 ? 1 + static_cast<std::int64_t>(draw() % 3) : 0;
            input += std::to_string(weight[i][k]) + (k + 1 < n ? " " : "\n");
        }
    }
    // Asks the program for paths, to match the reports the tests take from the oracle with paths
    // shown.
    input += "Show-path\n";
    return weight;
}

// The explanations of the run in dir made again in this process, checked
// against the oracle; "" when they hold and are the lines the program wrote.
std::string broken_explanations(const std::filesystem::path& dir, const oracle::Weights& weight,
                                const std::string& program_said)
{
    const int report_fd = open((dir / "out.txt").c_str(), O_RDONLY);
    const int golden_fd = open((dir / "golden.txt").c_str(), O_RDONLY);
    std::ostringstream console;
    // Comes before explain_differences, which takes the line count and the digest found here. What
    // it prints is kept as well: the differing lines are read from it further down.
    const Compared compared = compare_lines(report_fd, golden_fd, console);
    std::ifstream graph_text(dir / "in.txt");
    const Explanations explanations =
        explain_differences(graph_text, report_fd, golden_fd, compared.golden_lines, compared.yours_digest);
    // Closed only now because explain_differences still works on both descriptors.
    close(report_fd);
    close(golden_fd);
    std::ostringstream words;
    say_explanations(words, explanations, FILES);
    // Checked first: once the texts are equal, the facts tested below on the rebuilt structures
    // also hold for what the program said.
    if (explanations_of(words.str()) != program_said) {
        return "the explanations made here are not the program's:\n" + words.str();
    }
    // Worked out from the weights the graph was made with, not from anything the explanations
    // claim, so an error in the explaining code cannot confirm itself.
    const oracle::Facts facts = oracle::facts_of(weight);
    const facts::Checked checked = facts::checked_of(facts, read_file(dir / "golden.txt"));
    const std::vector<std::int64_t> differing = facts::differing_of(console.str());
    for (const Explanation& line : explanations.lines) {
        for (const std::string& broken :
             {facts::broken_place(checked, differing, line.at), facts::broken_fact(checked, line)}) {
            if (!broken.empty()) {
                return broken + " (at L" + std::to_string(line.at) + ")";
            }
        }
    }
    return "";
}

// Each kind in turn on random graphs: the explanation is that damage's, and the only one.
TEST(RandomExplanations, OneDamageIsExplainedAsItsKind)
{
    std::vector<int> explained(KIND_COUNT, 0);
    // Eight seeds for every kind, as the kind follows from the seed's remainder.
    for (std::uint32_t seed = 1; seed <= 8 * KIND_COUNT; ++seed) {
        std::mt19937 draw(seed);
        std::string input;
        const oracle::Weights weight = random_graph(draw, input);
        Golden golden{records_of(oracle::report(weight, true).report), "", false};
        const std::size_t kind = seed % KIND_COUNT;
        std::string expected;
        // Fewer than two records is too little to damage, and some kinds refuse a graph that has
        // no suitable route. Such seeds are passed over and not counted.
        if (golden.records.size() < 2 || !KINDS[kind].damage(golden, weight, draw, expected)) {
            continue;
        }
        TempDir dir;
        write_file(dir.path / "in.txt", input);
        write_file(dir.path / "golden.txt", text_of(golden));
        const Outcome run = run_program(dir.path);
        ASSERT_TRUE(run.exited) << "seed " << seed;
        // Compares the whole text, so an additional explanation fails as surely as a missing or
        // wrong one. as_written adds the carriage returns a Windows build writes.
        EXPECT_TRUE(same(as_written(expected), explanations_of(run.err)))
            << "seed " << seed << ", " << KINDS[kind].name << "\n"
            << run.err;
        ++explained[kind];
    }
    for (std::size_t kind = 0; kind < KIND_COUNT; ++kind) {
        // Without this floor, a kind that refused nearly every graph would go untested while the
        // test still passed.
        EXPECT_GE(explained[kind], 3) << "too few graphs allowed " << KINDS[kind].name;
    }
}

// Two or three kinds at once: something is explained, and nothing false is said.
TEST(RandomExplanations, SeveralDamagesAreExplainedTruly)
{
    if (windows_program()) {
        GTEST_SKIP() << "the explanations are made again with this build's text rules, not Windows'";
    }
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        std::mt19937 draw(seed);
        std::string input;
        const oracle::Weights weight = random_graph(draw, input);
        Golden golden{records_of(oracle::report(weight, true).report), "", false};
        const std::size_t damages = 2 + draw() % 2;
        std::string names;
        // The size is tested before every damage because a dropped pair shrinks the list. A kind
        // that refuses still uses up its turn, so fewer damages than drawn may be done.
        for (std::size_t done = 0; done < damages && golden.records.size() >= 2; ++done) {
            const Kind& kind = KINDS[draw() % KIND_COUNT];
            // The expected lines are dropped: a later damage can shift the L numbers or undo what
            // an earlier one described.
            std::string ignored;
            if (kind.damage(golden, weight, draw, ignored)) {
                names += std::string(names.empty() ? "" : ", ") + kind.name;
            }
        }
        if (names.empty()) {
            continue;
        }
        TempDir dir;
        write_file(dir.path / "in.txt", input);
        write_file(dir.path / "golden.txt", text_of(golden));
        const Outcome run = run_program(dir.path);
        ASSERT_TRUE(run.exited) << "seed " << seed;
        const std::string said = explanations_of(run.err);
        // Damages can cancel out, as when the same two neighbours are swapped twice. The files are
        // then equal and there is nothing to explain.
        if (read_file(dir.path / "out.txt") == read_file(dir.path / "golden.txt")) {
            continue;
        }
        EXPECT_NE(said, "") << "seed " << seed << ", " << names << ": nothing explained\n" << run.err;
        EXPECT_EQ(broken_explanations(dir.path, weight, said), "") << "seed " << seed << ", " << names << "\n"
                                                                   << run.err;
        ++checked;
    }
    // Of 120 seeds, more than 80 must reach the checks, so that skipped graphs cannot leave the
    // test passing on next to nothing.
    EXPECT_GT(checked, 80) << "too few graphs were damaged";
}
}  // namespace
