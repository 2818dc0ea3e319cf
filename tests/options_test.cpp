// The command line, over random argument lists, against its rules stated
// again here by place rather than by a scan: the options end at the first --;
// of the option words before it (those that start with '-' but a lone '-'),
// the first that is not --exit-code decides the run: help, version, or an
// unknown option refused; what comes before that word and is no option word
// is ignored, and without such a word so is everything after the --.
// Checked in process on the parser (many lists), and on the real program as
// a shell runs it (fewer): its console, its status and out.txt.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/options.h"
#include "program.h"

namespace fs = std::filesystem;

namespace {
// Every kind of word: options, their misspellings and near misses, operands.
const char* const WORDS[] = {"--help", "-h",        "--version", "-V",        "--exit-code", "--",
                             "-",      "-v",        "--versio",  "--HELP",    "--exitcode",  "--exit-code=1",
                             "-hV",    "---",       "-x",        "graph.txt", "in.txt",      "",
                             "a b",    "--help=no", "-H"};

std::vector<std::string> random_list(std::mt19937& draw)
{
    constexpr std::size_t MOST_WORDS = 6;
    std::vector<std::string> list;
    const std::size_t words = draw() % (MOST_WORDS + 1);
    for (std::size_t at = 0; at < words; ++at) {
        list.emplace_back(WORDS[draw() % std::size(WORDS)]);
    }
    return list;
}

struct Expected {
    Asked asked = Asked::run;
    bool exit_code = false;
    std::size_t unknown = 0;           // the word's place in the list, with Asked::unknown_option
    std::vector<std::size_t> ignored;  // places in the list
};

bool option_word(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

Expected expected_of(const std::vector<std::string>& list)
{
    Expected expected;
    const auto end_mark = std::find(list.begin(), list.end(), std::string("--"));
    const auto options_end = static_cast<std::size_t>(end_mark - list.begin());
    std::size_t decider = options_end;
    for (std::size_t at = 0; at < options_end; ++at) {
        if (option_word(list[at]) && list[at] != "--exit-code") {
            decider = at;
            break;
        }
    }
    if (decider < options_end) {
        const std::string& word = list[decider];
        expected.asked = word == "--help" || word == "-h"      ? Asked::help
                         : word == "--version" || word == "-V" ? Asked::version
                                                               : Asked::unknown_option;
        expected.unknown = decider;
    }
    for (std::size_t at = 0; at < decider; ++at) {
        expected.exit_code = expected.exit_code || list[at] == "--exit-code";
        if (!option_word(list[at])) {
            expected.ignored.push_back(at);
        }
    }
    if (decider == options_end) {
        for (std::size_t at = options_end + 1; at < list.size(); ++at) {
            expected.ignored.push_back(at);
        }
    }
    return expected;
}

std::string shown(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& word : list) {
        text += "[" + word + "]";
    }
    return text;
}

Options options_of(const std::vector<std::string>& list)
{
    std::vector<const char*> argv{"apsp"};
    for (const std::string& word : list) {
        argv.push_back(word.c_str());
    }
    return read_options(static_cast<int>(argv.size()), argv.data());
}
}  // namespace

TEST(OptionsProperty, ReadLeftToRightAsTheRulesSay)
{
    for (std::uint32_t seed = 1; seed <= 20000; ++seed) {
        std::mt19937 draw(seed);
        const std::vector<std::string> list = random_list(draw);
        const Expected expected = expected_of(list);
        const Options options = options_of(list);
        ASSERT_EQ(options.asked, expected.asked) << shown(list);
        if (expected.asked == Asked::unknown_option) {
            ASSERT_EQ(options.unknown, static_cast<int>(expected.unknown) + 1) << shown(list);
        }
        if (expected.asked == Asked::run) {
            ASSERT_EQ(options.exit_code, expected.exit_code) << shown(list);
            std::vector<std::size_t> ignored;
            for (const int at : options.ignored) {
                ignored.push_back(static_cast<std::size_t>(at - 1));
            }
            ASSERT_EQ(ignored, expected.ignored) << shown(list);
        }
    }
}

// The status for each end of a run, with and without --exit-code, and for each answer.
TEST(OptionsProperty, ExitStatusForEachEnd)
{
    struct Row {
        Asked asked;
        bool exit_code;
        RunEnd end;
        int status;
    };
    const Row rows[] = {
        {Asked::run, false, RunEnd::match, 0},
        {Asked::run, false, RunEnd::mismatch, 0},
        {Asked::run, false, RunEnd::no_verdict, 0},
        {Asked::run, false, RunEnd::not_begun, 0},
        {Asked::run, true, RunEnd::match, 0},
        {Asked::run, true, RunEnd::mismatch, 1},
        {Asked::run, true, RunEnd::no_verdict, 2},
        {Asked::run, true, RunEnd::not_begun, 2},
        {Asked::help, false, RunEnd::answered, 0},
        {Asked::help, true, RunEnd::not_answered, 1},
        {Asked::version, false, RunEnd::not_answered, 1},
        {Asked::version, false, RunEnd::not_begun, 1},
        {Asked::unknown_option, false, RunEnd::not_answered, 2},
        {Asked::unknown_option, true, RunEnd::not_begun, 2},
    };
    for (const Row& row : rows) {
        Options options;
        options.asked = row.asked;
        options.exit_code = row.exit_code;
        EXPECT_EQ(exit_status(options, row.end), row.status)
            << static_cast<int>(row.asked) << " " << row.exit_code << " " << static_cast<int>(row.end);
    }
}

// The real program, as a shell starts it with such a list, in a folder whose
// golden.txt is the report: the help, the version, the refusal, or the run
// with its ignored arguments said, and out.txt touched only by a run.
TEST(OptionsProgram, RandomArgumentListsAsTheRulesSay)
{
    const fs::path cases(CASES_DIR);
    const std::string in = read_file(cases / "help-touches-no-file" / "in.txt");
    const std::string report = read_file(cases / "help-touches-no-file" / "golden.txt");
    const std::string help = read_file(cases / "help-touches-no-file" / "expect-stdout");
    const std::string old_out = "an earlier out.txt\n";
    const std::string match =
        "\n  Note: cout and printf are redirected to the file: out.txt\n\n"
        "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 draw(seed);
        const std::vector<std::string> list = random_list(draw);
        const Expected expected = expected_of(list);
        TempDir dir;
        write_file(dir.path / "in.txt", in);
        write_file(dir.path / "golden.txt", report);
        write_file(dir.path / "out.txt", old_out);
        Launch launch;
        launch.arguments = list;
        const Outcome run = run_program(dir.path, launch);
        const std::string name = shown(list);
        ASSERT_TRUE(run.exited) << name;
        std::string out = old_out;
        std::string err;
        std::string console;
        int status = 0;
        switch (expected.asked) {
        case Asked::help:
            console = help;
            break;
        case Asked::version:
            console = "apsp " APSP_VERSION "\n";
            break;
        case Asked::unknown_option:
            err = "apsp: unknown option '" + list[expected.unknown] + "' (see apsp --help)\n";
            status = 2;
            break;
        case Asked::run:
            console = match;
            out = report;
            if (!expected.ignored.empty()) {
                err = "apsp: arguments are ignored:";
                for (const std::size_t at : expected.ignored) {
                    err += " " + list[at];
                }
                err += " (apsp reads in.txt and golden.txt in this folder; see apsp --help)\n";
            }
            break;
        }
        EXPECT_EQ(run.out, as_written(console)) << name;
        EXPECT_EQ(run.err, as_written(err)) << name;
        EXPECT_EQ(run.status, status) << name;
        EXPECT_EQ(read_file(dir.path / "out.txt"), out == old_out ? old_out : as_written(out)) << name;
    }
}
