// The hold: the program is stopped in its first write to a console pipe that
// starts full, and there, with its files opened and checked, the case's
// actions are done, as another process could do meanwhile. The wait is on the
// kernel's view of the process (/proc/PID/syscall), never a sleep of a guessed
// length.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "launch_parts.h"
#include "program.h"

namespace fs = std::filesystem;

namespace {
constexpr long POLL_NS = 1000000;
const char WRITE[] = "1";
// The x86-64 numbers of the calls a case can hold the program in.
struct HeldCall {
    const char* name;
    const char* number;
};
const HeldCall HELD_CALLS[] = {{"openat", "257"}, {"lseek", "8"}};
// An open held back stays so for a while (strace holds it a second); any
// other stop in an open lasts microseconds: this many polls in a row show it.
constexpr int HELD_POLLS = 100;

// The system call the process is in, as the kernel shows it, and its first argument.
std::pair<std::string, std::string> syscall_of(pid_t pid)
{
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    std::string number;
    std::string first_argument;
    syscall >> number >> first_argument;
    return {number, first_argument};
}

// The first child of a process, 0 while it has none.
pid_t child_of(pid_t pid)
{
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t first = 0;
    children >> first;
    return first;
}

void pause_a_little()
{
    const timespec pause{0, POLL_NS};
    nanosleep(&pause, nullptr);
}

// One action of Launch::when_held, in dir.
void act(const fs::path& dir, const std::vector<std::string>& words, const std::function<void()>& second_run)
{
    if (words.at(0) == "run") {
        second_run();
        return;
    }
    std::error_code ec;
    const std::string& verb = words.at(0);
    const fs::path first = dir / words.at(1);
    const fs::path second = words.size() > 2 ? dir / words[2] : fs::path();
    const fs::path spare = dir / (words[1] + ".new");
    if (verb == "symlink") {
        fs::create_symlink(words.at(2), spare, ec);
        fs::rename(spare, first, ec);
    } else if (verb == "hardlink") {
        fs::create_hard_link(second, spare, ec);
        fs::rename(spare, first, ec);
    } else if (verb == "rename") {
        fs::rename(first, second, ec);
    } else if (verb == "copy") {
        const fs::path copy = dir / (words.at(2) + ".new");
        fs::copy_file(first, copy, ec);
        fs::rename(copy, second, ec);
    } else if (verb == "fifo") {
        fs::rename(first, dir / (words[1] + ".moved"), ec);
        mkfifo(first.c_str(), FILE_MODE);
    } else if (verb == "overwrite") {
        // The same file (the same inode), its bytes replaced where they lie.
        std::ofstream(first, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc)
            << read_file(second);
    }
}

void act_all(const fs::path& dir, const std::vector<std::vector<std::string>>& actions,
             const std::function<void()>& second_run)
{
    for (const std::vector<std::string>& words : actions) {
        act(dir, words, second_run);
    }
}
}  // namespace

// Fills the pipe whose write end is fd, so that the next write to it blocks; returns how many bytes it took.
std::size_t fill_pipe(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::size_t filled = 0;
    const std::vector<char> chunk(READ_CHUNK, 'x');
    for (ssize_t put = 0; (put = write(fd, chunk.data(), chunk.size())) > 0;) {
        filled += static_cast<std::size_t>(put);
    }
    fcntl(fd, F_SETFL, flags);
    return filled;
}

void act_when_held(pid_t pid, bool traced, int fd, const fs::path& dir,
                   const std::vector<std::vector<std::string>>& actions,
                   const std::function<void()>& second_run)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TIME_LIMIT_MS);
    const std::pair<std::string, std::string> blocked{WRITE, "0x" + std::to_string(fd)};
    // Under strace the program is strace's child.
    while (syscall_of(traced ? child_of(pid) : pid) != blocked &&
           std::chrono::steady_clock::now() < deadline) {
        pause_a_little();
    }
    act_all(dir, actions, second_run);
}

// The program is strace's child; strace holds it back at the start of the open.
void act_when_opened(pid_t pid, const std::string& call, const fs::path& dir,
                     const std::vector<std::vector<std::string>>& actions,
                     const std::function<void()>& second_run)
{
    std::string number;
    for (const HeldCall& held : HELD_CALLS) {
        number = call == held.name ? held.number : number;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TIME_LIMIT_MS);
    for (int seen = 0; seen < HELD_POLLS && std::chrono::steady_clock::now() < deadline;) {
        const pid_t program = child_of(pid);
        seen = program != 0 && syscall_of(program).first == number ? seen + 1 : 0;
        pause_a_little();
    }
    act_all(dir, actions, second_run);
}

// Reads and drops count bytes from fd: the filler that held the program.
void drain(int fd, std::size_t count)
{
    std::vector<char> buffer(READ_CHUNK);
    while (count > 0) {
        const ssize_t got = read(fd, buffer.data(), std::min(count, buffer.size()));
        if (got <= 0) {
            return;
        }
        count -= static_cast<std::size_t>(got);
    }
}
