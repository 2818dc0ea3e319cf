// The program's words: each fact turned into its sentence (sentences.cpp),
// its holes filled, and written a line at a time with std::endl, so that every
// line is out before anything else happens.
#include "messages.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "sentences.h"
#include "solver/report_line.h"

namespace {
const char CUT[] = "...";
constexpr int FIRST_PRINTABLE = 0x20;
constexpr int LAST_PRINTABLE = 0x7e;
constexpr int HEX = 16;
const char HEX_DIGITS[] = "0123456789ABCDEF";

// A text of one or more lines, each ended with std::endl.
void say(std::ostream& out, const std::string& text)
{
    // at is the start of the line not yet written. For "a\nb" the feed is found at 1, "a" goes
    // out, at becomes 2, no other feed follows and "b" goes out after the loop. An empty text
    // therefore still writes one empty line, and a text that ends in '\n' is followed by an empty
    // one.
    std::size_t at = 0;
    for (std::size_t feed = text.find('\n'); feed != std::string::npos; feed = text.find('\n', at)) {
        out << std::string_view(text).substr(at, feed - at) << std::endl;
        at = feed + 1;
    }
    out << std::string_view(text).substr(at) << std::endl;
}

// say, and the system's error number of the write that failed, 0 when every
// line was written (a stream that fails without one is an I/O error).
int said(std::ostream& out, const std::string& text)
{
    // Cleared first, because library calls leave errno alone when they succeed: a number left by
    // an earlier failure would otherwise be reported as the cause of this one.
    errno = 0;
    say(out, text);
    // The flush in each std::endl is what makes this test meaningful: without it the text could
    // still sit in the buffer and the stream look good although the write later fails.
    if (out.good()) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
}

Hole number(std::string_view name, long long value) { return Hole{name, std::to_string(value)}; }

// Looks no further than the first digit after an optional sign, so "12abc" and "-5" pass while
// "abc" does not. It chooses between two wordings and does not validate a number.
bool looks_like_number(const std::string& word)
{
    // digit is the index where the first digit must stand: 1 after a sign, otherwise 0. For "+"
    // alone it is 1, equal to the size, and for an empty word it is 0, also equal to the size, so
    // the bound check below rejects both before the word is indexed.
    const std::size_t digit = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    return digit < word.size() && word[digit] >= '0' && word[digit] <= '9';
}

std::string problem_words(const InputProblem& problem, const char* input)
{
    const Hole file{"input", input};
    const Hole text{"text", shown(problem.text)};
    const Hole most = number("most", MAXNUM);
    const Hole row = number("row", problem.row);
    const Hole column = number("column", problem.column);
    switch (problem.kind) {
    case InputFault::none:
        return "";
    case InputFault::no_count:
        return fill(Sentence::no_count, {file});
    case InputFault::count_not_a_number:
        if (std::string_view(problem.text).substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
            return fill(Sentence::count_byte_order_mark, {file});
        }
        return fill(Sentence::count_not_a_number, {file, text});
    case InputFault::count_negative:
        return fill(Sentence::count_negative, {file, number("count", problem.count)});
    case InputFault::count_below_range:
        return fill(Sentence::count_below_range, {file});
    case InputFault::too_many_vertices:
        return fill(Sentence::too_many_vertices, {file, number("count", problem.count), most});
    case InputFault::count_out_of_range:
        return fill(Sentence::count_out_of_range, {file, text, most});
    case InputFault::weight_not_a_number:
        if (mode_of(problem.text) != Mode::none) {
            return fill(Sentence::weight_is_a_mode,
                        {file, row, column, text, number("count", problem.count)});
        }
        return fill(Sentence::weight_not_a_number, {file, row, column, text});
    case InputFault::count_glued:
        return fill(Sentence::count_glued,
                    {file, text, number("count", problem.count), Hole{"rest", shown(problem.rest)}});
    case InputFault::utf16:
        return fill(Sentence::input_utf16, {file});
    case InputFault::weight_glued:
        return fill(Sentence::weight_glued, {file, row, column, text, number("weight", problem.weight),
                                             Hole{"rest", shown(problem.rest)}});
    case InputFault::weight_out_of_range:
        return fill(Sentence::weight_out_of_range, {file, row, column});
    case InputFault::input_ends:
        return fill(Sentence::input_ends, {file, number("read", problem.weights_read),
                                           number("expected", problem.weights_expected)});
    case InputFault::no_mode:
        return fill(problem.count == 0 ? Sentence::no_mode_after_count : Sentence::no_mode, {file});
    case InputFault::wrong_mode:
        return fill(looks_like_number(problem.text) ? Sentence::wrong_mode_number : Sentence::wrong_mode,
                    {file, text});
    }
    return "";
}

// A file's name as standard error gives it: after the folder the run is in, as the user reaches it.
std::string at_folder(const FileNames& files, const char* name) { return std::string(files.folder) + name; }

std::string name_of(Side side, const FileNames& files)
{
    return at_folder(files, side == Side::golden ? files.golden : files.output);
}

// Why a file could not be opened or used: the system's words for its error, or the program's own.
std::string reason(FileFault fault, int error, const FileNames& files, long links = 0)
{
    switch (fault) {
    case FileFault::none:
    case FileFault::system:
        break;
    case FileFault::not_regular:
        return fill(Sentence::not_regular);
    case FileFault::symbolic_link:
        return fill(Sentence::symbolic_link);
    case FileFault::hard_links:
        return fill(Sentence::hard_links, {number("links", links)});
    case FileFault::same_as_input:
        return fill(Sentence::same_as_input, {{"input", at_folder(files, files.input)}});
    case FileFault::same_as_golden:
        return fill(Sentence::same_as_golden, {{"golden", at_folder(files, files.golden)}});
    case FileFault::is_console:
        return fill(Sentence::is_console);
    case FileFault::in_use:
        return fill(Sentence::in_use);
    case FileFault::shrank:
        return fill(Sentence::shrank);
    }
    return error != 0 ? std::strerror(error) : "";
}

// "NAME: REASON", when there is a reason to give.
void say_reason(std::ostream& errors, const std::string& name, FileFault fault, int error,
                const FileNames& files, long links = 0)
{
    const std::string line = file_problem_line(name, fault, error, links, files);
    if (!line.empty()) {
        say(errors, line);
    }
}

// Shows an argument as typed, but with control bytes as \xHH, so that none can act on the terminal.
// Control characters: C0 and DEL as one byte; C1 (0x80..0x9F) as a byte of
// its own, outside a UTF-8 sequence, and as UTF-8 (0xC2 then 0x80..0x9F).
// Every byte of one is shown as \xHH; every other byte as it is.
std::string argument_shown(const char* argument)
{
    constexpr int C1_FIRST = 0x80;
    constexpr int C1_LAST = 0x9F;
    constexpr int UTF8_C1_LEAD = 0xC2;
    constexpr int UTF8_LEAD_OF_2 = 0xC0;  // lead bytes from here on start 2, 3 and 4 bytes
    constexpr int UTF8_LEAD_OF_3 = 0xE0;
    constexpr int UTF8_LEAD_OF_4 = 0xF0;
    auto hex = [](std::string& out, int c) {
        out += "\\x";
        // Two digits are enough because c comes from an unsigned char: 0x1B is 27, 27 / 16 is 1
        // and 27 % 16 is 11, which gives "\x1B".
        out += HEX_DIGITS[c / HEX];
        out += HEX_DIGITS[c % HEX];
    };
    auto utf8_length = [](int lead) {
        // The highest threshold is tested first, since a lead byte of 4 also lies above the limits
        // for 3 and 2.
        return lead >= UTF8_LEAD_OF_4 ? 4 : lead >= UTF8_LEAD_OF_3 ? 3 : lead >= UTF8_LEAD_OF_2 ? 2 : 1;
    };
    std::string out;
    int continuing = 0;  // bytes still due of the UTF-8 sequence under way
    for (const char* at = argument; *at != '\0'; ++at) {
        const int c = static_cast<unsigned char>(*at);
        // Reading one byte ahead stays inside the string: *at is not the terminator here, so at[1]
        // is at worst the terminator itself, and 0 does not fall in the C1 range.
        const int next = static_cast<unsigned char>(at[1]);
        const bool continuation = c >= C1_FIRST && c < UTF8_LEAD_OF_2;
        // Must come before the control test below, because bytes 0x80..0x9F are also ordinary
        // continuation bytes. In E2 9B 94 the lead sets continuing to 2, then 9B and 94 are copied
        // and bring it to 0. The same 9B with no sequence under way falls through and is shown as
        // \x9B.
        if (continuing > 0 && continuation) {
            --continuing;
            out += static_cast<char>(c);
        } else if (c == UTF8_C1_LEAD && next >= C1_FIRST && next <= C1_LAST) {
            // C2 9B is a control character in two bytes, so both are written in hex and the extra
            // ++at skips the second. C2 A9, a printable character, does not match and is copied by
            // the last branch.
            hex(out, c);
            hex(out, next);
            ++at;
            continuing = 0;
        } else if (c < FIRST_PRINTABLE || c == LAST_PRINTABLE + 1 || (c >= C1_FIRST && c <= C1_LAST)) {
            // LAST_PRINTABLE + 1 is 0x7F, which is DEL. A control byte inside an unfinished
            // sequence breaks it off, so the count is cleared; otherwise a later lone C1 byte
            // would pass as its continuation.
            hex(out, c);
            continuing = 0;
        } else {
            out += static_cast<char>(c);
            // Assigned rather than added, so a new lead byte or a plain one ends whatever sequence
            // was unfinished. F0 leaves 3 bytes due, an ASCII letter 0.
            continuing = c >= UTF8_LEAD_OF_2 ? utf8_length(c) - 1 : 0;
        }
    }
    return out;
}

void say_hint(std::ostream& errors, const Hint& hint, Sentence sentence, const FileNames& files)
{
    // A negative place means the hint has nothing to report, which lets say_summary call this for
    // each hint without testing it first.
    if (hint.at >= 0) {
        say(errors, fill(sentence, {number("at", hint.at), {"file", name_of(hint.side, files)}}));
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
    // The separator goes before each pair but the first, so one pair stands alone and an empty
    // list gives "".
    for (std::size_t at = 0; at < line.pairs.size(); ++at) {
        words += (at > 0 ? ", " : "") + pair_words(line.pairs[at]);
    }
    // more counts the pairs left out of line.pairs; at 0 the list is complete and no tail is
    // added.
    return words + (line.more > 0 ? " and " + std::to_string(line.more) + " more" : "");
}

// "" for once, " twice", " 3 times".
std::string listed_words(std::int64_t times)
{
    // The leading space belongs to the words, so a sentence can put the hole straight after a word
    // and show no stray blank when the text is empty. A count of 0 reads the same as 1.
    return times <= 1 ? "" : times == 2 ? " twice" : " " + std::to_string(times) + " times";
}

// The sentence of one explanation.
Sentence sentence_of(const Explanation& line)
{
    // Most kinds have one sentence; the others choose by a field of the explanation, where a
    // single wording would give a meaningless number or say less than is known.
    switch (line.kind) {
    case Explained::lacks:
        return Sentence::lacks;
    case Explained::ends_after:
        // With at 0 there is no line for the file to end after, so the sentence about an empty
        // file is used.
        return line.at > 0 ? Sentence::ends_after : Sentence::ends_empty;
    case Explained::out_of_order_after:
        return Sentence::out_of_order_after;
    case Explained::out_of_order_before:
        return Sentence::out_of_order_before;
    case Explained::all_out_of_order:
        return Sentence::all_out_of_order;
    case Explained::listed_again:
        // A count of 2 has its own wording; with 3 the general sentence is chosen, and the count
        // reaches it through the "times" hole.
        return line.times == 2 ? Sentence::listed_twice : Sentence::listed_times;
    case Explained::lists_no_route:
        return Sentence::lists_no_route;
    case Explained::lists_negative_cycle:
        return Sentence::lists_negative_cycle;
    case Explained::lists_too_costly:
        return Sentence::lists_too_costly;
    case Explained::lists_self:
        return Sentence::lists_self;
    case Explained::lists_outside:
        // With num 0 the "last_vertex" hole would be -1, so a graph without vertices needs a
        // sentence that names no range.
        return line.num > 0 ? Sentence::lists_outside : Sentence::lists_outside_of_none;
    case Explained::past_end:
        return Sentence::past_end;
    case Explained::path_in_hide_mode:
        return Sentence::path_in_hide_mode;
    case Explained::no_path_in_show_mode:
        return Sentence::no_path_in_show_mode;
    case Explained::path_not_vertices:
        return Sentence::path_not_vertices;
    case Explained::vertex_outside:
        return Sentence::vertex_outside;
    case Explained::number_form:
        return line.place == NumberPlace::cost ? Sentence::number_form_cost : Sentence::number_form_vertex;
    case Explained::not_from_source:
        return Sentence::not_from_source;
    case Explained::no_edge:
        return Sentence::no_edge;
    case Explained::vertex_repeats:
        return Sentence::vertex_repeats;
    case Explained::not_to_target:
        return Sentence::not_to_target;
    case Explained::not_shortest:
        return Sentence::not_shortest;
    case Explained::not_tie_rule:
        // fewest_edges decides first and hides the other fields. Otherwise the place of the vertex
        // picks the wording and zero_cycle its variant: for the pair (0,3), vertex 3 is the target
        // and gives a last-hop sentence, while vertex 1 gives a hop-into one.
        if (line.fewest_edges) {
            return Sentence::not_tie_rule_fewest_edges;
        }
        if (line.vertex == line.pair.target) {
            return line.zero_cycle ? Sentence::not_tie_rule_zero_cycle_last_hop
                                   : Sentence::not_tie_rule_last_hop;
        }
        return line.zero_cycle ? Sentence::not_tie_rule_zero_cycle_hop_into : Sentence::not_tie_rule_hop_into;
    case Explained::cost_of_route:
        return Sentence::cost_of_route;
    case Explained::cost_shortest:
        return Sentence::cost_shortest;
    case Explained::cost_too_large:
        return Sentence::cost_too_large;
    case Explained::true_cost:
        return Sentence::true_cost;
    case Explained::no_cost_line:
        return Sentence::no_cost_line;
    case Explained::cost_misplaced:
        return Sentence::cost_misplaced;
    case Explained::cost_repeated:
        return Sentence::cost_repeated;
    case Explained::long_line:
        return Sentence::long_line;
    case Explained::empty_line:
        return Sentence::empty_line;
    case Explained::not_report_line:
        return Sentence::not_report_line;
    }
    // Reached only when kind holds a value that none of the cases names.
    return Sentence::not_report_line;
}

std::string explanation_words(const Explanation& line, const FileNames& files)
{
    return fill(sentence_of(line), {number("at", line.at),
                                    number("last", line.at - 1),
                                    {"golden", at_folder(files, files.golden)},
                                    {"input", at_folder(files, files.input)},
                                    {"pairs", pairs_words(line)},
                                    {"pair", pair_words(line.pair)},
                                    {"other", pair_words(line.other)},
                                    number("times", line.times),
                                    {"listed", listed_words(line.times)},
                                    number("inf", INF),
                                    {"text", line.text},
                                    {"quoted", shown(line.text)},
                                    {"number", line.number},
                                    {"canonical", line.canonical},
                                    number("last_vertex", line.num - 1),
                                    number("num", line.num),
                                    number("length", line.length),
                                    {"route", vertices_text(line.route)},
                                    {"kept", vertices_text(line.kept)},
                                    number("source", line.pair.source),
                                    number("target", line.pair.target),
                                    number("from", line.from),
                                    number("to", line.to),
                                    number("vertex", line.vertex),
                                    number("kept_vertex", line.kept_vertex),
                                    number("cost", line.cost),
                                    number("shortest", line.shortest),
                                    number("said", line.said)});
}

// Why nothing was explained, when something should have been.
std::string unexplained_words(const Explanations& explanations, const FileNames& files)
{
    switch (explanations.why) {
    case Unexplained::none:
        return "";
    case Unexplained::input_unreadable:
        if (explanations.error != 0) {
            return fill(Sentence::file_unreadable, {{"file", at_folder(files, files.input)},
                                                    {"reason", std::strerror(explanations.error)}});
        }
        return fill(Sentence::input_unreadable, {{"input", at_folder(files, files.input)}});
    case Unexplained::input_changed:
        return fill(Sentence::input_changed, {{"input", at_folder(files, files.input)}});
    case Unexplained::report_unreadable:
    case Unexplained::golden_unreadable: {
        const std::string file = at_folder(
            files, explanations.why == Unexplained::golden_unreadable ? files.golden : files.output);
        if (explanations.error == 0) {
            return fill(Sentence::file_cut_short, {{"file", file}});
        }
        return fill(Sentence::file_unreadable,
                    {{"file", file}, {"reason", std::strerror(explanations.error)}});
    }
    case Unexplained::out_of_memory:
        return fill(Sentence::out_of_memory, {{"golden", at_folder(files, files.golden)}});
    }
    return "";
}

}  // namespace

int say_help(std::ostream& console, const FileNames& files)
{
    // Goes through said, not say, because the caller needs the result: main turns a number other
    // than 0 into the outcome not_answered, and so into status 1.
    return said(console, fill(Sentence::help,
                              {{"input", files.input}, {"output", files.output}, {"golden", files.golden}}));
}

int say_version(std::ostream& console, const char* version)
{
    return said(console, fill(Sentence::version, {{"version", version}}));
}

void say_write_error(std::ostream& errors, int error)
{
    say(errors, fill(Sentence::write_error, {{"reason", std::strerror(error)}}));
}

void say_unknown_option(std::ostream& errors, const char* option)
{
    // The option comes straight from the command line, so its control bytes are made visible
    // before it reaches the terminal.
    say(errors, fill(Sentence::unknown_option, {{"option", argument_shown(option)}}));
}

void say_console_files(std::ostream& console, std::ostream& errors, const ConsoleFiles& clash,
                       const FileNames& files)
{
    if (clash.output != nullptr && clash.errors == nullptr) {
        say(errors, fill(Sentence::stdout_is_a_file, {{"file", at_folder(files, clash.output)}}));
    } else if (clash.errors != nullptr && clash.output == nullptr) {
        say(console, fill(Sentence::stderr_is_a_file, {{"file", clash.errors}}));
    }
}

void say_console_output_closed(std::ostream& errors) { say(errors, fill(Sentence::console_output_closed)); }

void say_missing_folder(std::ostream& errors, const char* option)
{
    say(errors, fill(Sentence::missing_folder, {{"option", argument_shown(option)}}));
}

void say_extra_operand(std::ostream& errors, const char* operand, const FileNames& files)
{
    say(errors,
        fill(Sentence::extra_operand,
             {{"operand", argument_shown(operand)}, {"input", files.input}, {"golden", files.golden}}));
}

void say_folder_unusable(std::ostream& errors, const std::string& folder, int error)
{
    say(errors, fill(Sentence::file_reason, {{"file", folder}, {"reason", std::strerror(error)}}));
}

void say_arguments_ignored(std::ostream& errors, const Options& options, const char* const argv[],
                           const FileNames& files, bool folder_named)
{
    if (options.ignored.empty()) {
        return;
    }
    // One blank between each two, so that an empty argument still shows, as an empty place.
    std::string arguments;
    for (std::size_t i = 0; i < options.ignored.size(); ++i) {
        arguments += (i > 0 ? " " : "") + argument_shown(argv[options.ignored[i]]);
    }
    say(errors, fill(folder_named ? Sentence::arguments_ignored_folder : Sentence::arguments_ignored,
                     {{"arguments", arguments}, {"input", files.input}, {"golden", files.golden}}));
}

void say_cannot_open_input(std::ostream& console, std::ostream& errors, const Opened& input,
                           const FileNames& files)
{
    say(console, fill(Sentence::cannot_open_input, {{"input", files.input}}));
    say_reason(errors, at_folder(files, files.input), input.fault, input.error, files);
}

void say_cannot_open_output(std::ostream& console, std::ostream& errors, const Opened& output,
                            const FileNames& files)
{
    say(console, fill(Sentence::cannot_open_output, {{"output", files.output}}));
    say_reason(errors, at_folder(files, files.output), output.fault, output.error, files, output.links);
}

std::string note_of(const FileNames& files) { return fill(Sentence::note, {{"output", files.output}}); }

void say_note(std::ostream& console, const std::string& note) { say(console, note); }

void say_redirect_failed(std::ostream& errors, const Redirected& redirected, const FileNames& files)
{
    const Hole why{"reason", std::strerror(redirected.error)};
    switch (redirected.end) {
    case RedirectEnd::done:
        break;
    case RedirectEnd::input_failed:
        say(errors, fill(Sentence::cannot_redirect_input, {{"input", at_folder(files, files.input)}, why}));
        break;
    case RedirectEnd::console_failed:
        say(errors, fill(Sentence::cannot_keep_console, {why}));
        break;
    case RedirectEnd::output_failed:
        say(errors,
            fill(Sentence::cannot_redirect_output, {{"output", at_folder(files, files.output)}, why}));
        break;
    }
}

void say_lock_unsupported(std::ostream& errors, const Held& held, const FileNames& files)
{
    if (held.lock_error != 0) {
        say(errors, fill(Sentence::lock_unsupported, {{"output", at_folder(files, files.output)},
                                                      {"reason", std::strerror(held.lock_error)}}));
    }
}

// Makes problem_words, which is private to the unnamed namespace, available to other code under
// the same rules, including "" when there is no problem.
std::string input_problem_words(const InputProblem& problem, const char* input_name)
{
    return problem_words(problem, input_name);
}

std::string solved_problem_line(const Solved& solved, bool input_read_failed, const FileNames& files)
{
    if (input_read_failed) {
        return fill(Sentence::cannot_read_input, {{"input", at_folder(files, files.input)}});
    }
    if (solved.problem.kind != InputFault::none) {
        return problem_words(solved.problem, at_folder(files, files.input).c_str());
    }
    return "";
}

void say_solved(std::ostream& errors, const Solved& solved, bool input_read_failed, const FileNames& files,
                bool cycle_told)
{
    const std::string problem = solved_problem_line(solved, input_read_failed, files);
    if (!problem.empty()) {
        say(errors, problem);
    }
    if (cycle_told && !solved.negative_cycle.vertices.empty()) {
        say(errors, fill(Sentence::negative_cycle, {{"input", at_folder(files, files.input)},
                                                    {"cycle", vertices_text(solved.negative_cycle.vertices)},
                                                    number("cost", solved.negative_cycle.cost)}));
    }
}

std::string report_problem_line(const Restored& restored, const FileNames& files)
{
    if (!restored.console_back || restored.report_written) {
        return "";
    }
    return restored.error != 0
               ? fill(Sentence::cannot_write,
                      {{"output", at_folder(files, files.output)}, {"reason", std::strerror(restored.error)}})
               : fill(Sentence::cannot_write_unknown, {{"output", at_folder(files, files.output)}});
}

void say_restored(std::ostream& errors, const Restored& restored, const FileNames& files)
{
    if (!restored.console_back) {
        say(errors, fill(Sentence::cannot_restore_console, {{"reason", std::strerror(restored.error)}}));
    } else if (!restored.report_written) {
        say(errors, report_problem_line(restored, files));
    }
}

void say_comparison_skipped(std::ostream& console) { say(console, fill(Sentence::skipped)); }

// The summary after a mismatch verdict: the counts, then each hint once.
void say_summary(std::ostream& errors, const Compared& compared, const FileNames& files)
{
    if (compared.end != CompareEnd::mismatched) {
        return;
    }
    say(errors,
        fill(Sentence::differing, {number("differing", compared.differing), number("pairs", compared.pairs),
                                   number("first", compared.first_difference)}));
    if (compared.golden_lines != compared.yours_lines) {
        say(errors, fill(Sentence::line_counts, {{"golden", at_folder(files, files.golden)},
                                                 number("golden_lines", compared.golden_lines),
                                                 {"output", at_folder(files, files.output)},
                                                 number("output_lines", compared.yours_lines)}));
    }
    say_hint(errors, compared.hints.trailing_blanks, Sentence::hint_trailing_blanks, files);
    say_hint(errors, compared.hints.byte_order_mark, Sentence::hint_byte_order_mark, files);
    say_hint(errors, compared.hints.nul_bytes, Sentence::hint_nul_bytes, files);
    say_hint(errors, compared.hints.carriage_return, Sentence::hint_carriage_return, files);
}

void say_made_equal(std::ostream& errors, const Compared& compared, bool asked)
{
    const bool compared_whole = compared.end == CompareEnd::matched || compared.end == CompareEnd::mismatched;
    if (!asked || !compared_whole) {
        return;
    }
    say(errors, fill(Sentence::trailing_space_equal, {number("equal", compared.made_equal)}));
}

std::string file_problem_line(const std::string& name, FileFault fault, int error, long links,
                              const FileNames& files)
{
    const std::string words = reason(fault, error, files, links);
    return words.empty() ? "" : fill(Sentence::file_reason, {{"file", name}, {"reason", words}});
}

std::string compared_problem_line(const Compared& compared, const FileNames& files)
{
    const std::string name = name_of(compared.which, files);
    switch (compared.end) {
    case CompareEnd::cannot_read:
        return fill(Sentence::cannot_read,
                    {{"file", name}, {"reason", reason(compared.fault, compared.error, files)}});
    case CompareEnd::cannot_open:
        return file_problem_line(name, compared.fault, compared.error, 0, files);
    case CompareEnd::changed:
        return fill(Sentence::changed, {{"output", at_folder(files, files.output)}});
    case CompareEnd::matched:
    case CompareEnd::mismatched:
        break;
    }
    return "";
}

void say_compared(std::ostream& console, std::ostream& errors, const Compared& compared,
                  const FileNames& files)
{
    switch (compared.end) {
    case CompareEnd::cannot_read:
    case CompareEnd::cannot_open:
    case CompareEnd::changed: {
        say_comparison_skipped(console);
        const std::string line = compared_problem_line(compared, files);
        if (!line.empty()) {
            say(errors, line);
        }
        return;
    }
    case CompareEnd::matched:
        say(console, fill(Sentence::match, {{"output", files.output}, {"golden", files.golden}}));
        return;
    case CompareEnd::mismatched:
        say(console, fill(Sentence::mismatch));
        return;
    }
}

std::string explanation_line(const Explanation& line, const FileNames& files)
{
    return explanation_words(line, files);
}

std::string unexplained_line(const Explanations& explanations, const FileNames& files)
{
    return unexplained_words(explanations, files);
}

void say_explanations(std::ostream& errors, const Explanations& explanations, const FileNames& files)
{
    // A reason for explaining nothing replaces the whole list. When no explanation was due, as
    // after a match, why is none, the list is empty and rest is 0, so main can call this after any
    // comparison and nothing is written.
    if (explanations.why != Unexplained::none) {
        say(errors, unexplained_words(explanations, files));
        return;
    }
    for (const Explanation& line : explanations.lines) {
        say(errors, explanation_words(line, files));
    }
    // Tells the reader that the list above was limited, so that its end is not taken for the last
    // difference.
    if (explanations.rest > 0) {
        say(errors, fill(Sentence::not_explained,
                         {number("rest", explanations.rest), number("most", EXPLAINED_MOST)}));
    }
}

// Quotes a text from a file on one line of plain ASCII. It is stricter than argument_shown: bytes
// above 0x7E become \xHH even inside valid UTF-8, so cutting a character in the middle leaves no
// broken sequence in the message.
std::string shown(const std::string& text)
{
    std::string out = "\"";
    // The limit counts bytes of the text and not of the result. A byte in hex takes four
    // characters, so the result can be about four times as long as SHOWN_MOST.
    for (std::size_t at = 0; at < text.size() && at < static_cast<std::size_t>(SHOWN_MOST); ++at) {
        // Where plain char is signed, a byte such as 0xE9 would be negative and index HEX_DIGITS
        // before its start. As an unsigned char it is 233, which gives 14 and 9, "\xE9".
        const int c = static_cast<unsigned char>(text[at]);
        if (c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += HEX_DIGITS[c / HEX];
            out += HEX_DIGITS[c % HEX];
        }
    }
    // The dots stand inside the closing quote and appear only when bytes were dropped: a text of
    // exactly SHOWN_MOST bytes is whole and gets none.
    return out + (text.size() > static_cast<std::size_t>(SHOWN_MOST) ? CUT : "") + "\"";
}
