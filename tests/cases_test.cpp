// One runner for every folder under cases/. A case folder holds the starting
// files of the working folder (in.txt, golden.txt, old-out.txt for an out.txt
// left by an earlier run), an optional setup file, and what the run must give:
// expect-stdout, expect-stderr (absent: empty) and expect-out.txt (absent:
// out.txt must be left exactly as the setup made it, or not created at all).
// Every run must exit with status 0 and leave in.txt and golden.txt as they were.
//
// setup lines, run in the working folder before the program starts:
//   mkdir NAME | fifo NAME | symlink NAME TARGET | hardlink NAME TARGET
//   chmod OCTAL-MODE NAME (NAME . is the working folder)
//   close-stdout | file-size-limit BYTES
//   unprivileged: file permissions must apply, so a test run as root runs the
//     program as an unprivileged user, who then owns the working folder and all
//     in it; where there is no such user the case is skipped, saying why.
//   posix-only REASON: the case cannot hold for the Windows build (a FIFO, a
//     device, a descriptor limit, text-mode reading), which skips it with the
//     reason; unprivileged cases are POSIX-only too.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"

namespace fs = std::filesystem;

namespace {
const char CASES[] = CASES_DIR;
constexpr mode_t FIFO_MODE = 0644;
constexpr int OCTAL = 8;

std::vector<std::string> case_names()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(CASES))) {
        if (entry.is_directory()) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a path is, without opening anything that could block: its kind, a
// link's target, a regular file's bytes.
std::string snapshot(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    switch (status.type()) {
    case fs::file_type::not_found:
        return "(absent)";
    case fs::file_type::symlink:
        return "(link to " + fs::read_symlink(path, ec).string() + ")";
    case fs::file_type::directory:
        return "(directory)";
    case fs::file_type::regular:
        return read_file(path);
    default:
        return "(special file)";
    }
}

struct CaseSetup {
    Launch launch;
    bool unprivileged = false;
    std::string posix_only;  // why the case cannot hold on Windows, "" when it can
};

// Applies the setup file; returns "" or what was wrong with it.
std::string apply_setup(const fs::path& file, const fs::path& work, CaseSetup& setup)
{
    Launch& launch = setup.launch;
    std::ifstream lines(file);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string verb;
        std::string name;
        std::string target;
        words >> verb >> name >> target;
        std::error_code ec;
        if (verb.empty()) {
            continue;
        }
        if (verb == "mkdir") {
            fs::create_directory(work / name, ec);
        } else if (verb == "fifo") {
            if (mkfifo((work / name).c_str(), FIFO_MODE) != 0) {
                return "mkfifo failed: " + line;
            }
        } else if (verb == "symlink") {
            fs::create_symlink(target, work / name, ec);
        } else if (verb == "hardlink") {
            fs::create_hard_link(work / target, work / name, ec);
        } else if (verb == "chmod") {
            fs::permissions(work / target, static_cast<fs::perms>(std::stoi(name, nullptr, OCTAL)), ec);
        } else if (verb == "unprivileged") {
            setup.unprivileged = true;
            setup.posix_only = "POSIX file permissions";
        } else if (verb == "posix-only") {
            setup.posix_only = line.size() > verb.size() ? line.substr(verb.size() + 1) : verb;
        } else if (verb == "close-stdout") {
            launch.close_stdout = true;
        } else if (verb == "file-size-limit") {
            launch.file_size_limit = std::stol(name);
        } else {
            return "unknown setup line: " + line;
        }
        if (ec) {
            return "setup failed: " + line + ": " + ec.message();
        }
    }
    return "";
}

// Hands the working folder and everything in it, links themselves included, to the account.
std::string give_to(const fs::path& work, const Account& account)
{
    std::vector<fs::path> paths{work};
    for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
        paths.push_back(entry.path());
    }
    for (const fs::path& path : paths) {
        if (lchown(path.c_str(), static_cast<uid_t>(account.uid), static_cast<gid_t>(account.gid)) != 0) {
            return "cannot hand " + path.string() + " to " + account.name;
        }
    }
    return "";
}

std::string expected(const fs::path& dir, const char* name)
{
    return fs::exists(dir / name) ? read_file(dir / name) : "";
}

class Case : public testing::TestWithParam<std::string> {};

TEST_P(Case, Runs)
{
    const fs::path dir = fs::path(CASES) / GetParam();
    TempDir temp;
    const fs::path work = temp.path;
    for (const char* name : {"in.txt", "golden.txt"}) {
        if (fs::exists(dir / name)) {
            fs::copy_file(dir / name, work / name);
        }
    }
    if (fs::exists(dir / "old-out.txt")) {
        fs::copy_file(dir / "old-out.txt", work / "out.txt");
    }
    CaseSetup setup;
    if (fs::exists(dir / "setup")) {
        const std::string problem = apply_setup(dir / "setup", work, setup);
        ASSERT_EQ(problem, "") << "case " << GetParam();
    }
    if (windows_program() && !setup.posix_only.empty()) {
        GTEST_SKIP() << "case " << GetParam() << " cannot hold on Windows: " << setup.posix_only;
    }
    Launch& launch = setup.launch;
    if (setup.unprivileged) {
        Account account;
        if (!unprivileged_account(account)) {
            GTEST_SKIP() << "case " << GetParam() << ": needs an unprivileged user to run the program as, "
                         << "and the tests run as root on a system without one";
        }
        if (account.uid >= 0) {
            ASSERT_EQ(give_to(work, account), "") << "case " << GetParam();
            launch.uid = account.uid;
            launch.gid = account.gid;
        }
    }
    const std::string in_before = snapshot(work / "in.txt");
    const std::string golden_before = snapshot(work / "golden.txt");
    const std::string out_before = snapshot(work / "out.txt");

    const Outcome run = run_program(work, launch);

    const std::string name = "case " + GetParam() + ": ";
    ASSERT_FALSE(run.timed_out) << name << "the program did not end";
    ASSERT_TRUE(run.exited) << name << "the program was killed by a signal";
    EXPECT_EQ(run.status, 0) << name << "exit status";
    EXPECT_TRUE(same(as_written(expected(dir, "expect-stdout")), run.out)) << name << "standard output";
    EXPECT_TRUE(same(as_written(expected(dir, "expect-stderr")), run.err)) << name << "standard error";
    if (fs::exists(dir / "expect-out.txt")) {
        ASSERT_TRUE(fs::is_regular_file(work / "out.txt")) << name << "out.txt was not written";
        EXPECT_TRUE(same(as_written(read_file(dir / "expect-out.txt")), read_file(work / "out.txt")))
            << name << "out.txt";
    } else {
        EXPECT_EQ(snapshot(work / "out.txt"), out_before) << name << "out.txt must be left as it was";
    }
    EXPECT_EQ(snapshot(work / "in.txt"), in_before) << name << "in.txt was changed";
    EXPECT_EQ(snapshot(work / "golden.txt"), golden_before) << name << "golden.txt was changed";
}

std::string test_name(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; },
        '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Folder, Case, testing::ValuesIn(case_names()), test_name);
}  // namespace
