// --json: the run's facts as one JSON object on one line, in place of the
// console's texts, for scripts that must not parse English.
// Description: format 1; every field and kind name is listed in
//   docs/reference.md ("The --json object") and does not change within the
//   format. Text from the files (golden and report lines in the sentences,
//   file names) is in the explanations' quoted form, bytes that are not
//   printable ASCII as \xHH, so no raw byte and no invalid UTF-8 reaches the
//   writer. Written with nlohmann/json, in this one translation unit.
// Status: tests/json_test.cpp parses the object of every plain case folder
//   and holds it to the run's console and standard error without --json;
//   JsonKinds.DocsListTheKindNames holds the docs' list to the program's.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "harness/compare.h"
#include "harness/files.h"
#include "solver/solve.h"

// How the run ended, as the object says it.
enum class Verdict { match, mismatch, skipped, no_input, refused, not_read_whole };

// One of the three files: the name standard error gives it, and, when it
// could not be used, the line that says why and the system's error number.
struct FileState {
    std::string name;
    std::string problem;  // "" for none
    int error = 0;
};

struct RunFacts {
    Verdict verdict = Verdict::skipped;
    int exit_status = 0;
    FileState input;
    FileState output;
    FileState golden;
    const Compared* compared = nullptr;          // when the comparison ran
    const Explanations* explanations = nullptr;  // when the differences were explained
    NegativeCycle negative_cycle;
    bool presentation_only = false;
};

// The object, then a line feed; files name the files in the sentences.
void say_json(std::ostream& out, const RunFacts& facts, const FileNames& files);

// The stable names of the explanation kinds, in the order of Explained.
std::vector<std::string> explanation_kind_names();

// The name of a system error number, as ENOENT, or E<number> for one the program has no name for.
std::string error_name(int error);
