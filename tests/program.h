// Runs the real apsp binary in a fresh folder and reads back what it left.
#pragma once

#include <filesystem>
#include <string>

struct Launch {
    bool close_stdout = false;  // start the program with descriptor 1 closed
    long file_size_limit = -1;  // RLIMIT_FSIZE in bytes, -1 for none
    int uid = -1;               // run as this user and group, -1 for the test's own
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
};

// A new empty folder under the system's temporary folder, removed by the destructor.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// Runs apsp (APSP_PROGRAM, if set, after the command line APSP_EMULATOR, if set) with dir as its working
// folder and standard input on /dev/null; kills it after a few seconds.
Outcome run_program(const std::filesystem::path& dir, const Launch& launch = {});

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

#include <gtest/gtest.h>

// Success when the texts are equal byte for byte; otherwise a failure that
// shows the first differing line (1-based) of both.
testing::AssertionResult same(const std::string& expected, const std::string& actual);
