// Every sentence of the table (src/messages/sentences.cpp), rendered by the
// program's own words with sample facts: each fault of in.txt, each reason a
// file cannot be used, each end of a comparison, each hint, each kind of
// explanation and each reason nothing is explained. No hole may be left
// unfilled (a hole misspelt in the table, or one the words do not give), and
// every sentence must be reached by some sample.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "explain/explain.h"
#include "harness/compare.h"
#include "messages/messages.h"
#include "messages/sentences.h"
#include "solver/graph.h"
#include "solver/solver.h"

namespace {
// Calls the wording functions with made-up facts, gathers what they say into one string and holds
// it against the sentence table. Three collectors supply the text: faults of the input, files and
// the ends of runs, and explanations. They walk enums by number, which needs values without gaps
// and the enumerator named in each loop to stay the last. The test then looks for an unfilled hole
// and, sentence by sentence, for the table's fixed words. Facts need not make sense together; they
// only have to fill the holes and reach each choice of words.
const FileNames FILES{"in.txt", "out.txt", "golden.txt"};

std::string all_input_faults()
{
    std::string said;
    // The bound is included, so wrong_mode is rendered too. A kind added after it would not be,
    // until the bound is moved.
    for (int kind = 0; kind <= static_cast<int>(InputFault::wrong_mode); ++kind) {
        InputProblem problem;
        problem.kind = static_cast<InputFault>(kind);
        // One record carries the facts of all kinds at once, whichever of them a kind uses. The
        // numbers agree with each other: a count of 3 makes 3 * 3 = 9 expected weights, of which 4
        // were read.
        problem.count = 3;
        problem.row = 1;
        problem.column = 2;
        problem.text = "x";
        problem.weights_read = 4;
        problem.weights_expected = 9;
        said += input_problem_words(problem, FILES.input) + "\n";
        // A number as the text and a count of 0 select other words: the hint that the vertex count
        // may be wrong, and "after the vertex count" in place of "after the matrix". The count
        // stays 0 for the two texts below.
        problem.text = "5";
        problem.count = 0;
        said += input_problem_words(problem, FILES.input) + "\n";
        // The texts some sentences are chosen by: a report mode, a byte-order mark.
        for (const char* const text : {"Show-path",
                                       "\xEF\xBB\xBF"
                                       "3"}) {
            problem.text = text;
            said += input_problem_words(problem, FILES.input) + "\n";
        }
    }
    return said;
}

std::string all_files_and_ends()
{
    std::ostringstream console;
    std::ostringstream errors;
    for (int fault = 0; fault <= static_cast<int>(FileFault::shrank); ++fault) {
        Opened opened;
        opened.fault = static_cast<FileFault>(fault);
        opened.error = ENOENT;
        say_cannot_open_input(console, errors, opened, FILES);
        say_cannot_open_output(console, errors, opened, FILES);
    }
    for (int end = 0; end <= static_cast<int>(CompareEnd::changed); ++end) {
        Compared compared;
        compared.end = static_cast<CompareEnd>(end);
        compared.error = EIO;
        compared.golden_lines = 3;
        compared.hints.trailing_blanks.at = 1;
        compared.hints.byte_order_mark.at = 0;
        compared.hints.nul_bytes.at = 2;
        compared.hints.carriage_return.at = 3;
        say_compared(console, errors, compared, FILES);
        say_summary(errors, compared, FILES);
    }
    for (int end = 0; end <= static_cast<int>(RedirectEnd::output_failed); ++end) {
        Redirected redirected;
        redirected.end = static_cast<RedirectEnd>(end);
        say_redirect_failed(errors, redirected, FILES);
    }
    say_restored(errors, Restored{false, false, EIO}, FILES);
    say_restored(errors, Restored{true, false, EFBIG}, FILES);
    say_restored(errors, Restored{true, false, 0}, FILES);
    Held held;
    held.lock_error = ENOLCK;
    say_lock_unsupported(errors, held, FILES);
    say_console_files(console, errors, ConsoleFiles{FILES.golden, nullptr}, FILES);
    say_console_files(console, errors, ConsoleFiles{nullptr, FILES.output}, FILES);
    say_console_output_closed(errors);
    const char* const argv[] = {"apsp", "graph.txt", "--unknown"};
    Options options;
    options.ignored.push_back(1);
    say_arguments_ignored(errors, options, argv, FILES, false);
    say_arguments_ignored(errors, options, argv, FILES, true);
    say_unknown_option(errors, argv[2]);
    say_missing_folder(errors, "-C");
    say_extra_operand(errors, argv[1], FILES);
    say_folder_unusable(errors, "sub", ENOENT);
    Compared equal;
    equal.made_equal = 3;
    say_made_equal(errors, equal, true);
    say_write_error(errors, ENOSPC);
    EXPECT_EQ(say_help(console, FILES), 0);
    EXPECT_EQ(say_version(console, "1.3.0"), 0);
    say_note(console, note_of(FILES));
    Solved solved;
    solved.negative_cycle.vertices = {1, 2, 1};
    solved.negative_cycle.cost = -4;
    say_solved(errors, solved, false, FILES);
    say_solved(errors, solved, true, FILES);
    return console.str() + errors.str();
}

// One explanation of each kind, and of each form its words take.
std::vector<Explanation> samples()
{
    // Each kind yields five lines from one record that is changed and pushed again. push_back
    // copies it, so later changes leave the earlier lines alone, but a field keeps its value until
    // it is set anew.
    std::vector<Explanation> lines;
    for (int kind = 0; kind <= static_cast<int>(Explained::not_report_line); ++kind) {
        Explanation line;
        line.kind = static_cast<Explained>(kind);
        line.at = 4;
        line.pair = Pair{0, 3};
        line.other = Pair{0, 2};
        line.pairs = {Pair{0, 1}, Pair{0, 2}, Pair{1, 3}};
        line.more = 2;
        line.times = 3;
        line.text = "0->1->3";
        line.number = "03";
        line.canonical = "3";
        line.route = {0, 1, 3};
        line.kept = {0, 2, 3};
        line.from = 0;
        line.to = 1;
        line.vertex = 3;
        line.kept_vertex = 2;
        line.cost = 2;
        line.shortest = 2;
        line.said = 5;
        line.num = 4;
        line.length = 2000;
        lines.push_back(line);
        // From here the variants switch the fields that words may be chosen by. The vertex moves
        // between 1 and 3, on either side of kept_vertex 2, and zero_cycle is tried with
        // fewest_edges off, then on, then off again, before it is cleared for the last line.
        line.at = 0;
        line.times = 2;
        line.num = 0;
        line.place = NumberPlace::path;
        line.vertex = 1;
        line.zero_cycle = true;
        lines.push_back(line);
        line.fewest_edges = true;
        lines.push_back(line);
        line.fewest_edges = false;
        line.vertex = 3;
        lines.push_back(line);
        line.zero_cycle = false;
        line.vertex = 1;
        lines.push_back(line);
    }
    return lines;
}

std::string all_explanations()
{
    std::ostringstream errors;
    Explanations explanations;
    explanations.lines = samples();
    explanations.rest = 1;
    say_explanations(errors, explanations, FILES);
    // Starts at 1, unlike the other enum loops, so the value 0 is not rendered as a reason. Each
    // other reason is said twice, without a system error and with EIO.
    for (int why = 1; why <= static_cast<int>(Unexplained::out_of_memory); ++why) {
        for (const int error : {0, EIO}) {
            Explanations none;
            none.why = static_cast<Unexplained>(why);
            none.error = error;
            say_explanations(errors, none, FILES);
        }
    }
    return errors.str();
}

TEST(Messages, EverySentenceIsWholeWithSampleFacts)
{
    const std::string said = all_input_faults() + all_files_and_ends() + all_explanations();
    const std::size_t hole = said.find('{');
    EXPECT_EQ(hole, std::string::npos)
        << "a hole left unfilled: " << said.substr(hole == std::string::npos ? 0 : hole, 80);
    for (int id = 0; id <= static_cast<int>(Sentence::last); ++id) {
        const std::string_view text = sentence_text(static_cast<Sentence>(id));
        ASSERT_FALSE(text.empty()) << "sentence " << id << " has no text";
        // The last words of a run out of memory end the process: memory_test.cpp sees them said.
        if (static_cast<Sentence>(id) == Sentence::out_of_memory_before_verdict) {
            continue;
        }
        // Its longest run of words between holes (within a line) must have been said.
        std::string_view longest;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('{', at), text.find('\n', at));
            const std::string_view run = text.substr(at, end - at);
            longest = run.size() > longest.size() ? run : longest;
            at = end == std::string_view::npos ? text.size() : text.find_first_of("}\n", end) + 1;
        }
        EXPECT_NE(said.find(longest), std::string::npos) << "no sample says: " << text;
    }
}
}  // namespace
