// The program when its memory runs out: run with an allocator that fails from
// the N-th call on (tests/failing_malloc.c, put in with LD_PRELOAD), for every
// N that a whole run makes, on the example that matches and on the one that
// mismatches, each with and without an out.txt left by an earlier run.
// - Never a signal, never the time limit.
// - A verdict only from a run that finished: the console is the whole
//   console of the run with memory, and so is the status; standard error is
//   the same, or its explanations give way to the line that says they are
//   lost for want of memory.
// - Any other run ends with the no-verdict status, its console a beginning of
//   the whole one, and its last line on standard error says it is out of
//   memory; out.txt is as the run found it (not there, or its old bytes)
//   unless the whole report is in it.
// Both ends are seen: some N stop before out.txt is touched, some after the
// report is written. Linux with glibc only: skipped in the sanitizer build
// (its runtime owns malloc), under an emulator and for the Windows build.
#include <cstddef>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "program.h"

namespace fs = std::filesystem;

namespace {
#ifdef APSP_SANITIZED
constexpr bool SANITIZED_BUILD = true;
#else
constexpr bool SANITIZED_BUILD = false;
#endif
const char EXAMPLES[] = EXAMPLES_DIR;
const char OLD_REPORT[] = "an earlier run's report\n";
const char NOTHING_COMPARED[] = "apsp: out of memory; nothing is compared\n";
const char NOT_EXPLAINED[] = "apsp: golden.txt: out of memory, so the differences are not explained\n";
constexpr int NO_VERDICT = 2;

struct Setting {
    const char* example;  // a folder of examples/
    bool old_out;         // an out.txt is there at the start
};

void lay_out(const fs::path& work, const Setting& setting)
{
    for (const char* file : {"in.txt", "golden.txt"}) {
        fs::copy_file(fs::path(EXAMPLES) / setting.example / file, work / file);
    }
    if (setting.old_out) {
        write_file(work / "out.txt", OLD_REPORT);
    }
}

std::string out_txt(const fs::path& work)
{
    return fs::exists(work / "out.txt") ? read_file(work / "out.txt") : "";
}

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

Launch failing_from(long nth, const std::string& count_file = "")
{
    Launch launch;
    launch.arguments = {"--exit-code"};
    launch.environment = {{"LD_PRELOAD", FAILING_MALLOC}, {"APSP_FAIL_ALLOCATION_AT", std::to_string(nth)}};
    if (!count_file.empty()) {
        launch.environment.emplace_back("APSP_COUNT_ALLOCATIONS", count_file);
    }
    return launch;
}

class OutOfMemory : public testing::TestWithParam<Setting> {};

TEST_P(OutOfMemory, EveryAllocationThatFailsEndsTheRunTruly)
{
    if (SANITIZED_BUILD || emulated() || windows_program()) {
        GTEST_SKIP() << "the failing allocator needs the native glibc build, run directly";
    }
    const Setting setting = GetParam();
    // The run with memory, counting its allocations.
    TempDir whole;
    lay_out(whole.path, setting);
    const fs::path count_file = whole.path.parent_path() / (whole.path.filename().string() + ".count");
    const Outcome full = run_program(whole.path, failing_from(0, count_file.string()));
    ASSERT_TRUE(full.exited) << full.err;
    const long calls = std::stol(read_file(count_file));
    fs::remove(count_file);
    const std::string report = out_txt(whole.path);
    ASSERT_FALSE(report.empty());

    bool stopped_before_out = false;
    bool stopped_after_report = false;
    for (long nth = 1; nth <= calls; ++nth) {
        TempDir temp;
        lay_out(temp.path, setting);
        const Outcome run = run_program(temp.path, failing_from(nth));
        const std::string at = "allocation " + std::to_string(nth) + " of " + std::to_string(calls);
        ASSERT_TRUE(run.exited) << at << ": signal " << run.signal << (run.timed_out ? ", timed out" : "");
        const std::string out = out_txt(temp.path);
        const std::string before = setting.old_out ? OLD_REPORT : "";
        EXPECT_TRUE(out == report || (out == before && fs::exists(temp.path / "out.txt") == setting.old_out))
            << at << ": out.txt is neither as it was nor the whole report: " << out;
        if (run.out == full.out) {
            EXPECT_EQ(full.status, run.status) << at;
            EXPECT_TRUE(run.err == full.err || ends_with(run.err, NOT_EXPLAINED)) << at << ": " << run.err;
            continue;
        }
        EXPECT_EQ(NO_VERDICT, run.status) << at;
        EXPECT_EQ(0U, full.out.rfind(run.out, 0))
            << at << ": the console is not a beginning of the whole one:\n"
            << run.out;
        EXPECT_TRUE(ends_with(run.err, NOTHING_COMPARED)) << at << ": " << run.err;
        stopped_before_out = stopped_before_out || out == before;
        stopped_after_report = stopped_after_report || out == report;
    }
    EXPECT_TRUE(stopped_before_out) << "no allocation stopped the run before out.txt was opened";
    EXPECT_TRUE(stopped_after_report) << "no allocation stopped the run after its report";
}

INSTANTIATE_TEST_SUITE_P(Runs, OutOfMemory,
                         testing::Values(Setting{".", false}, Setting{".", true}, Setting{"mismatch", false},
                                         Setting{"mismatch", true}),
                         [](const testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.example[0] == '.' ? "match" : "mismatch") +
                                    (info.param.old_out ? "_over_an_old_out_txt" : "_without_out_txt");
                         });
}  // namespace
