// The command line, over random argument lists, against its rules stated
// again here by place: -C and --directory take the word after them as their
// folder (a word no rule then reads as an option); the options end at the
// first -- that is no folder; of the option words before it (those that start
// with '-' but a lone '-'), the first that is none of the run's options
// (--exit-code, -q, --quiet, --ignore-trailing-space, -C DIR, -CDIR,
// --directory DIR, --directory=DIR) decides the run: help, version, or an
// unknown option refused, and a -C with no word after it is refused too; what
// comes before that word and is no option word and no folder is an operand,
// and without such a word so is everything after the --. Operands are
// ignored, but refused, the first of them, when any of the run's options but
// the help came before the decider.
// Checked in process on the parser (many lists), and on the real program as
// a shell runs it (fewer): its console, its status and out.txt, in a folder
// with a subfolder sub that holds the same files.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "harness/options.h"
#include "program.h"

namespace fs = std::filesystem;

namespace {
// Every kind of word: options, their misspellings and near misses, operands.
const char* const WORDS[] = {"--help",
                             "-h",
                             "--version",
                             "-V",
                             "--exit-code",
                             "--",
                             "-",
                             "-v",
                             "--versio",
                             "--HELP",
                             "--exitcode",
                             "--exit-code=1",
                             "-hV",
                             "---",
                             "-x",
                             "graph.txt",
                             "in.txt",
                             "",
                             "a b",
                             "--help=no",
                             "-H",
                             "-C",
                             "sub",
                             "-Csub",
                             "--directory=sub",
                             "--directory",
                             "-q",
                             "--quiet",
                             "--ignore-trailing-space",
                             "-c",
                             "--directory=",
                             "-Q",
                             "--json",
                             "--JSON"};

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
    bool quiet = false;
    bool json = false;
    bool ignore_trailing_space = false;
    std::size_t unknown = 0;               // the deciding or refused word's place in the list
    std::vector<std::size_t> ignored;      // places in the list
    std::vector<std::string> directories;  // -C's folders, in order
};

bool option_word(const std::string& word) { return word.size() > 1 && word[0] == '-'; }
bool takes_folder(const std::string& word) { return word == "-C" || word == "--directory"; }
// -CDIR or --directory=DIR: the folder after the option's letters.
bool glued_folder(const std::string& word, std::string& folder)
{
    const std::string short_form = "-C";
    const std::string long_form = "--directory=";
    if (word.size() > short_form.size() && word.compare(0, short_form.size(), short_form) == 0) {
        folder = word.substr(short_form.size());
        return true;
    }
    if (word.compare(0, long_form.size(), long_form) == 0) {
        folder = word.substr(long_form.size());
        return true;
    }
    return false;
}
bool flag_of_run(const std::string& word)
{
    return word == "--exit-code" || word == "-q" || word == "--quiet" || word == "--json" ||
           word == "--ignore-trailing-space";
}

Expected expected_of(const std::vector<std::string>& list)
{
    // Which words are folders: those right after -C or --directory, that are no folders themselves.
    std::vector<char> folder(list.size(), 0);
    std::size_t end_mark = list.size();
    for (std::size_t at = 0; at < list.size(); ++at) {
        if (folder[at] == 0 && list[at] == "--") {
            end_mark = at;
            break;
        }
        if (folder[at] == 0 && takes_folder(list[at]) && at + 1 < list.size()) {
            folder[at + 1] = 1;
        }
    }
    Expected expected;
    std::size_t decider = end_mark;
    for (std::size_t at = 0; at < end_mark; ++at) {
        std::string glued;
        const std::string& word = list[at];
        if (folder[at] != 0 || !option_word(word) || flag_of_run(word) || glued_folder(word, glued)) {
            continue;
        }
        if (takes_folder(word) && at + 1 < list.size()) {
            continue;
        }
        decider = at;
        break;
    }
    bool grading = false;
    for (std::size_t at = 0; at < decider; ++at) {
        const std::string& word = list[at];
        std::string glued;
        if (folder[at] != 0) {
            expected.directories.push_back(word);
        } else if (glued_folder(word, glued)) {
            expected.directories.push_back(glued);
        } else if (!option_word(word)) {
            expected.ignored.push_back(at);
        }
        if (folder[at] == 0) {
            expected.exit_code = expected.exit_code || word == "--exit-code";
            expected.quiet = expected.quiet || word == "-q" || word == "--quiet";
            expected.json = expected.json || word == "--json";
            expected.ignore_trailing_space =
                expected.ignore_trailing_space || word == "--ignore-trailing-space";
            grading = grading || option_word(word);
        }
    }
    if (decider < end_mark) {
        const std::string& word = list[decider];
        expected.asked = word == "--help" || word == "-h"      ? Asked::help
                         : word == "--version" || word == "-V" ? Asked::version
                         : takes_folder(word)                  ? Asked::missing_folder
                                                               : Asked::unknown_option;
        expected.unknown = decider;
        return expected;
    }
    for (std::size_t at = end_mark + 1; at < list.size(); ++at) {
        expected.ignored.push_back(at);
    }
    if (grading && !expected.ignored.empty()) {
        expected.asked = Asked::extra_operand;
        expected.unknown = expected.ignored.front();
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
        if (expected.asked == Asked::unknown_option || expected.asked == Asked::missing_folder ||
            expected.asked == Asked::extra_operand) {
            ASSERT_EQ(options.unknown, static_cast<int>(expected.unknown) + 1) << shown(list);
        }
        if (expected.asked == Asked::run) {
            ASSERT_EQ(options.exit_code, expected.exit_code) << shown(list);
            ASSERT_EQ(options.quiet, expected.quiet) << shown(list);
            ASSERT_EQ(options.json, expected.json) << shown(list);
            ASSERT_EQ(options.ignore_trailing_space, expected.ignore_trailing_space) << shown(list);
            const std::vector<std::string> directories(options.directories.begin(),
                                                       options.directories.end());
            ASSERT_EQ(directories, expected.directories) << shown(list);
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
    struct Row {  // NOLINT(clang-analyzer-optin.performance.Padding): the fields in the order the rows read
        Asked asked;
        bool exit_code;
        RunEnd end;
        bool console_refused;
        int status;
    };
    const Row rows[] = {
        {Asked::run, false, RunEnd::match, false, 0},
        {Asked::run, false, RunEnd::mismatch, false, 0},
        {Asked::run, false, RunEnd::no_verdict, false, 0},
        {Asked::run, false, RunEnd::not_begun, false, 0},
        {Asked::run, false, RunEnd::match, true, 0},
        {Asked::run, false, RunEnd::mismatch, true, 0},
        {Asked::run, false, RunEnd::no_folder, false, 2},
        {Asked::run, true, RunEnd::match, false, 0},
        {Asked::run, true, RunEnd::mismatch, false, 1},
        {Asked::run, true, RunEnd::no_verdict, false, 2},
        {Asked::run, true, RunEnd::not_begun, false, 2},
        {Asked::run, true, RunEnd::match, true, 2},
        {Asked::run, true, RunEnd::mismatch, true, 2},
        {Asked::run, true, RunEnd::no_folder, false, 2},
        {Asked::help, false, RunEnd::answered, false, 0},
        {Asked::help, true, RunEnd::not_answered, false, 2},
        {Asked::version, false, RunEnd::not_answered, false, 2},
        {Asked::version, false, RunEnd::not_begun, false, 2},
        {Asked::unknown_option, false, RunEnd::not_answered, false, 2},
        {Asked::unknown_option, true, RunEnd::not_begun, false, 2},
        {Asked::missing_folder, false, RunEnd::not_answered, false, 2},
        {Asked::extra_operand, true, RunEnd::not_answered, false, 2},
    };
    for (const Row& row : rows) {
        Options options;
        options.asked = row.asked;
        options.exit_code = row.exit_code;
        EXPECT_EQ(exit_status(options, row.end, row.console_refused), row.status)
            << static_cast<int>(row.asked) << " " << row.exit_code << " " << static_cast<int>(row.end) << " "
            << row.console_refused;
    }
}

// The real program, as a shell starts it with such a list, in a folder whose
// golden.txt is the report and whose subfolder sub holds the same files: the
// help, the version, the refusal, or the run in the folder -C names (one that
// is not there refused), with its ignored arguments said, and out.txt touched
// only by a run, in its own folder.
TEST(OptionsProgram, RandomArgumentListsAsTheRulesSay)
{
    const fs::path cases(CASES_DIR);
    const std::string in = read_file(cases / "help-touches-no-file" / "in.txt");
    const std::string report = read_file(cases / "help-touches-no-file" / "golden.txt");
    const std::string help = read_file(cases / "help-touches-no-file" / "expect-stdout");
    const std::string version = read_file(cases / "short-version-prints-the-version" / "expect-stdout");
    const std::string old_out = "an earlier out.txt\n";
    const std::string match =
        "\n  Note: cout and printf are redirected to the file: out.txt\n\n"
        "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";
    for (std::uint32_t seed = 1; seed <= 80; ++seed) {
        std::mt19937 draw(seed);
        const std::vector<std::string> list = random_list(draw);
        const Expected expected = expected_of(list);
        TempDir dir;
        for (const fs::path& folder : {dir.path, dir.path / "sub"}) {
            fs::create_directories(folder);
            write_file(folder / "in.txt", in);
            write_file(folder / "golden.txt", report);
            write_file(folder / "out.txt", old_out);
        }
        Launch launch;
        launch.arguments = list;
        const Outcome run = run_program(dir.path, launch);
        const std::string name = shown(list);
        ASSERT_TRUE(run.exited) << name;
        // Where the run is made, and the name standard error gives it.
        fs::path where = dir.path;
        std::string shown_folder;
        bool entered = true;
        int why = 0;  // the error a folder that cannot be entered gives
        for (const std::string& folder : expected.directories) {
            where /= folder;
            shown_folder += folder;
            if (folder.empty() || !fs::is_directory(where)) {
                entered = false;
                why = !folder.empty() && fs::exists(where) ? ENOTDIR : ENOENT;
                break;
            }
            shown_folder += shown_folder.back() == '/' ? "" : "/";
        }
        fs::path written;  // the out.txt a run writes
        std::string err;
        std::string console;
        int status = 0;
        switch (expected.asked) {
        case Asked::help:
            console = help;
            break;
        case Asked::version:
            console = version;
            break;
        case Asked::unknown_option:
            err = "apsp: unknown option '" + list[expected.unknown] + "' (see apsp --help)\n";
            status = 2;
            break;
        case Asked::missing_folder:
            err = "apsp: option '" + list[expected.unknown] + "' needs a folder (see apsp --help)\n";
            status = 2;
            break;
        case Asked::extra_operand:
            err = "apsp: extra operand '" + list[expected.unknown] +
                  "' (apsp reads in.txt and golden.txt in the folder; use -C DIR for another)\n";
            status = 2;
            break;
        case Asked::run:
            if (!entered) {
                err = "apsp: " + shown_folder + ": " + std::strerror(why) + "\n";
                status = 2;
                break;
            }
            console = expected.json ? "" : match;
            written = where / "out.txt";
            if (!expected.ignored.empty()) {
                err = "apsp: arguments are ignored:";
                bool folder_named = false;
                for (const std::size_t at : expected.ignored) {
                    err += " " + list[at];
                    folder_named =
                        folder_named || (!list[at].empty() && fs::is_directory(dir.path / list[at]));
                }
                err += folder_named
                           ? " (apsp reads in.txt and golden.txt in this folder; see apsp --help; use -C "
                             "DIR to check another folder)\n"
                           : " (apsp reads in.txt and golden.txt in this folder; see apsp --help)\n";
            }
            if (expected.ignore_trailing_space && !expected.json) {
                err += "apsp: --ignore-trailing-space made 0 line pairs equal\n";
            }
            break;
        }
        if (expected.asked == Asked::run && entered && expected.json) {
            // The object, on one line: the match, with the status --exit-code would give.
            ASSERT_FALSE(run.out.empty()) << name;
            const nlohmann::json object = nlohmann::json::parse(run.out);
            EXPECT_EQ(object.at("verdict"), "match") << name;
            EXPECT_EQ(object.at("exit_status"), 0) << name;
        } else {
            EXPECT_EQ(run.out, as_written(console)) << name;
        }
        EXPECT_EQ(run.err, as_written(err)) << name;
        EXPECT_EQ(run.status, status) << name;
        for (const fs::path& folder : {dir.path, dir.path / "sub"}) {
            const fs::path out = folder / "out.txt";
            EXPECT_EQ(read_file(out), out == written ? as_written(report) : old_out) << name << ": " << out;
        }
    }
}
