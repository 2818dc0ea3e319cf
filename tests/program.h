// Runs the real apsp binary in a fresh folder and reads back what it left.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What a standard descriptor of the program is at its start.
enum class Console {
    captured,     // a pipe the test reads
    closed,       // no descriptor at all
    broken_pipe,  // a pipe whose reader is gone
    full,         // /dev/full: every write fails
    append,       // a file of the working folder, opened for appending (Launch::*_file)
};

// Grouped by meaning, not by size: one is made for each run.
struct Launch {                          // NOLINT(clang-analyzer-optin.performance.Padding)
    std::vector<std::string> arguments;  // after the program's name
    std::string stdin_file;     // standard input from this file of the working folder, "" for /dev/null
    bool stdin_closed = false;  // no standard input at all
    Console stdout_kind = Console::captured;
    std::string stdout_file;  // for Console::append
    Console stderr_kind = Console::captured;
    std::string stderr_file;
    long file_size_limit = -1;      // RLIMIT_FSIZE in bytes, -1 for none
    long address_space_limit = -1;  // RLIMIT_AS in KiB, -1 for none
    long open_files_limit = -1;     // RLIMIT_NOFILE, -1 for none
    int umask = -1;                 // the file mode creation mask, -1 for the test's own
    // Variables put into the program's environment (LD_PRELOAD, and those of the library it names).
    std::vector<std::pair<std::string, std::string>> environment;
    bool trace_writes = false;  // run under strace, recording every write
    // When fail_write_at > 0 (with trace_writes): the fail_write_at-th write to
    // the working folder's out.txt fails with EFBIG, as past a file size limit.
    int fail_write_at = 0;
    // When fail_read_at > 0: run under strace, and the fail_read_at-th read of
    // the working folder's file fail_read_name fails with EIO: a plain read,
    // or with fail_read_call pread64, a read at an offset.
    std::string fail_read_call = "read";
    std::string fail_read_name;
    int fail_read_at = 0;
    // When set: run under strace, and every call failing_call (flock, ftruncate)
    // fails with this error (its name, as ENOLCK).
    std::string failing_call;
    std::string failing_error;
    // When not empty: the program is held in its first write to the captured
    // standard output, or standard error with hold_fd 2 (the pipe starts full;
    // the first write to standard output is the note, after the files are
    // opened and checked), and there each action is done in the working folder,
    // in order, as another process could do meanwhile. An action is words:
    //   symlink NAME TARGET: NAME becomes a symbolic link to TARGET (renamed over it)
    //   hardlink NAME TARGET: NAME becomes a hard link to TARGET (renamed over it)
    //   rename FROM TO: rename(2)
    //   copy FROM TO: TO becomes a new file with FROM's bytes (renamed over it)
    //   overwrite NAME FROM: NAME, the same file, gets FROM's bytes in place of its own
    //   fifo NAME: NAME is renamed to NAME.moved, and a FIFO takes its name
    //   run: a second run of the program in the folder, to its end (Outcome::second)
    std::vector<std::vector<std::string>> when_held;
    int hold_fd = 1;
    // When opened_at > 0: run under strace, the opened_at-th call opened_call
    // (openat, or lseek for a rewind) on the working folder's file opened_name
    // is held back for a while, and the when_opened actions (as above) are
    // done while it is.
    std::string opened_call = "openat";
    std::string opened_name;
    int opened_at = 0;
    std::vector<std::vector<std::string>> when_opened;
    // When set: the test holds the lock that another run of the program would
    // hold on this file of the working folder, for the whole run.
    std::string locked_file;
    // When set: once the program is in its working folder, the folder above it
    // is made unsearchable (mode 0), as a user can do to its own folders, and
    // it is made searchable again after the run.
    bool unsearchable_parent = false;
    int uid = -1;  // run as this user and group, -1 for the test's own
    int gid = -1;
};

struct Account {
    int uid = -1;
    int gid = -1;
    std::string name;
};

// Whom to run the program as so that file permissions apply to it: the test's
// own user when that is not root; for root, the user "nobody". False when the
// tests run as root and there is no such user.
bool unprivileged_account(Account& account);

// True when strace can be run to trace the program's writes.
bool strace_available();

// True when the program runs through an emulator (APSP_EMULATOR).
bool emulated();

// True when the program under test is a Windows build: its text-mode output
// ends every line with CR LF.
bool windows_program();

// text, with the line ends the program under test writes: LF, or CR LF on Windows.
std::string as_written(const std::string& text);

struct Outcome {
    std::string out;      // console: standard output
    std::string err;      // console: standard error
    bool exited = false;  // ended by exit, not by a signal or the time limit
    int status = -1;      // exit status when exited
    bool timed_out = false;
    int signal = 0;     // the signal that ended it, 0 for none
    std::string trace;  // strace's record of the writes, with Launch::trace_writes
    // The second run's console and status, for the action run.
    bool second_ran = false;
    std::string second_out;
    std::string second_err;
    int second_status = -1;
};

// The offset of the one byte the Windows build locks (far beyond any report).
constexpr unsigned long long WINDOWS_LOCK_OFFSET = 1ULL << 62;

// A new empty folder under the system's temporary folder, removed by the destructor.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// Runs apsp (APSP_PROGRAM, if set, after the command line APSP_EMULATOR, if set) with dir as its working
// folder, standard input on /dev/null, every signal at its default disposition and none blocked, as a
// shell would start it; kills it after a few seconds.
Outcome run_program(const std::filesystem::path& dir, const Launch& launch = {});

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

#include <gtest/gtest.h>

// Success when the texts are equal byte for byte; otherwise a failure that
// shows the first differing line (1-based) of both.
testing::AssertionResult same(const std::string& expected, const std::string& actual);
