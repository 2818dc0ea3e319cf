// The parts of a launch, shared by the files that make one up: the
// environment's word on the program under test (environment.cpp), the forked
// child's setup (child.cpp), the hold in a blocked console write
// (held.cpp), and the launch itself (launch.cpp). Only those files include it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "program.h"

constexpr int TIME_LIMIT_MS = 10000;
constexpr std::size_t READ_CHUNK = 4096;
constexpr mode_t FILE_MODE = 0644;
constexpr mode_t SEARCHABLE = 0711;

// A variable's value, or fallback when it is unset or empty.
std::string from_environment(const char* name, const char* fallback);
// The program to run: the native build's, or APSP_PROGRAM.
std::string program_under_test();
// A copy of it that an unprivileged user can reach.
std::string reachable_copy_of_program();
// APSP_EMULATOR, the command line put before the program, "" for none.
std::string emulator_command();

// In the forked child: sets the case's descriptors, signals, limits and user,
// then starts strace (when asked), the emulator and the program. Never returns.
[[noreturn]] void child(const std::filesystem::path& dir, const Launch& launch, const std::string& program,
                        int out_pipe, int err_pipe, const std::string& trace_file);

// Fills the pipe whose write end is fd, so that the next write to it blocks; returns how many bytes it took.
std::size_t fill_pipe(int fd);
#include <functional>
#include <vector>

// Waits, without a guess at how long it takes, until the program (under strace:
// strace's child) is held in its write to fd, then does the actions;
// second_run runs the program again.
void act_when_held(pid_t pid, bool traced, int fd, const std::filesystem::path& dir,
                   const std::vector<std::vector<std::string>>& actions,
                   const std::function<void()>& second_run);
// Waits until the program under strace (pid) is held back in the call (openat
// or lseek), then does the actions.
void act_when_opened(pid_t pid, const std::string& call, const std::filesystem::path& dir,
                     const std::vector<std::vector<std::string>>& actions,
                     const std::function<void()>& second_run);
// Reads and drops count bytes from fd: the filler that held the program.
void drain(int fd, std::size_t count);
