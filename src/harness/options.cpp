// The command line: see options.h.
#include "options.h"

#include <cstring>

namespace {
// The values overlap on purpose of the caller's view: 1 covers both a mismatch and an unwritten
// answer, 2 both a missing verdict and a refused option.
constexpr int STATUS_MISMATCH = 1;
constexpr int STATUS_NOT_ANSWERED = 1;
constexpr int STATUS_NO_VERDICT = 2;
constexpr int STATUS_REFUSED = 2;

bool is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }
}  // namespace

Options read_options(int argc, const char* const argv[])
{
    Options options;
    bool operands_only = false;
    for (int at = 1; at < argc; ++at) {
        const char* const argument = argv[at];
        // operands_only is tested first, so a second "--" or a later "--help" counts as an
        // operand. An empty argument has '\0' at argument[0] and is one too. For "-- --help",
        // ignored ends up as {2}.
        if (operands_only || argument[0] != '-' || is(argument, "-")) {
            options.ignored.push_back(at);
        } else if (is(argument, "--")) {
            operands_only = true;
        } else if (is(argument, "--exit-code")) {
            options.exit_code = true;
        } else if (is(argument, "--help") || is(argument, "-h")) {
            // Returning here leaves later arguments unread, so an unknown option after --help is
            // not refused.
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
    return options;
}

int exit_status(const Options& options, RunEnd outcome)
{
    // Tested before the outcome, so a refusal gives 2 even when the console was unusable or the
    // outcome is not_answered, which alone would give 1.
    if (options.asked == Asked::unknown_option) {
        return STATUS_REFUSED;
    }
    switch (outcome) {
    case RunEnd::match:
    case RunEnd::answered:
        return 0;
    case RunEnd::mismatch:
        return options.exit_code ? STATUS_MISMATCH : 0;
    case RunEnd::no_verdict:
        return options.exit_code ? STATUS_NO_VERDICT : 0;
    case RunEnd::not_begun:
        // An unanswered --help or --version gives 1 with or without --exit-code.
        if (options.asked != Asked::run) {
            return STATUS_NOT_ANSWERED;
        }
        return options.exit_code ? STATUS_NO_VERDICT : 0;
    case RunEnd::not_answered:
        return STATUS_NOT_ANSWERED;
    }
    return 0;
}
