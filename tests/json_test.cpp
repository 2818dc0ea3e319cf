// --json against the run without it, over every case folder whose setup is
// only its reason (and oracle-report): the same files run twice, with
// --exit-code, once with --json. The object is one line that parses; its
// verdict is the console's (a verdict on an in.txt that did not read whole is
// not_read_whole; a console that cannot open in.txt or out.txt is no_input
// or refused); its status, counts, first L, line counts and sentences are
// those of the console and standard error; what is left on standard error is
// a part of the plain run's, without the summary, the hints and the
// explanations; and out.txt is the same. Then the docs list exactly the
// program's kind names.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "messages/json_result.h"
#include "program.h"
#include "texts.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

bool has_line(const std::string& text, const std::string& line)
{
    const std::vector<std::string> lines = lines_of(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The case folders whose setup says only why they exist, or asks for the oracle's report too.
std::vector<fs::path> plain_cases()
{
    std::vector<fs::path> cases;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(CASES_DIR))) {
        const std::vector<std::string> setup = lines_of(read_file(entry.path() / "setup"));
        const bool plain = std::all_of(setup.begin(), setup.end(), [](const std::string& line) {
            return line.empty() || line[0] == '#' || line == "oracle-report";
        });
        if (plain) {
            cases.push_back(entry.path());
        }
    }
    std::sort(cases.begin(), cases.end());
    return cases;
}

std::string out_txt(const fs::path& dir)
{
    return fs::exists(dir / "out.txt") ? read_file(dir / "out.txt") : "(none)";
}

void lay_out(const fs::path& from, const fs::path& to)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (name == "old-out.txt") {
            fs::copy_file(entry.path(), to / "out.txt");
        } else if (name != "setup" && name.rfind("expect-", 0) != 0) {
            fs::copy_file(entry.path(), to / name);
        }
    }
}

// The verdict the console gives, and whether in.txt reads whole by the tests' own reader.
std::string verdict_of(const std::string& console, const fs::path& dir)
{
    if (has_line(console, "Cannot open input file: in.txt")) {
        return "no_input";
    }
    if (has_line(console, "Cannot open output file: out.txt")) {
        return "refused";
    }
    bool show = false;
    bool whole = false;
    (void)weights_of(read_file(dir / "in.txt"), show, whole);
    if (!whole) {
        return "not_read_whole";
    }
    return has_line(console, "  ^__^ Output file out.txt matches the goden file golden.txt.") ? "match"
           : has_line(console, "  Files mismatch!!!")                                         ? "mismatch"
                                                                                              : "skipped";
}

TEST(JsonObject, SaysWhatTheConsoleAndStandardErrorSay)
{
    const std::vector<fs::path> cases = plain_cases();
    ASSERT_GT(cases.size(), 50U);
    for (const fs::path& dir : cases) {
        const std::string name = dir.filename().string();
        TempDir plain;
        TempDir with_json;
        lay_out(dir, plain.path);
        lay_out(dir, with_json.path);
        Launch launch;
        launch.arguments = {"--exit-code"};
        const Outcome said = run_program(plain.path, launch);
        launch.arguments.emplace_back("--json");
        const Outcome run = run_program(with_json.path, launch);
        ASSERT_TRUE(said.exited && run.exited) << name;
        EXPECT_EQ(said.status, run.status) << name;
        EXPECT_EQ(out_txt(plain.path), out_txt(with_json.path)) << name;
        const std::vector<std::string> out = lines_of(run.out);
        ASSERT_EQ(out.size(), 1U) << name << ": " << run.out;
        const json object = json::parse(out[0]);
        EXPECT_EQ(object.at("format"), 1) << name;
        EXPECT_EQ(object.at("exit_status"), said.status) << name;
        EXPECT_EQ(object.at("verdict"), verdict_of(said.out, dir)) << name;
        // What standard error keeps is said without --json too.
        for (const std::string& line : lines_of(run.err)) {
            EXPECT_TRUE(has_line(said.err, line)) << name << ": " << line;
        }
        // The counts, the first L and the sentences, as the summary and the explanations give them.
        std::vector<std::string> explained;
        for (const std::string& line : lines_of(said.err)) {
            const std::string summary = "apsp: differing line pairs: ";
            if (line.rfind(summary, 0) == 0) {
                // "N of M; the first is LK"
                std::istringstream counts(line.substr(summary.size()));
                long long differing = 0;
                long long pairs = 0;
                long long first = 0;
                std::string of;
                std::string the;
                std::string first_word;
                std::string is;
                char semicolon = 0;
                char letter = 0;
                counts >> differing >> of >> pairs >> semicolon >> the >> first_word >> is >> letter >> first;
                ASSERT_TRUE(counts && semicolon == ';' && letter == 'L') << name << ": " << line;
                EXPECT_EQ(object.at("differing_pairs"), differing) << name;
                EXPECT_EQ(object.at("pairs"), pairs) << name;
                EXPECT_EQ(object.at("first_difference"), first) << name;
            } else if (line.size() > 1 && line[0] == 'L' &&
                       std::isdigit(static_cast<unsigned char>(line[1])) != 0) {
                explained.push_back(line);
            }
        }
        std::vector<std::string> sentences;
        for (const json& line : object.at("explanations")) {
            sentences.push_back(line.at("sentence"));
            EXPECT_EQ(line.at("sentence")
                          .get<std::string>()
                          .rfind("L" + std::to_string(line.at("at").get<long long>()) + ":", 0),
                      0U)
                << name;
        }
        EXPECT_EQ(sentences, explained) << name;
    }
}

// The kind names docs/reference.md lists in its table of them, in order.
std::vector<std::string> documented_kinds()
{
    std::ifstream docs(fs::path(DOCS_DIR) / "reference.md");
    std::vector<std::string> names;
    bool in_table = false;
    for (std::string line; std::getline(docs, line);) {
        if (line == "| kind | what it explains |") {
            in_table = true;
            continue;
        }
        if (in_table && line.rfind("| `", 0) == 0) {
            names.push_back(line.substr(3, line.find('`', 3) - 3));
        } else if (in_table && !names.empty() && line.rfind('|', 0) != 0) {
            break;
        }
    }
    return names;
}

TEST(JsonKinds, DocsListTheKindNames) { EXPECT_EQ(documented_kinds(), explanation_kind_names()); }
}  // namespace
