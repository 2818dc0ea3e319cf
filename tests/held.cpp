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
#include <string>
#include <vector>

#include "launch_parts.h"
#include "program.h"

namespace fs = std::filesystem;

namespace {
constexpr long POLL_NS = 1000000;
// True once the process is blocked in a write to its descriptor 1, as the kernel shows it.
bool blocked_writing_stdout(pid_t pid)
{
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    std::string number;
    std::string first_argument;
    syscall >> number >> first_argument;
    return number == "1" && first_argument == "0x1";
}

// One action of Launch::when_held, in dir.
void act(const fs::path& dir, const std::vector<std::string>& words)
{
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

// Waits, without a guess at how long it takes, until the program is held, then acts.
void act_when_held(pid_t pid, const fs::path& dir, const Launch& launch)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TIME_LIMIT_MS);
    while (!blocked_writing_stdout(pid) && std::chrono::steady_clock::now() < deadline) {
        const timespec pause{0, POLL_NS};
        nanosleep(&pause, nullptr);
    }
    for (const std::vector<std::string>& words : launch.when_held) {
        act(dir, words);
    }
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
