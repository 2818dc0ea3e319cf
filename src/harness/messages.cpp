// The program's words. The console's texts are the ones the program has
// always printed, typos and all ("goden", "File cannot be open."); golden
// transcripts and scripts rely on them. Every line ends with std::endl, so
// that it is written out before anything else happens.
#include "messages.h"

#include <cstring>
#include <iostream>
#include <string>

namespace {
// Turns the results that the program's steps hand over as values into the words the user reads.
// The say_ functions write to the streams they are given: the note, the differing pairs and the
// verdicts go to console, while reasons, the summary, hints and explanations go to errors. The
// helpers above them build plain strings from the constants and from the file names in FileNames,
// and text taken from a file passes through shown before it is quoted in a message. Nothing is
// kept between calls, so the order of the output is the order in which the caller makes them.
const char USAGE[] = "Usage: apsp [--help | -h | --version]";
// A text that ends in a blank or a colon is followed directly by a value, so the spacing between
// the two lives in the constant and not where it is written.
const char CANNOT_OPEN_INPUT[] = "Cannot open input file: ";
const char CANNOT_OPEN_OUTPUT[] = "Cannot open output file: ";
const char NOTE[] = "  Note: cout and printf are redirected to the file: ";
const char STDOUT_IS_A_FILE[] = "Standard output is a file the program uses: ";
const char STDERR_IS_A_FILE[] = "Standard error is a file the program uses: ";
const char CANNOT_READ_FROM[] = "Cannot redirect standard input to: ";
const char CANNOT_KEEP_CONSOLE[] = "Cannot duplicate the console's output descriptor";
const char CANNOT_WRITE_TO[] = "Cannot redirect standard output to: ";
const char CANNOT_WRITE[] = "Cannot write output file: ";
const char CANNOT_RESTORE[] = "Cannot restore the console's output descriptor";
const char CANNOT_READ[] = "Cannot read file: ";

const char SKIPPED[] = "  File cannot be open. Comparison is skipped.";
const char EXPECT[] = "  expect: ";
// Padded before the colon to the ten characters of EXPECT, so that both lines of a pair start in
// the same column and can be compared by eye.
const char YOURS[] = "  yours : ";
const char MATCH_OPEN[] = "  ^__^ Output file ";
const char MATCH_MIDDLE[] = " matches the goden file ";
const char MATCH_CLOSE[] = ".";
const char MISMATCH[] = "  Files mismatch!!!";

const char TOO_MANY_VERTICES[] = "Too many vertices: ";
const char AT_MOST[] = " (at most ";
const char AT_MOST_END[] = ")";
const char NO_COUNT[] = "no vertex count: the file is empty or holds only whitespace";
const char COUNT_NOT_A_NUMBER[] = "the vertex count is not a number: ";
const char COUNT_NEGATIVE[] = "the vertex count is negative: ";
const char COUNT_BELOW_RANGE[] = "the vertex count is negative, below the 32-bit range";
const char COUNT_OUT_OF_RANGE[] = "the vertex count is out of range: ";
// The pieces from here to REST_IS_NO_EDGE join into one sentence after the file's name, such as:
// row 2, column 3: the weight is not a number: "x"; the remaining weights count as no edge and no
// report is written.
const char AT_ROW[] = "row ";
const char AT_COLUMN[] = ", column ";
const char WEIGHT_NOT_A_NUMBER[] = ": the weight is not a number: ";
const char WEIGHT_OUT_OF_RANGE[] = ": the weight is outside the 32-bit range";
const char REST_IS_NO_EDGE[] = "; the remaining weights count as no edge and no report is written";
const char ENDS_AFTER[] = "the file ends after ";
const char WEIGHTS_OF[] = " of ";
const char MISSING_IS_NO_EDGE[] = " weights; the missing ones count as no edge and no report is written";
const char NO_MODE[] =
    "no report mode after the matrix: expected Show-path or Hide-path; no report is written";
const char MODE_IS[] = "the report mode is ";
const char MODE_EXPECTED[] = ", expected Show-path or Hide-path";
const char COUNT_HINT[] = " (a number here may mean that the vertex count is wrong)";
const char NO_REPORT[] = "; no report is written";
const char NEGATIVE_CYCLE[] = ": a cycle of negative cost passes vertex ";
const char NEGATIVE_CYCLE_END[] = ": pairs that reach it have no shortest path and are left out";

const char NO_MODE_AFTER_COUNT[] =
    "no report mode after the vertex count: expected Show-path or Hide-path; no report is written";

// Why a file could not be opened or used, where the system gives no error text.
const char NOT_REGULAR[] = "not a regular file";
const char DANGLING_LINK[] = "a link to a file that does not exist";
const char THE_SAME_FILE[] = " (the same file)";
const char IS[] = "is ";
const char IS_CONSOLE[] = "is the console (the same file as standard input, output or error)";
const char NOT_WRITTEN[] = "not the file the report was written to (it was replaced)";

const char PROGRAM[] = "apsp: ";
const char ARGUMENTS_IGNORED[] = "arguments are ignored:";
const char ARGUMENTS_WHY_OPEN[] = " (apsp reads ";
const char ARGUMENTS_WHY_AND[] = " and ";
const char ARGUMENTS_WHY_CLOSE[] = " in this folder; see apsp --help)";

// The summary after a mismatch.
const char DIFFERING[] = "differing line pairs: ";
const char DIFFERING_OF[] = " of ";
const char DIFFERING_FIRST[] = "; the first is L";
const char LINE_COUNTS[] = "the files hold different numbers of lines: ";
const char HINT_AT[] = "hint: at L";
// Starts with a comma because say_hint puts it right after the line number; the hints below start
// with a blank because a file's name comes before them.
const char HINT_TRAILING_BLANKS[] = ", the lines differ only in blanks or tabs at their ends";
const char HINT_BYTE_ORDER_MARK[] =
    " starts with a UTF-8 byte-order mark; save it without one (\"UTF-8\", not \"UTF-8 with BOM\")";
const char HINT_NUL_BYTES[] =
    " holds NUL bytes, as UTF-16 text does (PowerShell 5 writes it with >); save it as UTF-8";
const char HINT_CARRIAGE_RETURN[] =
    " has a carriage return inside a line (only one at a line's end is taken as part of CR LF)";

// The explanations after the summary, each after its L number.
const char LACKS[] = " lacks ";
const char ENDS_AFTER_L[] = " ends after L";
const char ENDS_EMPTY[] = " is empty";
const char AND_LACKS[] = ", and lacks ";
const char LISTS[] = " lists ";
const char WHICH_HAS_NO_ROUTE[] = ", which has no route";
const char WHICH_ONLY_A_CYCLE_JOINS[] =
    ", which has no shortest path: only a cycle of negative cost joins it";
// The bound is spelled out in the words and follows no constant, so a change of the bound has to
// be made here by hand as well.
const char WHICH_COSTS_TOO_MUCH[] = ", whose shortest route costs 1000000000 or more, so it has no line";
const char APPEARS_TWICE[] = " appears twice";
const char LINES_PAST_END[] = " has lines past the report's end";
const char AND_MORE[] = " and ";
const char MORE[] = " more";
const char LINE_HAS_PATH[] = "'s line has a path, but in.txt's mode word is ";
const char WHICH_WRITES_NONE[] = ", which writes none";
const char LINE_HAS_NO_PATH[] = "'s line has no path, but in.txt's mode word is ";
const char WHICH_WRITES_ONE[] = ", which writes one";
const char PATH_OF[] = "'s path ";
const char NOT_FROM[] = ": it does not start at ";
const char NO_EDGE[] = ": there is no edge ";
const char REPEATS[] = ": vertex ";
const char REPEATS_END[] = " repeats";
const char NOT_TO[] = ": it does not end at ";
const char COSTS[] = " costs ";
const char SHORTEST_FROM[] = "the shortest route from ";
const char TO[] = " to ";
const char IS_SHORTEST[] = " is a shortest route, but ";
// An opening that stands in for ZERO_CYCLE_THEN when the graph has no such cycle: either one must
// read on into LAST_HOP_RULE or HOP_INTO.
const char OF_EQUAL_ROUTES[] = "of equal routes ";
const char LAST_HOP_RULE[] = "the one whose last hop leaves the larger-numbered vertex is kept: ";
const char HOP_INTO[] = "the one whose hop into ";
const char LEAVES_LARGER[] = " leaves the larger-numbered vertex, ";
const char IS_KEPT[] = ", is kept: ";
const char FEWEST_EDGES_RULE[] =
    "the graph has a cycle of cost 0 or less, so of equal routes the one with the fewest edges is kept: ";
const char ZERO_CYCLE_THEN[] =
    "the graph has a cycle of cost 0 or less, so of equal routes with the fewest edges ";
const char SAYS_COST[] = " says Cost:";
const char BUT_ITS_ROUTE[] = ", but its route ";
const char BUT[] = ", but ";
const char NO_COST_LINE[] = " has no Cost line for ";
const char NOT_A_REPORT_LINE[] = "'s line is not a line of a report: ";
const char NOT_EXPLAINED[] = "not explained: ";
const char NOT_EXPLAINED_MIDDLE[] = " more (only the first ";
const char NOT_EXPLAINED_END[] = " differences are)";

const char CUT[] = "...";
// The printable ASCII range, blank to tilde. Both functions that escape bytes use it, but they
// treat bytes above it differently: argument_shown lets them through, shown escapes them.
constexpr int FIRST_PRINTABLE = 0x20;
constexpr int LAST_PRINTABLE = 0x7e;
constexpr int HEX = 16;
const char HEX_DIGITS[] = "0123456789ABCDEF";

// Looks no further than the first character after an optional sign, which is enough to decide
// whether a hint is added: "-3x" counts as a number, while "" and a lone "-" do not, because the
// index of the digit then equals the size.
bool looks_like_number(const std::string& word)
{
    const std::size_t digit = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    return digit < word.size() && word[digit] >= '0' && word[digit] <= '9';
}

std::string cell(const InputProblem& problem)
{
    return AT_ROW + std::to_string(problem.row) + AT_COLUMN + std::to_string(problem.column);
}

// The words after the file's name.
std::string problem_words(const InputProblem& problem)
{
    // The switch has no default, so that a compiler can warn when a new InputFault is given no
    // words here.
    switch (problem.kind) {
    case InputFault::none:
    // Too many vertices gets no words here because input_problem_words answers that case itself,
    // without the file's name in front.
    case InputFault::too_many_vertices:
        return "";
    case InputFault::no_count:
        return NO_COUNT;
    case InputFault::count_not_a_number:
        return COUNT_NOT_A_NUMBER + shown(problem.text);
    case InputFault::count_negative:
        return COUNT_NEGATIVE + std::to_string(problem.count);
    case InputFault::count_below_range:
        return COUNT_BELOW_RANGE;
    case InputFault::count_out_of_range:
        return COUNT_OUT_OF_RANGE + shown(problem.text) + AT_MOST + std::to_string(MAXNUM) + AT_MOST_END;
    case InputFault::weight_not_a_number:
        return cell(problem) + WEIGHT_NOT_A_NUMBER + shown(problem.text) + REST_IS_NO_EDGE;
    case InputFault::weight_out_of_range:
        return cell(problem) + WEIGHT_OUT_OF_RANGE + REST_IS_NO_EDGE;
    case InputFault::input_ends:
        return ENDS_AFTER + std::to_string(problem.weights_read) + WEIGHTS_OF +
               std::to_string(problem.weights_expected) + MISSING_IS_NO_EDGE;
    case InputFault::no_mode:
        // With a count of 0 there is no matrix to speak of, so the words name the vertex count as
        // what comes before the mode.
        return problem.count == 0 ? NO_MODE_AFTER_COUNT : NO_MODE;
    case InputFault::wrong_mode:
        // A number where the mode word belongs suggests a wrong count: with a count of 2 above a 3
        // by 3 matrix, four weights are taken and the fifth number stands in the mode's place.
        return MODE_IS + shown(problem.text) + MODE_EXPECTED +
               (looks_like_number(problem.text) ? COUNT_HINT : "") + NO_REPORT;
    }
    // Reached only by a value that is none of the enumerators; it gives the function a result on
    // that path too.
    return "";
}
// Returns the pointer held in files, not a copy, so the result is good for as long as the names
// themselves are.
const char* name_of(Side side, const FileNames& files)
{
    return side == Side::golden ? files.golden : files.output;
}

// Why a file could not be opened or used: the system's words for its error, or the program's own.
std::string reason(FileFault fault, int error, const FileNames& files)
{
    // The program's own faults return their words at once and ignore error; none and system leave
    // the switch, so that the error number decides.
    switch (fault) {
    case FileFault::none:
    case FileFault::system:
        break;
    case FileFault::not_regular:
        return NOT_REGULAR;
    case FileFault::dangling_link:
        return DANGLING_LINK;
    case FileFault::same_as_input:
        // One operand has to be a std::string, since two character pointers cannot be added.
        return IS + std::string(files.input) + THE_SAME_FILE;
    case FileFault::same_as_golden:
        return IS + std::string(files.golden) + THE_SAME_FILE;
    case FileFault::is_console:
        return IS_CONSOLE;
    case FileFault::not_written:
        return NOT_WRITTEN;
    }
    // An error of 0 gives empty words, which say_reason takes as nothing to say. The text of
    // strerror may be overwritten by a later call, but it is copied into the returned string here.
    return error != 0 ? std::strerror(error) : "";
}

// "NAME: REASON", when there is a reason to give.
void say_reason(std::ostream& errors, const char* name, FileFault fault, int error, const FileNames& files)
{
    // The words are built before anything is written, so that a missing reason leaves no line with
    // a bare name and colon.
    const std::string words = reason(fault, error, files);
    if (!words.empty()) {
        errors << name << ": " << words << std::endl;
    }
}

// Shows an argument as typed, but with control bytes as \xHH, so that none can act on the terminal.
std::string argument_shown(const char* argument)
{
    std::string out;
    for (const char* at = argument; *at != '\0'; ++at) {
        // Where char is signed, a byte such as 0xC3 would be negative: it would pass the test for
        // control bytes and then index HEX_DIGITS below its start. The cast keeps c in 0..255, so
        // both hex digits lie in 0..15.
        const int c = static_cast<unsigned char>(*at);
        // LAST_PRINTABLE + 1 is 0x7f, the delete character. Bytes from 0x80 up are kept, so that
        // an argument in UTF-8 stays readable. An escape byte, 27, becomes \x1B: 27 / 16 is 1 and
        // 27 % 16 is 11, the digit B.
        if (c < FIRST_PRINTABLE || c == LAST_PRINTABLE + 1) {
            out += "\\x";
            out += HEX_DIGITS[c / HEX];
            out += HEX_DIGITS[c % HEX];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Writes nothing when hint.at is negative, which stands for a hint that was not found; 0 is a
// valid line number. Pass named as false for a hint about both lines of a pair, where naming one
// file would mislead; hint.side is then not used.
void say_hint(std::ostream& errors, const Hint& hint, const char* words, const FileNames& files,
              bool named = true)
{
    if (hint.at >= 0) {
        errors << PROGRAM << HINT_AT << hint.at << (named ? ", " : "")
               << (named ? name_of(hint.side, files) : "") << words << std::endl;
    }
}

std::string pair_words(Pair pair)
{
    return "(" + std::to_string(pair.source) + "," + std::to_string(pair.target) + ")";
}

// "(0,2), (0,3), (1,0) and 4 more"
std::string pairs_words(const Explanation& line)
{
    std::string words;
    // The separator goes before every pair but the first, so none is left hanging at the end, and
    // an empty list gives an empty string.
    for (std::size_t at = 0; at < line.pairs.size(); ++at) {
        words += (at > 0 ? ", " : "") + pair_words(line.pairs[at]);
    }
    // line.more counts the pairs that are left out of line.pairs; at 0 the ending is dropped.
    return words + (line.more > 0 ? AND_MORE + std::to_string(line.more) + MORE : "");
}

// Shared by the kinds that state the true cost, so that they word it alike. It needs line.pair and
// line.shortest to be set, and reads nothing else.
std::string shortest_words(const Explanation& line)
{
    return SHORTEST_FROM + std::to_string(line.pair.source) + TO + std::to_string(line.pair.target) + COSTS +
           std::to_string(line.shortest);
}

// The words of one explanation, after "L<n>: ".
std::string explanation_words(const Explanation& line, const FileNames& files)
{
    // A std::string, so that the cases below can join it to character arrays with +.
    const std::string golden = files.golden;
    // Each case reads only the fields its kind needs, and from and to change meaning with the
    // kind: the two ends of a missing edge for no_edge, the repeated vertex in from alone for
    // vertex_repeats, and for not_tie_rule the vertex a hop enters and the one it leaves. A new
    // kind has to fill the fields its words use.
    switch (line.kind) {
    case Explained::lacks:
        return golden + LACKS + pairs_words(line);
    case Explained::ends_after:
        // line.at is the first line the golden file does not have, so its last one is at - 1: an
        // at of 5 gives "ends after L4". Lines count from 0, so an at of 0 means that the file has
        // none, and subtracting would name L-1.
        return golden + (line.at > 0 ? ENDS_AFTER_L + std::to_string(line.at - 1) : ENDS_EMPTY) + AND_LACKS +
               pairs_words(line);
    case Explained::lists_no_route:
        return golden + LISTS + pairs_words(line) + WHICH_HAS_NO_ROUTE;
    case Explained::lists_negative_cycle:
        return golden + LISTS + pairs_words(line) + WHICH_ONLY_A_CYCLE_JOINS;
    case Explained::lists_too_costly:
        return golden + LISTS + pairs_words(line) + WHICH_COSTS_TOO_MUCH;
    case Explained::appears_twice:
        return pairs_words(line) + APPEARS_TWICE;
    case Explained::past_end:
        return golden + LINES_PAST_END;
    case Explained::path_in_hide_mode:
        return golden + LINE_HAS_PATH + line.mode + WHICH_WRITES_NONE;
    case Explained::no_path_in_show_mode:
        return golden + LINE_HAS_NO_PATH + line.mode + WHICH_WRITES_ONE;
    case Explained::not_from_source:
        return golden + PATH_OF + line.path + NOT_FROM + std::to_string(line.pair.source);
    case Explained::no_edge:
        return golden + PATH_OF + line.path + NO_EDGE + std::to_string(line.from) + "->" +
               std::to_string(line.to);
    case Explained::vertex_repeats:
        return golden + PATH_OF + line.path + REPEATS + std::to_string(line.from) + REPEATS_END;
    case Explained::not_to_target:
        return golden + PATH_OF + line.path + NOT_TO + std::to_string(line.pair.target);
    // Names no file: the sentence opens with the path itself and its cost, then gives the shortest
    // cost, with the path the rules would keep in brackets.
    case Explained::not_shortest:
        return line.path + COSTS + std::to_string(line.cost) + "; " + shortest_words(line) + " (" +
               line.rule_path + ")";
    case Explained::not_tie_rule:
        // Tested first, because when the number of edges decides between the routes, no hop does,
        // and from and to play no part in the words.
        if (line.fewest_edges) {
            return line.path + IS_SHORTEST + FEWEST_EDGES_RULE + line.rule_path;
        }
        // The deciding hop enters the pair's target, so it is the last hop of the route and can be
        // described without naming a vertex.
        if (line.from == line.pair.target) {
            return line.path + IS_SHORTEST + (line.zero_cycle ? ZERO_CYCLE_THEN : OF_EQUAL_ROUTES) +
                   LAST_HOP_RULE + line.rule_path;
        }
        // The routes part at an earlier hop, so both its ends are named. With from 2 and to 5 the
        // words are: the one whose hop into 2 leaves the larger-numbered vertex, 5, is kept.
        return line.path + IS_SHORTEST + (line.zero_cycle ? ZERO_CYCLE_THEN : OF_EQUAL_ROUTES) + HOP_INTO +
               std::to_string(line.from) + LEAVES_LARGER + std::to_string(line.to) + IS_KEPT + line.rule_path;
    // Three costs must not be mixed up: said is what the golden file states, cost is that of the
    // route in path, and shortest, used by the next case, is the least cost for the pair.
    case Explained::cost_of_route:
        return golden + SAYS_COST + std::to_string(line.said) + BUT_ITS_ROUTE + line.path + COSTS +
               std::to_string(line.cost);
    case Explained::cost_shortest:
        return golden + SAYS_COST + std::to_string(line.said) + BUT + shortest_words(line);
    case Explained::true_cost:
        return shortest_words(line);
    case Explained::no_cost_line:
        return golden + NO_COST_LINE + pair_words(line.pair);
    case Explained::not_report_line:
        // Goes through shown because the line may hold any bytes and be of any length.
        return golden + NOT_A_REPORT_LINE + shown(line.text);
    }
    return "";
}

// The summary after a mismatch verdict: the counts, then each hint once.
void say_summary(std::ostream& errors, const Compared& compared, const FileNames& files)
{
    errors << PROGRAM << DIFFERING << compared.differing << DIFFERING_OF << compared.pairs << DIFFERING_FIRST
           << compared.first_difference << std::endl;
    // Equal counts are not reported, as they would add nothing to the numbers of the line above.
    if (compared.golden_lines != compared.yours_lines) {
        errors << PROGRAM << LINE_COUNTS << files.golden << ' ' << compared.golden_lines << ", "
               << files.output << ' ' << compared.yours_lines << std::endl;
    }
    // The one hint without a file's name: its words are about the two lines of the pair together.
    say_hint(errors, compared.hints.trailing_blanks, HINT_TRAILING_BLANKS, files, false);
    say_hint(errors, compared.hints.byte_order_mark, HINT_BYTE_ORDER_MARK, files);
    say_hint(errors, compared.hints.nul_bytes, HINT_NUL_BYTES, files);
    say_hint(errors, compared.hints.carriage_return, HINT_CARRIAGE_RETURN, files);
}
}  // namespace

// The line breaks are set by hand around the names put in, so longer file names make longer lines.
// The "\n" characters do not flush; the one std::endl at the end writes the whole text out.
void say_help(std::ostream& console, const FileNames& files)
{
    console << USAGE << "\n\n"
            << "Run apsp in a folder that holds " << files.input << " and " << files.golden
            << ". It reads the graph\n"
            << "in " << files.input << ", writes its shortest-path report to " << files.output
            << " (created, or\n"
            << "overwritten), then compares " << files.output << " line by line with " << files.golden
            << " and prints\n"
            << "here every pair of lines that differ, and a verdict.\n"
            << "It takes no other arguments (any others are ignored, and a line on\n"
            << "standard error says so) and reads no environment. The exit status is\n"
            << "always 0. The manual: man apsp." << std::endl;
}

void say_version(std::ostream& console, const char* version) { console << "apsp " << version << std::endl; }

void say_console_files(std::ostream& console, std::ostream& errors, const ConsoleFiles& clash)
{
    // A null name means no clash. The message goes to the stream that is not one of the program's
    // files: a clash of standard output is told on errors, one of standard error on console. When
    // both clash nothing is written, since either message would land in a file the program uses.
    if (clash.output != nullptr && clash.errors == nullptr) {
        errors << STDOUT_IS_A_FILE << clash.output << std::endl;
    } else if (clash.errors != nullptr && clash.output == nullptr) {
        console << STDERR_IS_A_FILE << clash.errors << std::endl;
    }
}

void say_console_output_closed(std::ostream& errors) { errors << CANNOT_KEEP_CONSOLE << std::endl; }

void say_arguments_ignored(std::ostream& errors, int argc, char* argv[], const FileNames& files)
{
    // Does not look at argc first: with an argc of 1 the line would still come out, naming no
    // argument, so whether to call at all is the caller's decision.
    errors << PROGRAM << ARGUMENTS_IGNORED;
    // Starts at 1 because argv[0] is by convention the program's own name.
    for (int at = 1; at < argc; ++at) {
        errors << ' ' << argument_shown(argv[at]);
    }
    errors << ARGUMENTS_WHY_OPEN << files.input << ARGUMENTS_WHY_AND << files.golden << ARGUMENTS_WHY_CLOSE
           << std::endl;
}

void say_cannot_open_input(std::ostream& console, std::ostream& errors, const Opened& input,
                           const FileNames& files)
{
    // The fixed words go to console and the reason to errors, so the console's text stays the same
    // whatever words the system has for the error.
    console << CANNOT_OPEN_INPUT << files.input << std::endl;
    say_reason(errors, files.input, input.fault, input.error, files);
}

void say_cannot_open_output(std::ostream& console, std::ostream& errors, const Opened& output,
                            const FileNames& files)
{
    console << CANNOT_OPEN_OUTPUT << files.output << std::endl;
    say_reason(errors, files.output, output.fault, output.error, files);
}

void say_note(std::ostream& console, const FileNames& files)
{
    // The first std::endl leaves an empty line above the note; of the two after it, one ends the
    // note and the other leaves an empty line below.
    console << std::endl << NOTE << files.output << std::endl << std::endl;
}

void say_redirect_failed(std::ostream& errors, const Redirected& redirected, const FileNames& files)
{
    // At most one line comes out, for the step that failed; done is silent.
    switch (redirected.end) {
    case RedirectEnd::done:
        break;
    case RedirectEnd::input_failed:
        errors << CANNOT_READ_FROM << files.input << std::endl;
        break;
    case RedirectEnd::console_failed:
        errors << CANNOT_KEEP_CONSOLE << std::endl;
        break;
    case RedirectEnd::output_failed:
        errors << CANNOT_WRITE_TO << files.output << std::endl;
        break;
    }
}

std::string input_problem_words(const InputProblem& problem, const char* input_name)
{
    // Kept apart from the other problems because this message does not start with the file's name.
    // The result has no line end, and is empty when there is no problem.
    if (problem.kind == InputFault::too_many_vertices) {
        return TOO_MANY_VERTICES + std::to_string(problem.count) + AT_MOST + std::to_string(MAXNUM) +
               AT_MOST_END;
    }
    // The std::string around ": " is needed to join it to input_name, which is a plain pointer.
    return problem.kind == InputFault::none ? "" : input_name + std::string(": ") + problem_words(problem);
}

void say_solved(std::ostream& errors, const Solved& solved, bool input_read_failed, const FileNames& files)
{
    // A read that failed can leave input that looks cut short, so the failure is told in place of
    // the input problem, which may be no more than its consequence.
    if (input_read_failed) {
        errors << CANNOT_READ << files.input << std::endl;
    } else if (solved.problem.kind != InputFault::none) {
        errors << input_problem_words(solved.problem, files.input) << std::endl;
    }
    // Independent of the test above: a cycle is reported even after an input problem, so two lines
    // can come out of one call.
    if (solved.negative_cycle != NO_VERTEX) {
        errors << files.input << NEGATIVE_CYCLE << solved.negative_cycle << NEGATIVE_CYCLE_END << std::endl;
    }
}

void say_restored(std::ostream& errors, const Restored& restored, const FileNames& files)
{
    // One message at most: when the console could not be restored, that is told and an unwritten
    // report is not mentioned.
    if (!restored.console_back) {
        errors << CANNOT_RESTORE << std::endl;
    } else if (!restored.report_written) {
        errors << CANNOT_WRITE << files.output << std::endl;
    }
}

void say_pair_number(std::ostream& console, std::int64_t counter)
{
    // The same L form is used by the summary, the hints and the explanations, so a reader can
    // match their numbers to the pairs on the console.
    console << 'L' << counter << ':' << std::endl;
}

// Lets a caller write the label first and then the line in pieces, as a line kept only in its file
// has to be, under the same words as say_difference.
const char* difference_label(Side side) { return side == Side::golden ? EXPECT : YOURS; }

void say_difference(std::ostream& console, std::int64_t counter, std::string_view golden,
                    std::string_view yours)
{
    // The two views are written by length and as they are, NUL and control bytes included. They
    // must still be valid here: a line from a Reader points into its block and lasts only until
    // that reader's next read.
    say_pair_number(console, counter);
    console << EXPECT << golden << std::endl;
    console << YOURS << yours << std::endl;
}

void say_comparison_skipped(std::ostream& console) { console << SKIPPED << std::endl << std::endl; }

void say_compared(std::ostream& console, std::ostream& errors, const Compared& compared,
                  const FileNames& files)
{
    // compared.which matters only for the two cases that could not compare; the verdicts below
    // take both names from files.
    const char* const name = name_of(compared.which, files);
    switch (compared.end) {
    case CompareEnd::cannot_read:
        // Tells of the failed read and then falls through, so that both failures end alike: the
        // skipped message on console, then the reason, if any, on errors.
        errors << CANNOT_READ << name << std::endl;
        [[fallthrough]];
    case CompareEnd::cannot_open:
        say_comparison_skipped(console);
        say_reason(errors, name, compared.fault, compared.error, files);
        return;
    case CompareEnd::matched:
        console << std::endl
                << MATCH_OPEN << files.output << MATCH_MIDDLE << files.golden << MATCH_CLOSE << std::endl;
        console << std::endl;
        return;
    case CompareEnd::mismatched:
        // The verdict goes to console before the summary goes to errors. A match writes nothing to
        // errors.
        console << std::endl << MISMATCH << std::endl;
        console << std::endl;
        say_summary(errors, compared, files);
        return;
    }
}

void say_explanations(std::ostream& errors, const Explanations& explanations, const FileNames& files)
{
    for (const Explanation& line : explanations.lines) {
        // Starts with the L number and not with the program's name, unlike the closing line below,
        // which speaks of the whole comparison.
        errors << 'L' << line.at << ": " << explanation_words(line, files) << std::endl;
    }
    // explanations.rest is the number of differences left without an explanation; at 0 the closing
    // line is dropped.
    if (explanations.rest > 0) {
        errors << PROGRAM << NOT_EXPLAINED << explanations.rest << NOT_EXPLAINED_MIDDLE << EXPLAINED_MOST
               << NOT_EXPLAINED_END << std::endl;
    }
}

std::string shown(const std::string& text)
{
    std::string out = "\"";
    // The limit counts bytes of the text, not characters written: an escaped byte takes four
    // characters, so the result can be up to four times SHOWN_MOST long, plus the dots and quotes.
    for (std::size_t at = 0; at < text.size() && at < static_cast<std::size_t>(SHOWN_MOST); ++at) {
        const int c = static_cast<unsigned char>(text[at]);
        // Stricter than argument_shown: bytes from 0x80 up are escaped too, so the result is plain
        // ASCII. The two UTF-8 bytes of an accented e, for instance, come out as \xC3\xA9.
        if (c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += HEX_DIGITS[c / HEX];
            out += HEX_DIGITS[c % HEX];
        }
    }
    // The dots stand inside the closing quote and appear only when something was cut: a text of
    // exactly SHOWN_MOST bytes is shown whole, without them.
    return out + (text.size() > static_cast<std::size_t>(SHOWN_MOST) ? CUT : "") + "\"";
}
