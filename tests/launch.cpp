// Runs the real apsp binary in a working folder, as a user's shell would, and
// reads back what it left: both consoles through pipes, read until both close
// or the time limit passes (then the program is killed, and the run says it
// timed out), the exit status or the signal, and strace's record of its
// writes when asked. Under an emulator, a run that Wine failed to start is
// started again (see run_program).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "launch_parts.h"
#include "program.h"

namespace fs = std::filesystem;

namespace {
// Holds, for the run, the lock another run of the program would hold on the
// file: flock for the POSIX build, and for the Windows build a record lock on
// the one byte it locks, which Wine keeps as such.
struct HeldLock {
    int fd = -1;
    explicit HeldLock(const fs::path& file)
    {
        fd = open(file.c_str(), O_RDWR);
        if (fd < 0) {
            throw std::runtime_error("cannot open " + file.string() + " to lock it");
        }
        bool locked = false;
        if (windows_program()) {
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = static_cast<off_t>(WINDOWS_LOCK_OFFSET);
            lock.l_len = 1;
            locked = fcntl(fd, F_SETLK, &lock) == 0;
        } else {
            locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        }
        if (!locked) {
            throw std::runtime_error("cannot lock " + file.string());
        }
    }
    ~HeldLock() { close(fd); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
};

Outcome run_once(const fs::path& dir, const Launch& launch)
{
    // A test process started without a standard descriptor would get it back as a
    // pipe end, which the child's dup2 calls would then clobber.
    while (fcntl(0, F_GETFD) < 0 || fcntl(1, F_GETFD) < 0 || fcntl(2, F_GETFD) < 0) {
        if (open("/dev/null", O_RDWR) < 0) {
            throw std::runtime_error("cannot open /dev/null");
        }
    }
    const std::string program = launch.uid >= 0 ? reachable_copy_of_program() : program_under_test();
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // The trace lives outside the working folder, which must hold only what the program leaves.
    std::optional<TempDir> trace_folder;
    if (launch.trace_writes) {
        trace_folder.emplace();
    }
    const std::string trace_file = trace_folder ? (trace_folder->path / "writes").string() : "";
    std::optional<HeldLock> lock;
    if (!launch.locked_file.empty()) {
        lock.emplace(dir / launch.locked_file);
    }
    const bool hold = !launch.when_held.empty();
    const int held_pipe = launch.hold_fd == 2 ? err_pipe[1] : out_pipe[1];
    const std::size_t filler = hold ? fill_pipe(held_pipe) : 0;
    const pid_t pid = fork();
    if (pid == 0) {
        // A process group of its own, as a shell gives a job: the time limit
        // ends the whole of it, strace's tracee and an emulator's too.
        setpgid(0, 0);
        close(out_pipe[0]);
        close(err_pipe[0]);
        child(dir, launch, program, out_pipe[1], err_pipe[1], trace_file);
    }
    setpgid(pid, pid);
    close(out_pipe[1]);
    close(err_pipe[1]);
    Outcome run;
    const auto second_run = [&dir, &run]() {
        const Outcome second = run_once(dir, Launch{});
        run.second_ran = true;
        run.second_out = second.out;
        run.second_err = second.err;
        run.second_status = second.exited ? second.status : -1;
    };
    if (hold) {
        const bool traced = launch.trace_writes || launch.fail_read_at > 0 || !launch.failing_error.empty() ||
                            launch.opened_at > 0;
        act_when_held(pid, traced, launch.hold_fd, dir, launch.when_held, second_run);
        drain(launch.hold_fd == 2 ? err_pipe[0] : out_pipe[0], filler);
    }
    if (launch.opened_at > 0) {
        act_when_opened(pid, launch.opened_call, dir, launch.when_opened, second_run);
    }

    std::string* sinks[2] = {&run.out, &run.err};
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TIME_LIMIT_MS);
    int open_pipes = 2;
    while (open_pipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timed_out = true;
            kill(-pid, SIGKILL);
            break;
        }
        if (poll(fds, 2, static_cast<int>(left.count())) < 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[READ_CHUNK];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(got));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) {
            close(fd.fd);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // No process of the run outlives it (a tracee strace left behind, say).
    kill(-pid, SIGKILL);
    run.exited = !run.timed_out && WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (launch.trace_writes) {
        run.trace = read_file(trace_file);
    }
    // strace's own note that it found the file named by the path it was given: no output of the program's.
    const std::string resolved = "strace: Requested path ";
    if (launch.opened_at > 0 && run.err.rfind(resolved, 0) == 0) {
        run.err.erase(0, run.err.find('\n') + 1);
    }
    return run;
}
// What out.txt is, to tell whether a run touched it: its type, and for a file
// its size and the time it was last written.
std::string out_state(const fs::path& dir)
{
    std::error_code ec;
    const fs::path out = dir / "out.txt";
    const fs::file_status status = fs::symlink_status(out, ec);
    std::string state = std::to_string(static_cast<int>(status.type()));
    if (status.type() == fs::file_type::regular) {
        state += " " + std::to_string(fs::file_size(out, ec)) + " " +
                 std::to_string(fs::last_write_time(out, ec).time_since_epoch().count());
    }
    return state;
}
}  // namespace

// Wine now and then fails to start a program at all: it exits with status 1 in
// a few milliseconds, having written nothing, before the program runs (seen
// with this build and with earlier ones alike). Under an emulator such a run
// is started again, at most twice, but only when it wrote nothing at all: no
// byte on either console stream and no change to out.txt. A run that exits
// with 1 having said or written anything (a mismatch with --exit-code, a
// failed --help) is never run again.
Outcome run_program(const fs::path& dir, const Launch& launch)
{
    constexpr int STARTS = 3;
    const std::string out_before = out_state(dir);
    Outcome run = run_once(dir, launch);
    if (launch.unsearchable_parent) {
        chmod(fs::absolute(dir).parent_path().c_str(), SEARCHABLE);
    }
    for (int start = 1; start < STARTS && emulated() && run.exited && run.status == 1 && run.out.empty() &&
                        run.err.empty() && out_state(dir) == out_before;
         ++start) {
        run = run_once(dir, launch);
    }
    return run;
}
