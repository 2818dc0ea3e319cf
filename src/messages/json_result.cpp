// The --json object: see json_result.h. The one translation unit that uses
// the JSON library; every string goes through ascii_only first.
#include "json_result.h"

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "messages.h"

namespace {
using nlohmann::json;

constexpr int FORMAT = 1;

// Bytes that are not printable ASCII as \xHH, as the explanations quote text.
std::string ascii_only(std::string_view text)
{
    constexpr char DIGITS[] = "0123456789ABCDEF";
    constexpr int FIRST_PRINTABLE = 0x20;
    constexpr int LAST_PRINTABLE = 0x7E;
    constexpr int HEX = 16;
    std::string out;
    for (const char byte : text) {
        const int c = static_cast<unsigned char>(byte);
        if (c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE) {
            out += byte;
        } else {
            out += "\\x";
            out += DIGITS[c / HEX];
            out += DIGITS[c % HEX];
        }
    }
    return out;
}

// A line standard error gives, without its line feed; multi-line sentences have none.
json line_or_null(const std::string& line) { return line.empty() ? json(nullptr) : json(ascii_only(line)); }

const char* verdict_name(Verdict verdict)
{
    switch (verdict) {
    case Verdict::match:
        return "match";
    case Verdict::mismatch:
        return "mismatch";
    case Verdict::skipped:
        return "skipped";
    case Verdict::no_input:
        return "no_input";
    case Verdict::refused:
        return "refused";
    case Verdict::not_read_whole:
        return "not_read_whole";
    }
    return "skipped";
}

json file_of(const FileState& file)
{
    json problem = nullptr;
    if (!file.problem.empty()) {
        problem = {{"sentence", ascii_only(file.problem)},
                   {"error", file.error != 0 ? json(error_name(file.error)) : json(nullptr)}};
    }
    return {{"name", ascii_only(file.name)}, {"problem", problem}};
}

// The names of the explanation kinds, in the order of Explained.
const char* const KIND_NAMES[] = {
    "lacks",
    "ends_after",
    "out_of_order_after",
    "out_of_order_before",
    "all_out_of_order",
    "listed_again",
    "lists_no_route",
    "lists_negative_cycle",
    "lists_too_costly",
    "lists_self",
    "lists_outside",
    "past_end",
    "path_in_hide_mode",
    "no_path_in_show_mode",
    "path_not_vertices",
    "vertex_outside",
    "number_form",
    "not_from_source",
    "no_edge",
    "vertex_repeats",
    "not_to_target",
    "not_shortest",
    "not_tie_rule",
    "cost_of_route",
    "cost_shortest",
    "cost_too_large",
    "true_cost",
    "no_cost_line",
    "cost_misplaced",
    "cost_repeated",
    "long_line",
    "empty_line",
    "not_report_line",
};
static_assert(sizeof KIND_NAMES / sizeof KIND_NAMES[0] ==
                  static_cast<std::size_t>(Explained::not_report_line) + 1,
              "a name for every kind, in order");

json hints_of(const Hints& hints, const RunFacts& facts)
{
    json list = json::array();
    const std::pair<const char*, const Hint*> named[] = {{"trailing_blanks", &hints.trailing_blanks},
                                                         {"byte_order_mark", &hints.byte_order_mark},
                                                         {"nul_bytes", &hints.nul_bytes},
                                                         {"carriage_return", &hints.carriage_return}};
    for (const auto& [kind, hint] : named) {
        if (hint->at >= 0) {
            // Blanks at the ends belong to the pair, not to one file.
            const FileState& file = hint->side == Side::golden ? facts.golden : facts.output;
            const bool of_a_file = hint != &hints.trailing_blanks;
            list.push_back({{"kind", kind},
                            {"at", hint->at},
                            {"file", of_a_file ? json(ascii_only(file.name)) : json(nullptr)}});
        }
    }
    return list;
}
}  // namespace

std::vector<std::string> explanation_kind_names() { return {std::begin(KIND_NAMES), std::end(KIND_NAMES)}; }

std::string error_name(int error)
{
    struct Named {
        int error;
        const char* name;
    };
    static const Named NAMES[] = {
        {ENOENT, "ENOENT"},   {EACCES, "EACCES"},
        {EPERM, "EPERM"},     {EISDIR, "EISDIR"},
        {ENOTDIR, "ENOTDIR"}, {ELOOP, "ELOOP"},
        {EIO, "EIO"},         {ENOSPC, "ENOSPC"},
        {EFBIG, "EFBIG"},     {EPIPE, "EPIPE"},
        {EMFILE, "EMFILE"},   {ENFILE, "ENFILE"},
        {EROFS, "EROFS"},     {EAGAIN, "EAGAIN"},
        {EINTR, "EINTR"},     {EINVAL, "EINVAL"},
        {ENOMEM, "ENOMEM"},   {EBADF, "EBADF"},
        {ENXIO, "ENXIO"},     {ENOLCK, "ENOLCK"},
        {EBUSY, "EBUSY"},     {ENAMETOOLONG, "ENAMETOOLONG"},
    };
    for (const Named& named : NAMES) {
        if (named.error == error) {
            return named.name;
        }
    }
    return "E" + std::to_string(error);
}

void say_json(std::ostream& out, const RunFacts& facts, const FileNames& files)
{
    json object = {{"format", FORMAT},
                   {"verdict", verdict_name(facts.verdict)},
                   {"exit_status", facts.exit_status},
                   {"files",
                    {{"in.txt", file_of(facts.input)},
                     {"out.txt", file_of(facts.output)},
                     {"golden.txt", file_of(facts.golden)}}}};
    const Compared* const compared = facts.compared;
    const bool verdict = compared != nullptr &&
                         (compared->end == CompareEnd::matched || compared->end == CompareEnd::mismatched);
    object["pairs"] = verdict ? json(compared->pairs) : json(nullptr);
    object["differing_pairs"] = verdict ? json(compared->differing) : json(nullptr);
    object["first_difference"] =
        verdict && compared->first_difference >= 0 ? json(compared->first_difference) : json(nullptr);
    object["lines"] = verdict
                          ? json{{"golden.txt", compared->golden_lines}, {"out.txt", compared->yours_lines}}
                          : json(nullptr);
    object["made_equal"] = verdict ? json(compared->made_equal) : json(nullptr);
    object["hints"] = verdict ? hints_of(compared->hints, facts) : json::array();
    object["presentation_only"] =
        verdict && compared->end == CompareEnd::mismatched && compared->presentation_only;
    object["diagnoses"] = json::array();
    json explanations = json::array();
    json not_explained = 0;
    json unexplained = nullptr;
    if (facts.explanations != nullptr) {
        for (const Explanation& line : facts.explanations->lines) {
            explanations.push_back({{"at", line.at},
                                    {"kind", KIND_NAMES[static_cast<std::size_t>(line.kind)]},
                                    {"sentence", ascii_only(explanation_line(line, files))}});
        }
        not_explained = facts.explanations->rest;
        if (facts.explanations->why != Unexplained::none) {
            unexplained = line_or_null(unexplained_line(*facts.explanations, files));
        }
    }
    object["explanations"] = explanations;
    object["not_explained"] = not_explained;
    object["unexplained"] = unexplained;
    object["negative_cycle"] =
        facts.negative_cycle.vertices.empty()
            ? json(nullptr)
            : json{{"vertices", facts.negative_cycle.vertices}, {"cost", facts.negative_cycle.cost}};
    out << object.dump() << std::endl;
}
