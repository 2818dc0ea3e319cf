// Fuzzes everything after the solve: an in.txt and a golden.txt in, the report
// written, compared with golden.txt and its differences explained, all in memory.
// Input: two bytes giving the length of in.txt (little-endian, cut to what is
// there), then in.txt, then one byte that says how golden.txt is made: even,
// the rest of the input is golden.txt as it is; odd, golden.txt is the report
// edited by the rest, read as a script of small edits (swap, drop, repeat or
// insert lines or records, change a byte), so that most inputs are near
// misses of the report, as real golden files are.
// Properties:
// - nothing throws, crashes or trips a sanitizer;
// - at most EXPLAINED_MOST explanations, a count of the rest only beside them,
//   none after a match, and every file read (they are all in memory);
// - each explanation's L number, and every fact it states, hold by the checks
//   of reference/explained_facts.h, against the comparison's differing lines
//   and the Bellman-Ford oracle, for graphs of up to ORACLE_MOST vertices;
// - the words are one line for each explanation (tests/messages_test.cpp
//   renders every sentence with sample facts).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "explain/explain.h"
#include "explained_facts.h"
#include "fuzz_support.h"
#include "harness/compare.h"
#include "messages/json_result.h"
#include "messages/messages.h"
#include "shortest_routes.h"
#include "solver/graph.h"
#include "solver/report.h"
#include "solver/solve.h"

namespace {
const FileNames FILES{"in.txt", "out.txt", "golden.txt"};
constexpr std::size_t HEADER = 2;
constexpr int ORACLE_MOST = 40;
constexpr int EDITS = 6;

// The report of the graph in text, and the graph as read, as the program's run makes them.
std::string solved_report(const std::string& text, Graph& graph, bool& whole)
{
    std::istringstream input(text);
    InputProblem problem;
    whole = read_graph(input, graph, problem);
    if (!whole) {
        return "";
    }
    HeapMatrices matrices;
    const Workspace work = heap_workspace(matrices);
    const Solution solution = solve_graph(graph, work);
    std::ostringstream output;
    write_report(output, graph.mode, solution, work);
    whole = problem.kind == InputFault::none;
    return output.str();
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line + "\n");
    }
    return lines;
}

// The report edited by script: each edit is an operation byte and the two bytes it takes.
std::string edited(const std::string& report, const std::string& script)
{
    std::vector<std::string> lines = lines_of(report);
    for (std::size_t at = 0; at + 2 < script.size(); at += 3) {
        const auto op = static_cast<unsigned char>(script[at]);
        const std::size_t first = static_cast<unsigned char>(script[at + 1]);
        const std::size_t second = static_cast<unsigned char>(script[at + 2]);
        if (lines.empty()) {
            lines.push_back(std::string(1, script[at + 1]) + "\n");
            continue;
        }
        const std::size_t i = first % lines.size();
        const std::size_t j = second % lines.size();
        switch (op % EDITS) {
        case 0:
            std::swap(lines[i], lines[j]);
            break;
        case 1:
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        case 2:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(j), lines[i]);
            break;
        case 3: {
            // Swaps two records (a line and the one after it each).
            const std::size_t a = i & ~std::size_t{1};
            const std::size_t b = j & ~std::size_t{1};
            if (a + 1 < lines.size() && b + 1 < lines.size()) {
                std::swap(lines[a], lines[b]);
                std::swap(lines[a + 1], lines[b + 1]);
            }
            break;
        }
        case 4:
            // A byte of the line changed, or put in at its end when it is past it.
            if (second < lines[i].size() - 1) {
                lines[i][second] = static_cast<char>(op >> 3);
            } else {
                lines[i].insert(lines[i].size() - 1, 1, static_cast<char>(op >> 3));
            }
            break;
        default:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(j), std::string(first % 3, ' ') + "\n");
            break;
        }
    }
    std::string golden;
    for (const std::string& line : lines) {
        golden += line;
    }
    return golden;
}

oracle::Weights weights_of(const Graph& graph)
{
    const int n = graph.num;
    oracle::Weights weight(static_cast<std::size_t>(n),
                           std::vector<std::int64_t>(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            weight[i][k] = graph.weight[cell_of(n, i, k)];
        }
    }
    return weight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < HEADER) {
        return 0;
    }
    const std::size_t wanted = data[0] | static_cast<std::size_t>(data[1]) << 8;
    const std::string rest(reinterpret_cast<const char*>(data) + HEADER, size - HEADER);
    const std::string in_text = rest.substr(0, wanted);
    const std::string after = rest.substr(in_text.size());
    Graph graph;
    bool whole = false;
    const std::string report = solved_report(in_text, graph, whole);
    const bool scripted = !after.empty() && (static_cast<unsigned char>(after[0]) & 1U) != 0;
    const std::string golden = after.empty() ? ""
                               : scripted    ? edited(report, after.substr(1))
                                             : after.substr(1);

    const int report_fd = memory_file(report);
    const int golden_fd = memory_file(golden);
    std::ostringstream console;
    const Compared compared = compare_lines(report_fd, golden_fd, console);
    if (!whole || compared.end != CompareEnd::mismatched) {
        close(report_fd);
        close(golden_fd);
        return 0;
    }
    std::istringstream graph_text(in_text);
    const Explanations explanations =
        explain_differences(graph_text, report_fd, golden_fd, compared.golden_lines, compared.yours_digest);
    close(report_fd);
    close(golden_fd);

    std::ostringstream words;
    say_explanations(words, explanations, FILES);
    require(explanations.why == Unexplained::none, "every file read", words.str());
    require(explanations.lines.size() <= static_cast<std::size_t>(EXPLAINED_MOST), "at most 10 explanations");
    require(explanations.rest == 0 || explanations.lines.size() == static_cast<std::size_t>(EXPLAINED_MOST),
            "a rest only beside a full list");
    const std::string said = words.str();
    const auto said_lines = static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n'));
    require(said_lines == explanations.lines.size() + (explanations.rest > 0 ? 1 : 0), "one line each", said);
    const std::string context = "in.txt:\n" + in_text + "\ngolden.txt:\n" + golden + "\nsaid:\n" + said;
    // The --json object of these explanations: one line of ASCII that parses, and gives
    // each explanation's L number, kind and sentence as standard error gives them.
    RunFacts run;
    run.verdict = Verdict::mismatch;
    run.compared = &compared;
    run.explanations = &explanations;
    std::ostringstream object_text;
    say_json(object_text, run, FILES);
    const std::string object_line = object_text.str();
    require(!object_line.empty() && object_line.find('\n') == object_line.size() - 1, "one line",
            object_line);
    require(std::all_of(object_line.begin(), object_line.end(),
                        [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }),
            "an ASCII object", object_line);
    const nlohmann::json object = nlohmann::json::parse(object_line);
    const nlohmann::json& listed = object.at("explanations");
    require(listed.size() == explanations.lines.size(), "every explanation in the object", object_line);
    const std::vector<std::string> kinds = explanation_kind_names();
    std::istringstream said_lines_in(said);
    for (std::size_t at = 0; at < listed.size(); ++at) {
        const Explanation& line = explanations.lines[at];
        std::string said_line;
        std::getline(said_lines_in, said_line);
        require(listed[at].at("at") == line.at &&
                    listed[at].at("kind") == kinds[static_cast<std::size_t>(line.kind)],
                "the L number and the kind", object_line);
        require(listed[at].at("sentence") == said_line, "the sentence standard error gives", object_line);
    }
    require(object.at("not_explained") == explanations.rest, "the count of the rest", object_line);
    if (graph.num > ORACLE_MOST) {
        return 0;
    }
    const oracle::Facts facts = oracle::facts_of(weights_of(graph));
    const facts::Checked checked = facts::checked_of(facts, golden);
    const std::vector<std::int64_t> differing = facts::differing_of(console.str());
    for (const Explanation& line : explanations.lines) {
        const std::string place = facts::broken_place(checked, differing, line.at);
        require(place.empty(), place.c_str(), context);
        const std::string fact = facts::broken_fact(checked, line);
        require(fact.empty(), fact.c_str(), context);
    }
    return 0;
}
