// The program's words for the facts its steps hand back: each say_ function
// picks the sentence (sentences.h) for a fact and fills its holes, and writes
// it, a line at a time, each line with its own flush. Nothing else in the
// program makes words, but the comparison, which writes its own L blocks.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "explain/explain.h"
#include "harness/compare.h"
#include "harness/console.h"
#include "harness/files.h"
#include "harness/options.h"
#include "harness/redirect.h"
#include "solver/graph.h"
#include "solver/solver.h"

// The usage for --help and -h, and the version line: the system's error
// number of the write that failed, 0 when it was all written.
int say_help(std::ostream& console, const FileNames& files);
int say_version(std::ostream& console, const char* version);
// Their text could not be written, for this reason.
void say_write_error(std::ostream& errors, int error);
// The first unknown option, refused.
void say_unknown_option(std::ostream& errors, const char* option);

// The console is one of the files: said on whichever of the two streams is not
// one of them, and nothing when both are.
void say_console_files(std::ostream& console, std::ostream& errors, const ConsoleFiles& clash,
                       const FileNames& files);
void say_console_output_closed(std::ostream& errors);

// The operands of a run, which it ignores: said to be, when there are any.
void say_arguments_ignored(std::ostream& errors, const Options& options, const char* const argv[],
                           const FileNames& files, bool folder_named);
// -C with no folder after it, or an operand where options for grading were given: refused.
void say_missing_folder(std::ostream& errors, const char* option);
void say_extra_operand(std::ostream& errors, const char* operand, const FileNames& files);
// A folder -C names that cannot be entered, as the user named it, and why.
void say_folder_unusable(std::ostream& errors, const std::string& folder, int error);

// A file that could not be opened: the console's line, and on errors its name and why.
void say_cannot_open_input(std::ostream& console, std::ostream& errors, const Opened& input,
                           const FileNames& files);
void say_cannot_open_output(std::ostream& console, std::ostream& errors, const Opened& output,
                            const FileNames& files);
// The note's text is made before out.txt is opened (note_of), so that a run
// without the memory for it stops before it creates or truncates anything.
std::string note_of(const FileNames& files);
void say_note(std::ostream& console, const std::string& note);
// The output file held without its lock, on a file system without locks: said once.
void say_lock_unsupported(std::ostream& errors, const Held& held, const FileNames& files);

// A redirection that did not end in done: the error line it gives.
void say_redirect_failed(std::ostream& errors, const Redirected& redirected, const FileNames& files);

// The input's fault as one line (without its line end), naming the input file.
std::string input_problem_words(const InputProblem& problem, const char* input_name);
// What a solve tells: the input's fault, unless a read of the input failed,
// which is then the one thing said of it; and the negative cycle, besides.
void say_solved(std::ostream& errors, const Solved& solved, bool input_read_failed, const FileNames& files,
                bool cycle_told = true);

// A restore of the console that lost it, or a report that was not fully written.
void say_restored(std::ostream& errors, const Restored& restored, const FileNames& files);

// The skip message alone, for a comparison that does not run.
void say_comparison_skipped(std::ostream& console);
// The comparison's end: the verdict, or the skip message with what could not
// be read or opened and why.
void say_compared(std::ostream& console, std::ostream& errors, const Compared& compared,
                  const FileNames& files);

// The explanations of the differences, one line each, starting with its L
// number, then how many more differing lines there are.
// With --ignore-trailing-space: how many line pairs it made equal.
void say_made_equal(std::ostream& errors, const Compared& compared, bool asked);
// After a mismatch, a summary on errors: the counts, and hints for
// differences a terminal does not show; nothing after any other end.
void say_summary(std::ostream& errors, const Compared& compared, const FileNames& files);
// The lines standard error gives, as text, for the --json object: why a
// file cannot be used ("" for no reason to give), why a comparison ended
// without a verdict ("" for a verdict), one explanation, why none is given.
std::string file_problem_line(const std::string& name, FileFault fault, int error, long links,
                              const FileNames& files);
std::string compared_problem_line(const Compared& compared, const FileNames& files);
std::string solved_problem_line(const Solved& solved, bool input_read_failed, const FileNames& files);
std::string report_problem_line(const Restored& restored, const FileNames& files);
std::string explanation_line(const Explanation& line, const FileNames& files);
std::string unexplained_line(const Explanations& explanations, const FileNames& files);
void say_explanations(std::ostream& errors, const Explanations& explanations, const FileNames& files);

// A text from the input as a message shows it: quoted, cut at SHOWN_MOST bytes
// (with "..." when cut), every byte outside printable ASCII as \xHH.
std::string shown(const std::string& text);
