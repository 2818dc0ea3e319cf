// One runner for every folder under cases/: what a case folder holds, what
// every run must do, and what each setup verb takes and does are in the
// "Case folders" section of docs/development.md, with one table of the verbs.
// The runner fails a case with a file it does not know, a setup line it does
// not understand or whose arguments are wrong, or expect-writes without
// trace-writes. APSP_UPDATE=1 rewrites the expect files from the runs (never
// under CI).
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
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
#include "shortest_routes.h"
#include "texts.h"

namespace fs = std::filesystem;

namespace {
const char CASES[] = CASES_DIR;
constexpr mode_t FIFO_MODE = 0644;
constexpr int OCTAL = 8;
constexpr int DECIMAL = 10;
constexpr long long MOST_STATUS = 255;  // an exit status is a byte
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
    std::string posix_only;          // why the case cannot hold on Windows, "" when it can
    std::string skip;                // why the case cannot run in this build, "" when it can
    std::vector<std::string> files;  // the case's own files that the setup names (stdin, copy)
    bool oracle_report = false;      // out.txt must be the oracle's report of in.txt
    bool second_run = false;         // an action runs the program again: expect-second-* apply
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

// A number made of digits only, in the given base; false for anything else.
bool number_of(const std::string& word, int base, long long& value)
{
    if (word.empty() || word.size() > 18) {
        return false;
    }
    std::size_t used = 0;
    try {
        value = std::stoll(word, &used, base);
    } catch (const std::exception&) {
        return false;
    }
    return used == word.size() && std::isdigit(static_cast<unsigned char>(word[0])) != 0;
}

// A setup line's verb and its arguments (after the verb), with the rest of
// the line as written (for a verb that takes a sentence).
struct Line {
    std::vector<std::string> words;  // the arguments
    std::string rest;
};

// The case language: each verb with the fewest and most arguments it takes,
// its usage, and what it does to the working folder and the setup; a handler
// returns "" or what is wrong. docs/development.md lists exactly these verbs
// (CaseLanguage.DocsListTheVerbs checks it).
struct Verb {
    const char* name;
    std::size_t fewest;
    std::size_t most;
    const char* usage;
    std::string (*apply)(const Line& line, const fs::path& work, CaseSetup& setup);
};

std::string done(const std::error_code& ec) { return ec ? "failed: " + ec.message() : ""; }

std::string make_directory(const Line& line, const fs::path& work, CaseSetup& /*setup*/)
{
    std::error_code ec;
    fs::create_directory(work / line.words[0], ec);
    return done(ec);
}

std::string make_fifo(const Line& line, const fs::path& work, CaseSetup& /*setup*/)
{
    return mkfifo((work / line.words[0]).c_str(), FIFO_MODE) == 0 ? "" : "mkfifo failed";
}

// A UNIX socket bound to the name, which stays a socket in the folder once closed.
std::string make_socket(const Line& line, const fs::path& work, CaseSetup& setup)
{
    const std::string path = (work / line.words[0]).string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return "the socket's path is too long";
    }
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        close(fd);
    }
    setup.posix_only = "a socket in a folder";
    return bound ? "" : "bind failed";
}

// A link's target may be a file of the case folder: the setup names it.
std::string make_symlink(const Line& line, const fs::path& work, CaseSetup& setup)
{
    setup.files.push_back(line.words[1]);
    std::error_code ec;
    fs::create_symlink(line.words[1], work / line.words[0], ec);
    return done(ec);
}

// The case's file FILE copied to NAME in the working folder, as into a subfolder made with mkdir.
std::string place(const Line& line, const fs::path& work, CaseSetup& setup)
{
    setup.files.push_back(line.words[0]);
    std::error_code ec;
    fs::copy_file(work / line.words[0], work / line.words[1], ec);
    return done(ec);
}

std::string make_hardlink(const Line& line, const fs::path& work, CaseSetup& setup)
{
    setup.files.push_back(line.words[1]);
    std::error_code ec;
    fs::create_hard_link(work / line.words[1], work / line.words[0], ec);
    return done(ec);
}

std::string change_mode(const Line& line, const fs::path& work, CaseSetup& /*setup*/)
{
    long long mode = 0;
    if (!number_of(line.words[0], OCTAL, mode)) {
        return "chmod takes an octal mode and a name";
    }
    std::error_code ec;
    fs::permissions(work / line.words[1], static_cast<fs::perms>(mode), ec);
    return done(ec);
}

std::string run_unprivileged(const Line& /*line*/, const fs::path& /*work*/, CaseSetup& setup)
{
    setup.unprivileged = true;
    setup.posix_only = "POSIX file permissions";
    return "";
}

std::string unsearchable_parent(const Line& line, const fs::path& work, CaseSetup& setup)
{
    setup.launch.unsearchable_parent = true;
    return run_unprivileged(line, work, setup);
}

std::string posix_only(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    setup.posix_only = line.rest;
    return "";
}

std::string extend(const Line& line, const fs::path& work, CaseSetup& /*setup*/)
{
    long long bytes = 0;
    if (!number_of(line.words[1], DECIMAL, bytes)) {
        return "extend takes a name and a number of bytes";
    }
    std::error_code ec;
    const fs::path file = work / line.words[0];
    fs::resize_file(file, fs::file_size(file, ec) + static_cast<std::uintmax_t>(bytes), ec);
    return done(ec);
}

std::string arguments(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    setup.launch.arguments = line.words;
    return "";
}

// An action done while the program is held: "" or what is wrong with it.
std::string action_of(const std::vector<std::string>& words, CaseSetup& setup)
{
    const std::string& action = words.empty() ? "" : words[0];
    const bool two = action == "symlink" || action == "hardlink" || action == "rename" || action == "copy" ||
                     action == "overwrite";
    const bool fits = two                ? words.size() == 3
                      : action == "fifo" ? words.size() == 2
                                         : action == "run" && words.size() == 1;
    if (!fits) {
        return "an action is symlink|hardlink|rename|copy|overwrite NAME OTHER, fifo NAME, or run";
    }
    // A file of the case's own that the action takes.
    if (action == "copy" || action == "overwrite" || action == "rename") {
        setup.files.push_back(words[action == "overwrite" ? 2 : 1]);
    }
    setup.second_run = setup.second_run || action == "run";
    return "";
}

std::string when_held(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    std::string problem = action_of(line.words, setup);
    if (!problem.empty()) {
        return problem;
    }
    setup.launch.when_held.push_back(line.words);
    setup.posix_only = "the kernel's view of a blocked write (/proc/PID/syscall)";
    if (emulated()) {
        setup.skip = "under an emulator the kernel shows the emulator's writes";
    }
    return "";
}

std::string hold_on(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    if (line.words[0] != "stdout" && line.words[0] != "stderr") {
        return "hold takes stdout or stderr";
    }
    setup.launch.hold_fd = line.words[0] == "stderr" ? 2 : 1;
    return "";
}

void strace_needed(CaseSetup& setup);

// when-opened and when-rewound: the program held in its at-th call of that kind on a file.
std::string when_called(const Line& line, CaseSetup& setup, const char* call)
{
    long long at = 0;
    if (!number_of(line.words[1], DECIMAL, at) || at < 1) {
        return "takes a name, a call number from 1 and an action";
    }
    const std::vector<std::string> action(line.words.begin() + 2, line.words.end());
    std::string problem = action_of(action, setup);
    if (!problem.empty()) {
        return problem;
    }
    setup.launch.opened_call = call;
    setup.launch.opened_name = line.words[0];
    setup.launch.opened_at = static_cast<int>(at);
    setup.launch.when_opened.push_back(action);
    strace_needed(setup);
    if (emulated()) {
        setup.skip = "under an emulator the kernel shows the emulator's calls";
    }
    return "";
}

std::string when_opened(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    return when_called(line, setup, "openat");
}

std::string when_rewound(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    return when_called(line, setup, "lseek");
}

std::string locked(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    setup.launch.locked_file = line.words[0];
    return "";
}

std::string fail_truncate(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    setup.launch.failing_call = "ftruncate";
    setup.launch.failing_error = line.words[0];
    strace_needed(setup);
    return "";
}

std::string fail_lock(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    setup.launch.failing_call = "flock";
    setup.launch.failing_error = line.words[0];
    strace_needed(setup);
    return "";
}

std::string file_mode_mask(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    long long mask = 0;
    constexpr long long ALL_PERMISSIONS = 0777;
    if (!number_of(line.words[0], OCTAL, mask) || mask > ALL_PERMISSIONS) {
        return "takes one octal mask";
    }
    setup.launch.umask = static_cast<int>(mask);
    setup.posix_only = "a umask";
    return "";
}

std::string open_files_limit(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    long long files = 0;
    if (!number_of(line.words[0], DECIMAL, files)) {
        return "takes one number";
    }
    setup.launch.open_files_limit = static_cast<long>(files);
    setup.posix_only = "a limit on open descriptors";
    if (SANITIZED) {
        setup.skip = "the sanitizer runtime needs descriptors of its own";
    } else if (emulated()) {
        setup.skip = "an emulator needs descriptors of its own";
    }
    return "";
}

std::string standard_input(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    if (line.words[0] == "closed") {
        setup.launch.stdin_closed = true;
        setup.posix_only = "a closed standard handle";
        return "";
    }
    setup.launch.stdin_file = line.words[0];
    setup.files.push_back(line.words[0]);
    return "";
}

std::string console_of(const Line& line, CaseSetup& setup, bool output)
{
    Console& kind = output ? setup.launch.stdout_kind : setup.launch.stderr_kind;
    if (!console_kind(line.words[0], kind) || (kind == Console::append) != (line.words.size() == 2)) {
        return "takes closed, broken-pipe, full, or append NAME";
    }
    (output ? setup.launch.stdout_file : setup.launch.stderr_file) =
        line.words.size() == 2 ? line.words[1] : "";
    if (line.words.size() == 2) {
        setup.files.push_back(line.words[1]);
    }
    return "";
}

std::string standard_output(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    return console_of(line, setup, true);
}

std::string standard_error(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    return console_of(line, setup, false);
}

std::string file_size_limit(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    long long bytes = 0;
    if (!number_of(line.words[0], DECIMAL, bytes)) {
        return "takes one number";
    }
    setup.launch.file_size_limit = static_cast<long>(bytes);
    return "";
}

std::string address_space_limit(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    long long kib = 0;
    if (!number_of(line.words[0], DECIMAL, kib)) {
        return "takes one number";
    }
    setup.launch.address_space_limit = static_cast<long>(kib);
    if (SANITIZED) {
        setup.skip = "the sanitizer runtime cannot start under an address-space limit";
    } else if (emulated()) {
        setup.skip = "an emulator's own memory counts against an address-space limit";
    }
    return "";
}

void strace_needed(CaseSetup& setup)
{
    setup.posix_only = "strace";
    if (!strace_available()) {
        setup.skip = "strace is not installed";
    } else if (SANITIZED) {
        setup.skip = "LeakSanitizer cannot run under strace";
    }
}

// fail-read and fail-read-at: the at-th read of that kind of a file fails with EIO.
std::string failing_read(const Line& line, CaseSetup& setup, const char* call)
{
    long long at = 0;
    if (!number_of(line.words[1], DECIMAL, at) || at < 1) {
        return "takes a name and a read number from 1";
    }
    setup.launch.fail_read_call = call;
    setup.launch.fail_read_name = line.words[0];
    setup.launch.fail_read_at = static_cast<int>(at);
    strace_needed(setup);
    return "";
}

std::string fail_read(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    return failing_read(line, setup, "read");
}

std::string fail_read_at(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    return failing_read(line, setup, "pread64");
}

std::string trace_writes(const Line& /*line*/, const fs::path& /*work*/, CaseSetup& setup)
{
    setup.launch.trace_writes = true;
    strace_needed(setup);
    return "";
}

std::string fail_write(const Line& line, const fs::path& /*work*/, CaseSetup& setup)
{
    long long at = 0;
    if (!number_of(line.words[0], DECIMAL, at) || at < 1) {
        return "fail-write takes a write number from 1";
    }
    setup.launch.fail_write_at = static_cast<int>(at);
    setup.launch.trace_writes = true;
    strace_needed(setup);
    return "";
}

std::string oracle_report(const Line& /*line*/, const fs::path& /*work*/, CaseSetup& setup)
{
    setup.oracle_report = true;
    return "";
}

constexpr std::size_t ANY = 1000;

const Verb VERBS[] = {
    {"mkdir", 1, 1, "mkdir NAME", make_directory},
    {"fifo", 1, 1, "fifo NAME", make_fifo},
    {"socket", 1, 1, "socket NAME", make_socket},
    {"symlink", 2, 2, "symlink NAME TARGET", make_symlink},
    {"hardlink", 2, 2, "hardlink NAME TARGET", make_hardlink},
    {"place", 2, 2, "place FILE NAME", place},
    {"chmod", 2, 2, "chmod OCTAL-MODE NAME", change_mode},
    {"extend", 2, 2, "extend NAME BYTES", extend},
    {"stdin", 1, 1, "stdin NAME|closed", standard_input},
    {"stdout", 1, 2, "stdout closed|broken-pipe|full|append NAME", standard_output},
    {"stderr", 1, 2, "stderr closed|broken-pipe|full|append NAME", standard_error},
    {"file-size-limit", 1, 1, "file-size-limit BYTES", file_size_limit},
    {"address-space-limit", 1, 1, "address-space-limit KIB", address_space_limit},
    {"arguments", 0, ANY, "arguments WORD...", arguments},
    {"when-held", 1, 3, "when-held ACTION [NAME [OTHER]]", when_held},
    {"hold", 1, 1, "hold stdout|stderr", hold_on},
    {"when-opened", 3, 5, "when-opened NAME N ACTION [NAME [OTHER]]", when_opened},
    {"when-rewound", 3, 5, "when-rewound NAME N ACTION [NAME [OTHER]]", when_rewound},
    {"locked", 1, 1, "locked NAME", locked},
    {"fail-lock", 1, 1, "fail-lock ERRNO-NAME", fail_lock},
    {"fail-truncate", 1, 1, "fail-truncate ERRNO-NAME", fail_truncate},
    {"open-files-limit", 1, 1, "open-files-limit N", open_files_limit},
    {"umask", 1, 1, "umask OCTAL-MASK", file_mode_mask},
    {"fail-read", 2, 2, "fail-read NAME N", fail_read},
    {"fail-read-at", 2, 2, "fail-read-at NAME N", fail_read_at},
    {"trace-writes", 0, 0, "trace-writes", trace_writes},
    {"fail-write", 1, 1, "fail-write N", fail_write},
    {"oracle-report", 0, 0, "oracle-report", oracle_report},
    {"unprivileged", 0, 0, "unprivileged", run_unprivileged},
    {"unsearchable-parent", 0, 0, "unsearchable-parent", unsearchable_parent},
    {"posix-only", 1, ANY, "posix-only REASON", posix_only},
};

// One setup line; returns "" or what is wrong with it.
std::string apply_line(const std::vector<std::string>& words, const std::string& rest, const fs::path& work,
                       CaseSetup& setup)
{
    for (const Verb& verb : VERBS) {
        if (words[0] != verb.name) {
            continue;
        }
        const Line line{std::vector<std::string>(words.begin() + 1, words.end()), rest};
        if (line.words.size() < verb.fewest || line.words.size() > verb.most) {
            return std::string("wrong arguments: ") + verb.usage;
        }
        return verb.apply(line, work, setup);
    }
    return "unknown verb";
}

// Applies the setup file; returns "" or what was wrong with it. A line that
// starts with # says why the case exists; the first line of every setup must.
std::string apply_setup(const fs::path& file, const fs::path& work, CaseSetup& setup)
{
    std::ifstream lines(file);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        if (first && line.rfind("# ", 0) != 0) {
            return "the setup's first line must be a # line that says why the case exists";
        }
        first = false;
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        std::istringstream split(line);
        const std::vector<std::string> words{std::istream_iterator<std::string>(split), {}};
        const std::string rest = line.size() > words[0].size() ? line.substr(words[0].size() + 1) : "";
        const std::string problem = apply_line(words, rest, work, setup);
        if (!problem.empty()) {
            std::string message = "setup line \"";
            message += line;
            message += "\": ";
            message += problem;
            return message;
        }
    }
    return first ? "an empty setup file" : "";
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

// The files a case folder may hold beside those its setup names.
const char* const CASE_FILES[] = {"in.txt",
                                  "golden.txt",
                                  "setup",
                                  "old-out.txt",
                                  "expect-stdout",
                                  "expect-stdout-fingerprint",
                                  "expect-stdout-fingerprint-windows",
                                  "expect-stderr",
                                  "expect-stderr-windows",
                                  "expect-out.txt",
                                  "expect-writes",
                                  "expect-second-stdout",
                                  "expect-second-stderr",
                                  "expect-status"};

bool starting_file(const std::string& name)
{
    return name != "setup" && name != "old-out.txt" && name.rfind("expect-", 0) != 0;
}

// "" when every file of the case folder is one the runner knows, or one its setup names.
std::string unknown_files(const fs::path& dir, const CaseSetup& setup)
{
    std::string unknown;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool known =
            std::find(std::begin(CASE_FILES), std::end(CASE_FILES), name) != std::end(CASE_FILES) ||
            std::find(setup.files.begin(), setup.files.end(), name) != setup.files.end();
        if (!known || !entry.is_regular_file()) {
            unknown += " " + name;
        }
    }
    return unknown.empty() ? "" : "files the runner does not know:" + unknown;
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

// Every action a case does while the program is held, in order.
std::vector<std::vector<std::string>> actions_of(const Launch& launch)
{
    std::vector<std::vector<std::string>> actions = launch.when_opened;
    actions.insert(actions.end(), launch.when_held.begin(), launch.when_held.end());
    return actions;
}

// Where the file first named name is once the held actions are done, "" when
// an action put another file in its place.
std::string moved_name(const Launch& launch, std::string name)
{
    for (const std::vector<std::string>& words : actions_of(launch)) {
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
        } else if (((verb == "symlink" || verb == "hardlink" || verb == "overwrite") && name == first) ||
                   ((verb == "copy" || verb == "rename") && name == second)) {
            name = "";
        }
    }
    return name;
}

// The names the held actions leave in the working folder, from those before.
std::vector<std::string> names_after_actions(std::vector<std::string> names, const Launch& launch)
{
    for (const std::vector<std::string>& words : actions_of(launch)) {
        if (words.size() < 2) {
            continue;
        }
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

std::string update_expected(const fs::path& dir, const Outcome& run)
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
    if (run.second_ran) {
        for (const auto& [file, text] :
             {std::pair<const char*, const std::string&>{"expect-second-stdout", run.second_out},
              std::pair<const char*, const std::string&>{"expect-second-stderr", run.second_err}}) {
            if (text.empty()) {
                fs::remove(dir / file);
            } else {
                write_file(dir / file, text);
            }
        }
    }
    // out.txt is worked out by hand (or by the oracle): never taken from the program.
    return "";
}

// The exit status a case's run must end with: expect-status's number, 0 without one.
int expected_status(const fs::path& dir)
{
    if (!fs::exists(dir / "expect-status")) {
        return 0;
    }
    long long status = -1;
    std::string text = read_file(dir / "expect-status");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (!number_of(text, DECIMAL, status) || status < 0 || status > MOST_STATUS) {
        ADD_FAILURE() << dir.filename().string() << ": expect-status holds no exit status: " << text;
    }
    return static_cast<int>(status);
}

const char MATCH_CONSOLE[] =
    "\n  Note: cout and printf are redirected to the file: out.txt\n\n"
    "\n  ^__^ Output file out.txt matches the goden file golden.txt.\n\n";

// With oracle-report: out.txt must be the oracle's report of in.txt, and a run
// whose golden.txt is that report must match it and explain nothing.
void check_oracle_report(const fs::path& dir, const fs::path& work, const std::string& name)
{
    bool show = false;
    bool whole = false;
    const oracle::Weights weight = weights_of(read_file(dir / "in.txt"), show, whole);
    ASSERT_TRUE(whole) << name << "oracle-report needs an in.txt that reads whole";
    const std::string report = oracle::report(weight, show).report;
    EXPECT_TRUE(same(as_written(report), read_file(work / "out.txt")))
        << name << "out.txt, against the oracle";
    TempDir again;
    write_file(again.path / "in.txt", read_file(dir / "in.txt"));
    write_file(again.path / "golden.txt", report);
    const Outcome run = run_program(again.path);
    EXPECT_TRUE(same(as_written(MATCH_CONSOLE), run.out)) << name << "the oracle's report as golden.txt";
    EXPECT_EQ(lines_where(run.err, explanation_line), "") << name << "an explanation after a match";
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
    ASSERT_TRUE(fs::exists(dir / "setup")) << "case " << GetParam() << ": no setup file to say why it exists";
    ASSERT_EQ(apply_setup(dir / "setup", work, setup), "") << "case " << GetParam();
    ASSERT_EQ(unknown_files(dir, setup), "") << "case " << GetParam();
    ASSERT_TRUE(setup.launch.trace_writes || !fs::exists(dir / "expect-writes"))
        << "case " << GetParam() << ": expect-writes needs trace-writes or fail-write in the setup";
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
    // Every file the case starts with but out.txt must keep its bytes: in.txt,
    // golden.txt, and any other, such as a file behind standard input.
    std::vector<std::pair<std::string, std::string>> before;
    for (const std::string& file : names_beside_out(work)) {
        before.emplace_back(file, snapshot(work / file));
    }
    const std::string out_before = snapshot(work / "out.txt");
    const std::vector<std::string> names_before = names_beside_out(work);

    const Outcome run = run_program(work, launch);

    const std::string name = "case " + GetParam() + ": ";
    ASSERT_FALSE(run.timed_out) << name << "the program did not end";
    ASSERT_TRUE(run.exited) << name << "the program was killed by signal " << run.signal;
    EXPECT_EQ(run.status, expected_status(dir)) << name << "exit status";
    if (update_mode()) {
        ASSERT_EQ(update_expected(dir, run), "") << name;
    }
    // The system's error texts are the platform's: Windows may say other words,
    // and its console turns each line feed of a large output into CR LF.
    const char* const fingerprint_file =
        windows_program() && fs::exists(dir / "expect-stdout-fingerprint-windows")
            ? "expect-stdout-fingerprint-windows"
            : "expect-stdout-fingerprint";
    if (fs::exists(dir / fingerprint_file)) {
        // A console too large to keep in the case: its size and hash, in a line.
        std::istringstream lines(read_file(dir / fingerprint_file));
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(fingerprint_of(run.out), line) << name << "standard output";
    } else {
        EXPECT_TRUE(same(as_written(expected(dir, "expect-stdout")), run.out)) << name << "standard output";
    }
    const char* const stderr_file = windows_program() && fs::exists(dir / "expect-stderr-windows")
                                        ? "expect-stderr-windows"
                                        : "expect-stderr";
    EXPECT_TRUE(same(as_written(expected(dir, stderr_file)), run.err)) << name << "standard error";
    if (fs::exists(dir / "expect-out.txt")) {
        ASSERT_TRUE(fs::is_regular_file(work / "out.txt")) << name << "out.txt was not written";
        EXPECT_TRUE(same(as_written(read_file(dir / "expect-out.txt")), read_file(work / "out.txt")))
            << name << "out.txt";
    } else if (!setup.oracle_report) {
        EXPECT_EQ(snapshot(work / "out.txt"), out_before) << name << "out.txt must be left as it was";
    }
    if (setup.oracle_report) {
        check_oracle_report(dir, work, name);
    }
    if (setup.second_run) {
        ASSERT_TRUE(run.second_ran) << name << "the second run did not run";
        EXPECT_TRUE(same(as_written(expected(dir, "expect-second-stdout")), run.second_out))
            << name << "the second run's standard output";
        EXPECT_TRUE(same(as_written(expected(dir, "expect-second-stderr")), run.second_err))
            << name << "the second run's standard error";
        EXPECT_EQ(run.second_status, 0) << name << "the second run's exit status";
    }
    if (setup.launch.trace_writes) {
        EXPECT_TRUE(same(expected(dir, "expect-writes"), writes_to_out(run.trace)))
            << name << "writes to out.txt";
    }
    for (const auto& [file, bytes] : before) {
        const std::string now = moved_name(launch, file);
        if (!now.empty()) {
            EXPECT_EQ(snapshot(work / now), bytes) << name << file << " was changed";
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

// golden-crlf-matches loses its point if a checkout turns its line ends into
// LF: then it would pass without showing anything.
TEST(CaseLanguage, GoldenCrlfHoldsCrLf)
{
    const std::string golden = read_file(fs::path(CASES) / "golden-crlf-matches" / "golden.txt");
    const auto feeds = std::count(golden.begin(), golden.end(), '\n');
    std::size_t crlf = 0;
    for (std::size_t at = golden.find("\r\n"); at != std::string::npos; at = golden.find("\r\n", at + 1)) {
        ++crlf;
    }
    EXPECT_GT(feeds, 0);
    EXPECT_EQ(static_cast<std::size_t>(feeds), crlf) << "every line of golden-crlf-matches must end in CR LF";
}

// docs/development.md's table of setup lines names exactly the runner's verbs:
// the first word of each `...` in the first column of its rows.
TEST(CaseLanguage, DocsListTheVerbs)
{
    std::istringstream docs(read_file(fs::path(DOCS_DIR) / "development.md"));
    std::vector<std::string> documented;
    std::string line;
    bool in_table = false;
    while (std::getline(docs, line)) {
        in_table = in_table || line.rfind("| setup line |", 0) == 0;
        if (!in_table || line.rfind("| `", 0) != 0) {
            continue;
        }
        const std::string first_column = line.substr(1, line.find('|', 1) - 1);
        for (std::size_t at = first_column.find('`'); at != std::string::npos;
             at = first_column.find('`', first_column.find('`', at + 1) + 1)) {
            std::istringstream words(first_column.substr(at + 1, first_column.find('`', at + 1) - at - 1));
            std::string verb;
            words >> verb;
            if (verb != "#") {
                documented.push_back(verb);
            }
        }
    }
    std::vector<std::string> verbs;
    for (const Verb& verb : VERBS) {
        verbs.emplace_back(verb.name);
    }
    std::sort(documented.begin(), documented.end());
    documented.erase(std::unique(documented.begin(), documented.end()), documented.end());
    std::sort(verbs.begin(), verbs.end());
    EXPECT_EQ(documented, verbs) << "docs/development.md's table of setup lines against the runner's verbs";
}
}  // namespace
