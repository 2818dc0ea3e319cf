// The table of sentences: every text the program shows, whole, a section for
// each stage of the run. The console's texts (standard output) are the ones
// the program has always printed, typos and all ("goden", "File cannot be
// open."): golden transcripts and scripts rely on them. A sentence of several
// lines is written a line at a time, each with its own flush.
#include "sentences.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace {
// Turns a sentence's name into finished text by way of one constant array, laid out so that a
// name's numeric value is also its row. fill asks sentence_text for the template, then copies it
// from left to right, swapping each braced name for the value the caller gave. Both functions only
// read the array, so there is no set-up step and no order of calls to keep. A new sentence needs
// an enumerator and a row at the same position: the count is checked at compile time, the position
// at each lookup.
struct Entry {
    // The row's own name, kept only to prove that the row stands where its name's value points.
    // The search does not go by it: sentence_text indexes first and compares this afterwards.
    Sentence sentence;
    // Points at a string literal, which lives as long as the program, so views of it stay valid.
    // Neighbouring literals in a row are joined into one text, so a space between two pieces has
    // to be inside the quotes. It must not be null, and its length is taken up to the first NUL
    // byte, so a NUL inside a sentence would cut it there.
    const char* text;
};

// In the order of the enum, which the lookup checks.
const Entry TABLE[] = {
    // ---- Start: the options and the console ----
    {Sentence::help,
     "Usage: apsp [-C DIR] [--exit-code] [-q] [--json] [--ignore-trailing-space]\n"
     "       apsp --help | --version\n"
     "\n"
     "Run apsp in a folder that holds {input} and {golden}. It reads the graph\n"
     "in {input}, writes its shortest-path report to {output} (created, or\n"
     "overwritten), then compares {output} line by line with {golden} and prints\n"
     "here every pair of lines that differ, and a verdict.\n"
     "\n"
     "Options:\n"
     "  -C DIR, --directory=DIR\n"
     "                 run in DIR, as if started there (a second -C is taken\n"
     "                 from the first)\n"
     "  --exit-code    exit with 0 for a match, 1 for a mismatch, and 2 for no\n"
     "                 verdict or an {input} that did not read whole\n"
     "  -q, --quiet    print no pair of differing lines, only the verdict\n"
     "  --json         print, in place of these texts, one JSON object of the\n"
     "                 run's facts (its fields: man apsp)\n"
     "  --ignore-trailing-space\n"
     "                 take lines that differ only in blanks and tabs at their\n"
     "                 ends as equal\n"
     "  -h, --help     print this help and exit\n"
     "  -V, --version  print the version and exit\n"
     "  --             end the options\n"
     "\n"
     "Other arguments are ignored, and a line on standard error says so; with\n"
     "-C, --exit-code, -q, --json or --ignore-trailing-space they are refused, as is an\n"
     "unknown option, with exit status 2. Without --exit-code a run exits with\n"
     "0. apsp reads no environment.\n"
     "The manual: man apsp (in the source tree: man ./apsp.1)."},
    {Sentence::version,
     "apsp {version}\n"
     "Copyright (c) 2026 The apsp developers\n"
     "License MIT: <https://opensource.org/licenses/MIT>\n"
     "This is free software: you are free to change and redistribute it."},
    {Sentence::write_error, "apsp: write error: {reason}"},
    {Sentence::unknown_option, "apsp: unknown option '{option}' (see apsp --help)"},
    {Sentence::missing_folder, "apsp: option '{option}' needs a folder (see apsp --help)"},
    {Sentence::extra_operand,
     "apsp: extra operand '{operand}' (apsp reads {input} and {golden} in the folder; use -C DIR for "
     "another)"},
    {Sentence::stdout_is_a_file,
     "apsp: {file}: it is standard output, and the program writes nothing into its own files; nothing is "
     "run"},
    {Sentence::stderr_is_a_file, "Standard error is a file the program uses: {file}"},
    {Sentence::console_output_closed,
     "apsp: standard output is closed: there is no console to show the comparison on; nothing is run"},
    {Sentence::arguments_ignored,
     "apsp: arguments are ignored: {arguments} (apsp reads {input} and {golden} in this folder; see apsp "
     "--help)"},
    {Sentence::arguments_ignored_folder,
     "apsp: arguments are ignored: {arguments} (apsp reads {input} and {golden} in this folder; see apsp "
     "--help; use -C DIR to check another folder)"},

    // ---- Opening the files, and why one cannot be used ----
    {Sentence::cannot_open_input, "Cannot open input file: {input}"},
    {Sentence::cannot_open_output, "Cannot open output file: {output}"},
    {Sentence::note, "\n  Note: cout and printf are redirected to the file: {output}\n"},
    {Sentence::file_reason, "apsp: {file}: {reason}"},
    {Sentence::not_regular, "not a regular file"},
    {Sentence::symbolic_link, "a symbolic link (the report is written only into a file of its own)"},
    {Sentence::hard_links, "it has {links} hard links (the report is written only into a file of its own)"},
    {Sentence::same_as_input, "is {input} (the same file)"},
    {Sentence::same_as_golden, "is {golden} (the same file)"},
    {Sentence::is_console, "is the console (the same file as standard input, output or error)"},
    {Sentence::in_use, "locked by another process (another run of apsp, or a program such as flock)"},
    {Sentence::shrank, "it ended before a line it held, which was read again (it shrank while it was read)"},
    {Sentence::lock_unsupported,
     "apsp: {output}: it cannot be locked here ({reason}), so another run in this folder is not kept out; "
     "the "
     "report read back is checked to be the one written"},

    // ---- Redirecting the standard streams ----
    {Sentence::cannot_redirect_input, "apsp: {input}: it cannot be made standard input: {reason}"},
    {Sentence::cannot_keep_console, "apsp: the console's output descriptor cannot be kept: {reason}"},
    {Sentence::cannot_redirect_output, "apsp: {output}: it cannot be made standard output: {reason}"},
    {Sentence::cannot_restore_console, "apsp: standard output cannot be given back to the console: {reason}"},

    // ---- Reading in.txt ----
    {Sentence::cannot_read_input,
     "apsp: {input}: a read of it failed, so the graph is not all there; nothing is compared"},
    {Sentence::no_count, "apsp: {input}: no vertex count: the file is empty or holds only whitespace"},
    {Sentence::count_not_a_number, "apsp: {input}: the vertex count is not a number: {text}"},
    {Sentence::count_byte_order_mark,
     "apsp: {input}: it starts with a UTF-8 byte-order mark (the bytes EF BB BF), where the vertex count "
     "belongs: save the file without one"},
    {Sentence::count_negative, "apsp: {input}: the vertex count is negative: {count}"},
    {Sentence::count_below_range, "apsp: {input}: the vertex count is negative, below the 32-bit range"},
    {Sentence::too_many_vertices, "apsp: {input}: too many vertices: {count} (at most {most})"},
    {Sentence::count_out_of_range,
     "apsp: {input}: the vertex count is out of range: {text} (at most {most})"},
    {Sentence::count_glued,
     "apsp: {input}: the vertex count {text} is not a number: {count} is read, then reading stops at {rest}; "
     "the remaining weights count as no edge and no report is written"},
    {Sentence::input_utf16,
     "apsp: {input}: it is UTF-16 text (as PowerShell 5 writes it with >); save it as UTF-8"},
    {Sentence::weight_not_a_number,
     "apsp: {input}: row {row}, column {column}: the weight is not a number: {text}; the remaining weights "
     "count as "
     "no edge and no report is written"},
    {Sentence::weight_is_a_mode,
     "apsp: {input}: row {row}, column {column}: the report mode {text} stands where a weight belongs: is "
     "the vertex count, {count}, right? The remaining weights count as no edge and no report is written"},
    {Sentence::weight_glued,
     "apsp: {input}: row {row}, column {column}: {text} is not a number: {weight} is read, then reading "
     "stops at {rest}; the remaining weights count as no edge and no report is written"},
    {Sentence::weight_out_of_range,
     "apsp: {input}: row {row}, column {column}: the weight is outside the 32-bit range; the remaining "
     "weights count "
     "as no edge and no report is written"},
    {Sentence::input_ends,
     "apsp: {input}: the file ends after {read} of {expected} weights; the missing ones count as no edge and "
     "no "
     "report is written"},
    {Sentence::no_mode,
     "apsp: {input}: no report mode after the matrix: expected Show-path or Hide-path; no report is written"},
    {Sentence::no_mode_after_count,
     "apsp: {input}: no report mode after the vertex count: expected Show-path or Hide-path; no report is "
     "written"},
    {Sentence::wrong_mode,
     "apsp: {input}: the report mode is {text}, expected Show-path or Hide-path; no report is written"},
    {Sentence::wrong_mode_number,
     "apsp: {input}: the report mode is {text}, expected Show-path or Hide-path (a number here may mean that "
     "the "
     "vertex count is wrong); no report is written"},
    {Sentence::negative_cycle,
     "apsp: {input}: the cycle {cycle} costs {cost}: pairs whose routes can pass a cycle of negative cost "
     "have "
     "no shortest path and are left out"},

    // ---- Writing out.txt ----
    {Sentence::cannot_write, "apsp: {output}: the report could not be written: {reason}"},
    {Sentence::cannot_write_unknown, "apsp: {output}: the report could not be written"},

    // ---- The comparison and its verdict ----
    {Sentence::skipped, "  File cannot be open. Comparison is skipped.\n"},
    {Sentence::match, "\n  ^__^ Output file {output} matches the goden file {golden}.\n"},
    {Sentence::mismatch, "\n  Files mismatch!!!\n"},
    {Sentence::cannot_read, "apsp: {file}: it cannot be read: {reason}"},
    {Sentence::changed,
     "apsp: {output}: it changed after the report was written (another program wrote to it), so there is no "
     "verdict"},

    // ---- The summary after a mismatch ----
    {Sentence::differing, "apsp: differing line pairs: {differing} of {pairs}; the first is L{first}"},
    {Sentence::trailing_space_equal, "apsp: --ignore-trailing-space made {equal} line pairs equal"},
    {Sentence::line_counts,
     "apsp: the files hold different numbers of lines: {golden} {golden_lines}, {output} {output_lines}"},
    {Sentence::hint_trailing_blanks,
     "apsp: hint: at L{at}, the lines differ only in blanks or tabs at their ends"},
    {Sentence::hint_byte_order_mark,
     "apsp: hint: at L{at}, {file} starts with a UTF-8 byte-order mark; save it without one (\"UTF-8\", not "
     "\"UTF-8 with BOM\")"},
    {Sentence::hint_nul_bytes,
     "apsp: hint: at L{at}, {file} holds NUL bytes, as UTF-16 text does (PowerShell 5 writes it with >); "
     "save "
     "it as UTF-8"},
    {Sentence::hint_carriage_return,
     "apsp: hint: at L{at}, {file} has a carriage return inside a line (only one at a line's end is taken as "
     "part of CR LF)"},

    // ---- The explanations, each after its L number ----
    {Sentence::lacks, "L{at}: {golden} lacks {pairs}"},
    {Sentence::ends_after, "L{at}: {golden} ends after L{last}, and lacks {pairs}"},
    {Sentence::ends_empty, "L{at}: {golden} is empty, and lacks {pairs}"},
    {Sentence::out_of_order_after,
     "L{at}: {golden} lists {pair} after {other}, but the report lists it before"},
    {Sentence::out_of_order_before,
     "L{at}: {golden} lists {pair} before {other}, but the report lists it after"},
    {Sentence::all_out_of_order,
     "L{at}: {golden} lists every pair of the report, but in another order: the report lists them by source, "
     "then by target"},
    {Sentence::listed_twice, "L{at}: {golden} lists {pair} twice; the report lists each pair once"},
    {Sentence::listed_times, "L{at}: {golden} lists {pair} {times} times; the report lists each pair once"},
    {Sentence::lists_no_route, "L{at}: {golden} lists {pair}{listed}, which has no route"},
    {Sentence::lists_negative_cycle,
     "L{at}: {golden} lists {pair}{listed}, which has no shortest path: a route from {source} to {target} "
     "can "
     "pass a cycle of negative cost"},
    {Sentence::lists_too_costly,
     "L{at}: {golden} lists {pair}{listed}, whose shortest route costs {inf} or more, so it has no line"},
    {Sentence::lists_self, "L{at}: {golden} lists {pair}{listed}: a report never lists a vertex with itself"},
    {Sentence::lists_outside,
     "L{at}: {golden}'s Path line names vertex {number}, which the graph does not have (its vertices are 0 "
     "to "
     "{last_vertex})"},
    {Sentence::lists_outside_of_none,
     "L{at}: {golden}'s Path line names vertex {number}, which the graph does not have (it has no vertices)"},
    {Sentence::past_end, "L{at}: {golden} has lines past the report's end"},
    {Sentence::path_in_hide_mode,
     "L{at}: {golden}'s line has a path, but {input}'s mode word is Hide-path, which writes none"},
    {Sentence::no_path_in_show_mode,
     "L{at}: {golden}'s line has no path, but {input}'s mode word is Show-path, which writes one"},
    {Sentence::path_not_vertices, "L{at}: {golden}'s path {quoted}: a path is vertices joined by ->"},
    {Sentence::vertex_outside,
     "L{at}: {golden}'s path {text}: the graph has no vertex {number} (its vertices are 0 to {last_vertex})"},
    {Sentence::number_form_cost, "L{at}: {golden}'s Cost:{number}: a report writes {canonical}"},
    {Sentence::number_form_vertex,
     "L{at}: {golden} writes vertex {canonical} as {number}; a report writes {canonical}"},
    {Sentence::not_from_source, "L{at}: {golden}'s path {text}: it does not start at {source}"},
    {Sentence::no_edge, "L{at}: {golden}'s path {text}: there is no edge {from}->{to}"},
    {Sentence::vertex_repeats, "L{at}: {golden}'s path {text}: vertex {vertex} repeats"},
    {Sentence::not_to_target, "L{at}: {golden}'s path {text}: it does not end at {target}"},
    {Sentence::not_shortest,
     "L{at}: {route} costs {cost}; the shortest route from {source} to {target} costs {shortest} ({kept})"},
    {Sentence::not_tie_rule_last_hop,
     "L{at}: {route} is a shortest route, but of equal routes the one whose last hop leaves the "
     "larger-numbered vertex is kept: {kept}"},
    {Sentence::not_tie_rule_hop_into,
     "L{at}: {route} is a shortest route, but of equal routes the one whose hop into {vertex} leaves the "
     "larger-numbered vertex, {kept_vertex}, is kept: {kept}"},
    {Sentence::not_tie_rule_zero_cycle_last_hop,
     "L{at}: {route} is a shortest route, but the graph has a cycle of cost 0 or less, so of equal routes "
     "with the fewest edges the one whose last hop leaves the larger-numbered vertex is kept: {kept}"},
    {Sentence::not_tie_rule_zero_cycle_hop_into,
     "L{at}: {route} is a shortest route, but the graph has a cycle of cost 0 or less, so of equal routes "
     "with the fewest edges the one whose hop into {vertex} leaves the larger-numbered vertex, "
     "{kept_vertex}, is kept: {kept}"},
    {Sentence::not_tie_rule_fewest_edges,
     "L{at}: {route} is a shortest route, but the graph has a cycle of cost 0 or less, so of equal routes "
     "the one with the fewest edges is kept: {kept}"},
    {Sentence::cost_of_route, "L{at}: {golden} says Cost:{number}, but its route {route} costs {cost}"},
    {Sentence::cost_shortest,
     "L{at}: {golden} says Cost:{number}, but the shortest route from {source} to {target} costs {shortest}"},
    {Sentence::cost_too_large,
     "L{at}: {golden}'s Cost:{number} is beyond the 64-bit range; the shortest route from {source} to "
     "{target} costs {shortest}"},
    {Sentence::true_cost, "L{at}: the shortest route from {source} to {target} costs {shortest}"},
    {Sentence::no_cost_line, "L{at}: {golden} has no Cost line for {pair}"},
    {Sentence::cost_misplaced,
     "L{at}: {golden}'s Cost:{number} follows no Path line: a report writes each Cost line right after its "
     "Path line"},
    {Sentence::cost_repeated,
     "L{at}: {golden}'s Cost:{number} follows another Cost line: a report writes one Cost line after each "
     "Path line"},
    {Sentence::long_line,
     "L{at}: {golden}'s line is {length} bytes long, longer than any line a report of {num} vertices writes"},
    {Sentence::empty_line, "L{at}: {golden}'s line is empty; a report writes no empty line"},
    {Sentence::not_report_line, "L{at}: {golden}'s line is not a line of a report: {quoted}"},
    {Sentence::not_explained, "apsp: not explained: {rest} more (only the first {most} differences are)"},

    // ---- When nothing could be explained ----
    {Sentence::input_unreadable,
     "apsp: {input}: it cannot be read again, so the differences are not explained"},
    {Sentence::input_changed,
     "apsp: {input}: it changed after the report was written (it gives another report now), so the "
     "differences are not explained"},
    {Sentence::file_unreadable, "apsp: {file}: {reason}, so the differences are not explained"},
    {Sentence::file_cut_short,
     "apsp: {file}: it is not as it was when it was compared (it changed or shrank meanwhile), so the "
     "differences are not explained"},
    {Sentence::out_of_memory, "apsp: {golden}: out of memory, so the differences are not explained"},

    // ---- The run's memory ran out where nothing could catch it ----
    {Sentence::out_of_memory_before_verdict, "apsp: out of memory; nothing is compared"},
};

// Compares counts only: a row missing or one too many stops the build, while two rows swapped pass
// here and are left to sentence_text. It relies on last being an alias of the final enumerator,
// whose value plus one is the number of names. A name added after out_of_memory has to take over
// last as well; otherwise the count would leave it out, and its lookup would index beyond the
// array.
static_assert(sizeof TABLE / sizeof TABLE[0] == static_cast<std::size_t>(Sentence::last) + 1,
              "a sentence for every name, in order");
}  // namespace

// Takes constant time, with no search through the rows. The view returned refers to a literal, not
// to a temporary, so a caller may keep it. The argument must be one of the declared names, since
// the row is read before anything is compared.
std::string_view sentence_text(Sentence sentence)
{
    // The cast is needed because a scoped enum does not convert to an index by itself. Enumerators
    // count up from 0 and only last is given a value, so help is row 0, version is row 1, and so
    // on.
    const Entry& entry = TABLE[static_cast<std::size_t>(sentence)];
    // A row out of place gives an empty text instead of another sentence's words. If the rows of
    // match and mismatch were swapped, asking for either would give "", and not the opposite
    // verdict.
    return entry.sentence == sentence ? entry.text : "";
}

// Makes one pass over the template and looks each hole up by its exact name, so the order of the
// list does not matter and one entry serves a hole that occurs several times, as {input} does in
// help. An entry whose name the sentence does not use is passed over in silence. No line end is
// added: the result has just the newlines of the template and of the values.
std::string fill(Sentence sentence, std::initializer_list<Hole> holes)
{
    // For a row out of place this is empty, so the loop below does not run and the result is an
    // empty string.
    const std::string_view text = sentence_text(sentence);
    std::string filled;
    // The header has no step because the body moves at itself, past a whole hole at a time.
    // Everything before at has already been copied or replaced. When a sentence ends in a hole, at
    // becomes the text's size and the loop ends here, not at the break.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find('{', at);
        // With no opening brace left, close takes over npos from open, so the one test below
        // covers both a text without further holes and a brace that is never closed. The first
        // closing brace after the opening one ends the name, so holes cannot be nested.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // Leaving the loop here is essential: npos + 1 wraps round to 0, so going on would set at
        // back to the start and copy the sentence again without end.
        if (close == std::string_view::npos) {
            // The rest is copied as it stands, including an opening brace that has no partner.
            filled.append(text.substr(at));
            break;
        }
        // The plain text before the hole. Its length is 0 when two holes touch, as in
        // {pair}{listed}, and then nothing is added.
        filled.append(text.substr(at, open - at));
        // Leaves out both braces. In "apsp {version}" open is 5 and close is 13, so the name is
        // the 7 characters from position 6.
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // Null stands for a name that was not given, which keeps that case apart from a value that
        // is given but empty.
        const Hole* hole = nullptr;
        for (const Hole& given : holes) {
            // The loop goes on after a match, so if a name is given twice the later entry wins.
            // The pointer refers to an element of the caller's list, which outlives this call.
            hole = given.name == name ? &given : hole;
        }
        // An empty value makes the hole vanish: with an empty {listed}, the pair is followed
        // directly by the comma. A name not found is copied with its braces, hence the + 1: from 5
        // to 13 is 9 characters, "{version}". Wrapping the value in a view gives both branches one
        // type and avoids copying the string first.
        filled.append(hole != nullptr ? std::string_view(hole->value) : text.substr(open, close - open + 1));
        // The position moves on in the template, not in the filled text, so a value is never
        // searched for holes. Text quoted from a user's file that happens to hold {golden}
        // therefore appears literally.
        at = close + 1;
    }
    return filled;
}
