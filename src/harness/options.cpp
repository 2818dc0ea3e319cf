// The command line: see options.h.
#include "options.h"

#include <cstring>

namespace {
constexpr int STATUS_MISMATCH = 1;
constexpr int STATUS_NO_VERDICT = 2;
constexpr int STATUS_REFUSED = 2;
constexpr int STATUS_NOT_ANSWERED = 2;

bool is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

bool starts(const char* argument, const char* prefix)
{
    return std::strncmp(argument, prefix, std::strlen(prefix)) == 0;
}

constexpr char SHORT_DIRECTORY[] = "-C";
constexpr char LONG_DIRECTORY[] = "--directory";
constexpr char LONG_DIRECTORY_IS[] = "--directory=";

// -C DIR, -CDIR, --directory DIR or --directory=DIR at argv[at]: the folder
// into options, and how many arguments it took (1 or 2); 0 for another
// argument, -1 for -C or --directory with nothing after it.
int folder_option(int argc, const char* const argv[], int at, Options& options)
{
    const char* const argument = argv[at];
    if (is(argument, SHORT_DIRECTORY) || is(argument, LONG_DIRECTORY)) {
        if (at + 1 == argc) {
            return -1;
        }
        options.directories.push_back(argv[at + 1]);
        return 2;
    }
    if (starts(argument, SHORT_DIRECTORY) || starts(argument, LONG_DIRECTORY_IS)) {
        options.directories.push_back(argument +
                                      std::strlen(argument[1] == '-' ? LONG_DIRECTORY_IS : SHORT_DIRECTORY));
        return 1;
    }
    return 0;
}
}  // namespace

Options read_options(int argc, const char* const argv[])
{
    Options options;
    bool operands_only = false;
    bool grading = false;  // an option for grading was given: operands are refused
    for (int at = 1; at < argc; ++at) {
        const char* const argument = argv[at];
        if (operands_only || argument[0] != '-' || is(argument, "-")) {
            options.ignored.push_back(at);
        } else if (is(argument, "--")) {
            operands_only = true;
        } else if (is(argument, "--exit-code")) {
            options.exit_code = true;
            grading = true;
        } else if (is(argument, "-q") || is(argument, "--quiet")) {
            options.quiet = true;
            grading = true;
        } else if (is(argument, "--json")) {
            options.json = true;
            grading = true;
        } else if (is(argument, "--ignore-trailing-space")) {
            options.ignore_trailing_space = true;
            grading = true;
        } else if (const int taken = folder_option(argc, argv, at, options); taken != 0) {
            if (taken < 0) {
                options.asked = Asked::missing_folder;
                options.unknown = at;
                return options;
            }
            at += taken - 1;
            grading = true;
        } else if (is(argument, "--help") || is(argument, "-h")) {
            options.asked = Asked::help;
            return options;
        } else if (is(argument, "--version") || is(argument, "-V")) {
            options.asked = Asked::version;
            return options;
        } else {
            options.asked = Asked::unknown_option;
            options.unknown = at;
            return options;
        }
    }
    if (grading && !options.ignored.empty()) {
        options.asked = Asked::extra_operand;
        options.unknown = options.ignored.front();
    }
    return options;
}

int exit_status(const Options& options, RunEnd outcome, bool console_refused)
{
    if (options.asked == Asked::unknown_option || options.asked == Asked::missing_folder ||
        options.asked == Asked::extra_operand) {
        return STATUS_REFUSED;
    }
    // With --exit-code a console that refused the run's writes leaves no verdict to trust.
    const bool refused = options.exit_code && console_refused;
    switch (outcome) {
    case RunEnd::match:
        return refused ? STATUS_NO_VERDICT : 0;
    case RunEnd::answered:
        return 0;
    case RunEnd::mismatch:
        return refused ? STATUS_NO_VERDICT : options.exit_code ? STATUS_MISMATCH : 0;
    case RunEnd::no_verdict:
        return options.exit_code ? STATUS_NO_VERDICT : 0;
    case RunEnd::not_begun:
        if (options.asked != Asked::run) {
            return STATUS_NOT_ANSWERED;
        }
        return options.exit_code ? STATUS_NO_VERDICT : 0;
    case RunEnd::not_answered:
        return STATUS_NOT_ANSWERED;
    case RunEnd::no_folder:
        return STATUS_REFUSED;
    }
    return 0;
}
