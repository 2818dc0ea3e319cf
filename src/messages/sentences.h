// Every sentence the program says, whole, with its holes named in braces
// ({input}, {row}, {path}), in one table (sentences.cpp) with a section for
// each stage of the run, so that a line seen on screen is found there with
// grep. The words for the facts the program's steps hand back are made only
// here and in messages.cpp, which fills the holes.
// Status: tests/messages_test.cpp renders every sentence with sample facts,
// so that a hole a sentence names and its facts do not give fails the suite.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

enum class Sentence {
    // Start: the options and the console.
    help,
    version,
    write_error,
    unknown_option,
    missing_folder,
    extra_operand,
    stdout_is_a_file,
    stderr_is_a_file,
    console_output_closed,
    arguments_ignored,
    arguments_ignored_folder,
    // Opening the files, and why one cannot be used.
    cannot_open_input,
    cannot_open_output,
    note,
    file_reason,
    not_regular,
    symbolic_link,
    hard_links,
    same_as_input,
    same_as_golden,
    is_console,
    in_use,
    shrank,
    lock_unsupported,
    // Redirecting the standard streams.
    cannot_redirect_input,
    cannot_keep_console,
    cannot_redirect_output,
    cannot_restore_console,
    // Reading in.txt.
    cannot_read_input,
    no_count,
    count_not_a_number,
    count_byte_order_mark,
    count_negative,
    count_below_range,
    too_many_vertices,
    count_out_of_range,
    count_glued,
    input_utf16,
    weight_not_a_number,
    weight_is_a_mode,
    weight_glued,
    weight_out_of_range,
    input_ends,
    no_mode,
    no_mode_after_count,
    wrong_mode,
    wrong_mode_number,
    negative_cycle,
    // Writing out.txt.
    cannot_write,
    cannot_write_unknown,
    // The comparison and its verdict.
    skipped,
    match,
    mismatch,
    cannot_read,
    changed,
    // The summary after a mismatch.
    differing,
    trailing_space_equal,
    line_counts,
    hint_trailing_blanks,
    hint_byte_order_mark,
    hint_nul_bytes,
    hint_carriage_return,
    // The explanations, each after its L number.
    lacks,
    ends_after,
    ends_empty,
    out_of_order_after,
    out_of_order_before,
    all_out_of_order,
    listed_twice,
    listed_times,
    lists_no_route,
    lists_negative_cycle,
    lists_too_costly,
    lists_self,
    lists_outside,
    lists_outside_of_none,
    past_end,
    path_in_hide_mode,
    no_path_in_show_mode,
    path_not_vertices,
    vertex_outside,
    number_form_cost,
    number_form_vertex,
    not_from_source,
    no_edge,
    vertex_repeats,
    not_to_target,
    not_shortest,
    not_tie_rule_last_hop,
    not_tie_rule_hop_into,
    not_tie_rule_zero_cycle_last_hop,
    not_tie_rule_zero_cycle_hop_into,
    not_tie_rule_fewest_edges,
    cost_of_route,
    cost_shortest,
    cost_too_large,
    true_cost,
    no_cost_line,
    cost_misplaced,
    cost_repeated,
    long_line,
    empty_line,
    not_report_line,
    not_explained,
    // When nothing could be explained.
    input_unreadable,
    input_changed,
    file_unreadable,
    file_cut_short,
    out_of_memory,
    // The run's memory ran out where nothing could catch it.
    out_of_memory_before_verdict,
    last = out_of_memory_before_verdict,
};

// The sentence as the table has it, holes and all.
std::string_view sentence_text(Sentence sentence);

// A hole's name and what goes in it.
struct Hole {
    std::string_view name;
    std::string value;
};

// The sentence with every hole filled. A hole the list does not give is left
// as it stands, braces and all, where the tests see it.
std::string fill(Sentence sentence, std::initializer_list<Hole> holes = {});
