// One runner for every folder under cases/. A case folder holds the starting
// files of the working folder (in.txt, golden.txt, any other file the setup
// uses, and old-out.txt for an out.txt left by an earlier run), an optional
// setup file, and what the run must give: expect-stdout, expect-stderr (absent:
// empty), expect-out.txt (absent: out.txt must be left exactly as the setup
// made it, or not created at all) and expect-writes (the writes to out.txt, one
// per line, as strace quotes them). Every run must end by itself, not by a
// signal, exit with status 0, leave in.txt and golden.txt as they were, and
// create (or remove) no name in the working folder but out.txt.
//
// Where the Windows build gives another system error text, expect-stderr-windows
// holds what it says there.
// A console too large to keep is given as expect-stdout-fingerprint instead:
// one line, "(SIZE bytes, hash H)", H the FNV-1a hash of fingerprint_of.
//
// setup lines, run in the working folder before the program starts:
//   mkdir NAME | fifo NAME | symlink NAME TARGET | hardlink NAME TARGET
//   chmod OCTAL-MODE NAME (NAME . is the working folder)
//   extend NAME BYTES: NAME grows by BYTES zero bytes, as a sparse file
//   stdin NAME: standard input from the file NAME instead of /dev/null
//   stdout KIND | stderr KIND, KIND one of: closed, broken-pipe (its reader is
//     gone), full (/dev/full), append NAME (as the shell's >> NAME)
//   file-size-limit BYTES | address-space-limit KIB (skipped in the sanitizer
//     build, which cannot start under such a limit)
//   arguments WORD...: the program's arguments
//   when-held ACTION WORD...: the program is held in its first console write
//     (the note), after it opened and checked its files, and the action (see
//     Launch::when_held: symlink, hardlink, rename, copy, fifo) is done there;
//     several lines are done in order; skipped under an emulator, which the
//     kernel shows instead. in.txt and golden.txt are checked where the
//     actions moved them, and the names they add are expected.
//   fail-read NAME N: the program runs under strace, and its N-th read of NAME
//     fails with EIO; skipped as trace-writes is
//   trace-writes: the program runs under strace, and expect-writes lists its
//     writes to out.txt; skipped, saying why, where strace is missing and in
//     the sanitizer build
//   unsearchable-parent: the folder above the working folder is made
//     unsearchable once the program is in it; implies unprivileged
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
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "program.h"

namespace fs = std::filesystem;

namespace {
const char CASES[] = CASES_DIR;
constexpr mode_t FIFO_MODE = 0644;
constexpr int OCTAL = 8;
// Files larger than this are compared by size and a hash, not held in memory.
constexpr std::uintmax_t SNAPSHOT_WHOLE = 1 << 24;
constexpr std::size_t HASH_CHUNK = 1 << 16;
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ULL;
constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;
#ifdef APSP_SANITIZED
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

// FNV-1a over eight bytes a step (a gigabyte must not take seconds), the last
// word padded with zero bytes.
std::uint64_t hash_more(std::uint64_t hash, const char* bytes, std::size_t size)
{
    for (std::size_t at = 0; at < size; at += sizeof hash) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, std::min(sizeof word, size - at));
        hash = (hash ^ word) * FNV_PRIME;
    }
    return hash;
}

std::string fingerprint_text(std::uintmax_t size, std::uint64_t hash)
{
    return "(" + std::to_string(size) + " bytes, hash " + std::to_string(hash) + ")";
}

std::string fingerprint(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> chunk(HASH_CHUNK);
    std::uint64_t hash = FNV_OFFSET;
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
        hash = hash_more(hash, chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    return fingerprint_text(fs::file_size(path), hash);
}

std::string fingerprint_of(const std::string& bytes)
{
    return fingerprint_text(bytes.size(), hash_more(FNV_OFFSET, bytes.data(), bytes.size()));
}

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
        return fs::file_size(path) > SNAPSHOT_WHOLE ? fingerprint(path) : read_file(path);
    default:
        return "(special file)";
    }
}

struct CaseSetup {
    Launch launch;
    bool unprivileged = false;
    std::string posix_only;  // why the case cannot hold on Windows, "" when it can
    std::string skip;        // why the case cannot run in this build, "" when it can
};

bool console_kind(const std::string& word, Console& kind)
{
    const std::pair<const char*, Console> kinds[] = {{"closed", Console::closed},
                                                     {"broken-pipe", Console::broken_pipe},
                                                     {"full", Console::full},
                                                     {"append", Console::append}};
    for (const auto& [name, value] : kinds) {
        if (word == name) {
            kind = value;
            return true;
        }
    }
    return false;
}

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
        if (verb.empty() || verb[0] == '#') {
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
        } else if (verb == "unsearchable-parent") {
            setup.unprivileged = true;
            setup.posix_only = "POSIX file permissions";
            launch.unsearchable_parent = true;
        } else if (verb == "posix-only") {
            setup.posix_only = line.size() > verb.size() ? line.substr(verb.size() + 1) : verb;
        } else if (verb == "extend") {
            fs::resize_file(work / name, fs::file_size(work / name) + std::stoull(target), ec);
        } else if (verb == "arguments") {
            std::istringstream rest(line.substr(verb.size()));
            launch.arguments.assign(std::istream_iterator<std::string>(rest), {});
        } else if (verb == "when-held") {
            std::istringstream rest(line.substr(verb.size()));
            launch.when_held.emplace_back(std::istream_iterator<std::string>(rest),
                                          std::istream_iterator<std::string>());
            setup.posix_only = "the kernel's view of a blocked write (/proc/PID/syscall)";
            if (emulated()) {
                setup.skip = "under an emulator the kernel shows the emulator's writes";
            }
        } else if (verb == "stdin") {
            launch.stdin_file = name;
        } else if (verb == "stdout" || verb == "stderr") {
            const bool out = verb == "stdout";
            if (!console_kind(name, out ? launch.stdout_kind : launch.stderr_kind)) {
                return "unknown console kind: " + line;
            }
            (out ? launch.stdout_file : launch.stderr_file) = target;
        } else if (verb == "file-size-limit") {
            launch.file_size_limit = std::stol(name);
        } else if (verb == "address-space-limit") {
            launch.address_space_limit = std::stol(name);
            if (SANITIZED) {
                setup.skip = "the sanitizer runtime cannot start under an address-space limit";
            }
        } else if (verb == "fail-read") {
            launch.fail_read_name = name;
            launch.fail_read_at = std::stoi(target);
            setup.posix_only = "strace";
            if (!strace_available()) {
                setup.skip = "strace is not installed";
            } else if (SANITIZED) {
                setup.skip = "LeakSanitizer cannot run under strace";
            }
        } else if (verb == "trace-writes") {
            launch.trace_writes = true;
            setup.posix_only = "strace";
            if (!strace_available()) {
                setup.skip = "strace is not installed";
            } else if (SANITIZED) {
                setup.skip = "LeakSanitizer cannot run under strace";
            }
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

// The string of each write to out.txt in an strace record, one per line, quoted as strace quotes it.
std::string writes_to_out(const std::string& trace)
{
    const std::string target = "/out.txt>, \"";
    std::istringstream lines(trace);
    std::string line;
    std::string writes;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find(target);
        const std::size_t end = line.rfind("\", ");
        if (at != std::string::npos && end != std::string::npos && end > at) {
            const std::size_t start = at + target.size() - 1;
            writes += line.substr(start, end - start + 1) + "\n";
        }
    }
    return writes;
}

bool starting_file(const std::string& name)
{
    return name != "setup" && name != "old-out.txt" && name.rfind("expect-", 0) != 0;
}

// The names in the working folder, but out.txt, which the program may create.
std::vector<std::string> names_beside_out(const fs::path& work)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
        if (entry.path().filename() != "out.txt") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Where the file first named name is once the held actions are done, "" when
// an action put another file in its place.
std::string moved_name(const Launch& launch, std::string name)
{
    for (const std::vector<std::string>& words : launch.when_held) {
        if (words.size() < 2) {
            continue;
        }
        const std::string& verb = words[0];
        const std::string& first = words[1];
        const std::string second = words.size() > 2 ? words[2] : "";
        if (verb == "rename" && name == first) {
            name = second;
        } else if (verb == "fifo" && name == first) {
            name = first + ".moved";
        } else if ((verb == "symlink" || verb == "hardlink") && name == first) {
            name = "";
        } else if (verb == "copy" && name == second) {
            name = "";
        }
    }
    return name;
}

// The names the held actions leave in the working folder, from those before.
std::vector<std::string> names_after_actions(std::vector<std::string> names, const Launch& launch)
{
    for (const std::vector<std::string>& words : launch.when_held) {
        const std::string& verb = words.at(0);
        const std::string& first = words.at(1);
        const std::string second = words.size() > 2 ? words[2] : "";
        if (verb == "rename") {
            names.erase(std::remove(names.begin(), names.end(), first), names.end());
        }
        const std::string added = verb == "fifo"                       ? first + ".moved"
                                  : verb == "rename" || verb == "copy" ? second
                                                                       : first;
        if (added != "out.txt" && std::find(names.begin(), names.end(), added) == names.end()) {
            names.push_back(added);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// APSP_UPDATE=1 rewrites each case's expect files from its run, for when a
// message changes on purpose; the diff then shows the change. Never under CI,
// where it could make any check pass.
bool update_mode()
{
    const char* const update = std::getenv("APSP_UPDATE");
    return update != nullptr && std::string(update) == "1";
}

std::string update_expected(const fs::path& dir, const fs::path& work, const Outcome& run)
{
    if (std::getenv("CI") != nullptr) {
        return "APSP_UPDATE is refused under CI: it would make every check pass";
    }
    if (windows_program()) {
        return "APSP_UPDATE runs with the native program only";
    }
    if (!fs::exists(dir / "expect-stdout-fingerprint") &&
        (!run.out.empty() || fs::exists(dir / "expect-stdout"))) {
        write_file(dir / "expect-stdout", run.out);
    }
    if (run.err.empty()) {
        fs::remove(dir / "expect-stderr");
    } else {
        write_file(dir / "expect-stderr", run.err);
    }
    if (fs::exists(dir / "expect-out.txt")) {
        write_file(dir / "expect-out.txt", read_file(work / "out.txt"));
    }
    return "";
}

class Case : public testing::TestWithParam<std::string> {};

TEST_P(Case, Runs)
{
    const fs::path dir = fs::path(CASES) / GetParam();
    // A folder one below the temporary one, so that the folder above it is the test's own.
    TempDir temp;
    const fs::path work = temp.path / "work";
    fs::create_directory(work);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (starting_file(entry.path().filename().string())) {
            fs::copy_file(entry.path(), work / entry.path().filename());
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
    if (!setup.skip.empty()) {
        GTEST_SKIP() << "case " << GetParam() << " cannot run here: " << setup.skip;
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
    const std::vector<std::string> names_before = names_beside_out(work);

    const Outcome run = run_program(work, launch);

    const std::string name = "case " + GetParam() + ": ";
    ASSERT_FALSE(run.timed_out) << name << "the program did not end";
    ASSERT_TRUE(run.exited) << name << "the program was killed by signal " << run.signal;
    EXPECT_EQ(run.status, 0) << name << "exit status";
    if (update_mode()) {
        ASSERT_EQ(update_expected(dir, work, run), "") << name;
    }
    if (fs::exists(dir / "expect-stdout-fingerprint")) {
        // A console too large to keep in the case: its size and hash, in a line.
        std::istringstream lines(read_file(dir / "expect-stdout-fingerprint"));
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(fingerprint_of(run.out), line) << name << "standard output";
    } else {
        EXPECT_TRUE(same(as_written(expected(dir, "expect-stdout")), run.out)) << name << "standard output";
    }
    // The system's error texts are the platform's: Windows may say other words.
    const char* const stderr_file = windows_program() && fs::exists(dir / "expect-stderr-windows")
                                        ? "expect-stderr-windows"
                                        : "expect-stderr";
    EXPECT_TRUE(same(as_written(expected(dir, stderr_file)), run.err)) << name << "standard error";
    if (fs::exists(dir / "expect-out.txt")) {
        ASSERT_TRUE(fs::is_regular_file(work / "out.txt")) << name << "out.txt was not written";
        EXPECT_TRUE(same(as_written(read_file(dir / "expect-out.txt")), read_file(work / "out.txt")))
            << name << "out.txt";
    } else {
        EXPECT_EQ(snapshot(work / "out.txt"), out_before) << name << "out.txt must be left as it was";
    }
    if (setup.launch.trace_writes) {
        EXPECT_TRUE(same(expected(dir, "expect-writes"), writes_to_out(run.trace)))
            << name << "writes to out.txt";
    }
    for (const auto& [file, before] :
         {std::pair{"in.txt", in_before}, std::pair{"golden.txt", golden_before}}) {
        const std::string now = moved_name(launch, file);
        if (!now.empty()) {
            EXPECT_EQ(snapshot(work / now), before) << name << file << " was changed";
        }
    }
    EXPECT_EQ(names_beside_out(work), names_after_actions(names_before, launch))
        << name << "a file other than out.txt was created or removed";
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
