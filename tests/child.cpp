// The forked child of a launch, until it becomes the program: it enters the
// working folder, makes descriptors 0, 1 and 2 what the case says (and no
// other open), puts every signal at its default disposition as a shell would,
// sets the limits, makes the parent folder unsearchable or drops to another
// user when asked, then starts strace (when tracing or failing a read), the
// emulator and the program. A step that fails ends it with a status of its own.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "launch_parts.h"
#include "program.h"

namespace fs = std::filesystem;

namespace {
constexpr rlim_t KIB = 1024;
constexpr int FD_LIMIT = 1024;
// Exit statuses of a child that never became the program.
constexpr int CANNOT_SET_UP = 124;
constexpr int CANNOT_DROP_PRIVILEGES = 125;
constexpr int CANNOT_ENTER_FOLDER = 126;
constexpr int CANNOT_START = 127;

// Makes descriptor fd what kind says; false when it could not.
bool set_console(int fd, Console kind, const std::string& file, int captured_pipe)
{
    switch (kind) {
    case Console::captured:
        return dup2(captured_pipe, fd) == fd;
    case Console::closed:
        return close(fd) == 0 || errno == EBADF;
    case Console::broken_pipe: {
        int ends[2];
        if (pipe(ends) != 0 || dup2(ends[1], fd) != fd) {
            return false;
        }
        close(ends[0]);
        close(ends[1]);
        return true;
    }
    case Console::full:
    case Console::append: {
        const int opened = kind == Console::full
                               ? open("/dev/full", O_WRONLY)
                               : open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT, FILE_MODE);
        if (opened < 0 || dup2(opened, fd) != fd) {
            return false;
        }
        close(opened);
        return true;
    }
    }
    return false;
}

// As a shell leaves them for a command it starts: every signal at its default
// disposition and none blocked, whatever the test process inherited or set.
void default_signals()
{
    for (int sig = 1; sig < NSIG; ++sig) {
        (void)signal(sig, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

void limit(int resource, rlim_t value)
{
    const rlimit both{value, value};
    setrlimit(resource, &both);
}
}  // namespace

[[noreturn]] void child(const fs::path& dir, const Launch& launch, const std::string& program, int out_pipe,
                        int err_pipe, const std::string& trace_file)
{
    if (chdir(dir.c_str()) != 0) {
        _exit(CANNOT_ENTER_FOLDER);
    }
    // The program starts with exactly descriptors 0, 1 and 2 open, as the case says.
    const int input = open(launch.stdin_file.empty() ? "/dev/null" : launch.stdin_file.c_str(), O_RDONLY);
    if (input < 0 || dup2(input, 0) != 0 ||
        !set_console(1, launch.stdout_kind, launch.stdout_file, out_pipe) ||
        !set_console(2, launch.stderr_kind, launch.stderr_file, err_pipe)) {
        _exit(CANNOT_SET_UP);
    }
    close(input);
    close(out_pipe);
    close(err_pipe);
    // Whatever else the test process had open (ctest's own pipes, say) stays out.
    if (close_range(3, ~0U, 0) != 0) {
        for (int fd = 3; fd < FD_LIMIT; ++fd) {
            close(fd);
        }
    }
    if (launch.stdin_closed) {
        close(0);
    }
    default_signals();
    if (launch.file_size_limit >= 0) {
        limit(RLIMIT_FSIZE, static_cast<rlim_t>(launch.file_size_limit));
    }
    if (launch.address_space_limit >= 0) {
        limit(RLIMIT_AS, static_cast<rlim_t>(launch.address_space_limit) * KIB);
    }
    if (launch.open_files_limit >= 0) {
        limit(RLIMIT_NOFILE, static_cast<rlim_t>(launch.open_files_limit));
    }
    if (launch.umask >= 0) {
        (void)umask(static_cast<mode_t>(launch.umask));
    }
    for (const auto& [name, value] : launch.environment) {
        (void)setenv(name.c_str(), value.c_str(), 1);
    }
    if (launch.unsearchable_parent && chmod(fs::absolute(dir).parent_path().c_str(), 0) != 0) {
        _exit(CANNOT_SET_UP);
    }
    if (launch.uid >= 0 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(launch.gid)) != 0 ||
                            setuid(static_cast<uid_t>(launch.uid)) != 0)) {
        _exit(CANNOT_DROP_PRIVILEGES);
    }
    // strace, when tracing, then the emulator's words, then the program.
    std::vector<std::string> words;
    if (launch.trace_writes) {
        words = {"strace", "-f",      "-qq", "-y", "-s", "65536", "-e", "trace=write,writev,pwrite64",
                 "-o",     trace_file};
        if (launch.fail_write_at > 0) {
            // Only the calls on out.txt, so that the count is of its writes.
            words.insert(words.end(),
                         {"-P", (fs::absolute(dir) / "out.txt").string(), "-e",
                          "inject=write:error=EFBIG:when=" + std::to_string(launch.fail_write_at)});
        }
    } else if (launch.fail_read_at > 0) {
        // The path whole, so that strace has nothing to say of resolving it.
        words = {
            "strace",
            "-f",
            "-qq",
            "-o",
            "/dev/null",
            "-P",
            (fs::absolute(dir) / launch.fail_read_name).string(),
            "-e",
            "trace=" + launch.fail_read_call,
            "-e",
            "inject=" + launch.fail_read_call + ":error=EIO:when=" + std::to_string(launch.fail_read_at)};
    } else if (!launch.failing_error.empty()) {
        words = {"strace",
                 "-f",
                 "-qq",
                 "-o",
                 "/dev/null",
                 "-e",
                 "trace=" + launch.failing_call,
                 "-e",
                 "inject=" + launch.failing_call + ":error=" + launch.failing_error};
    } else if (launch.opened_at > 0) {
        // Held back a second at the start of that open: long enough to act, short enough to end.
        words = {"strace", "-f", "-qq", "-o", "/dev/null",
                 // As the program names it: a name that does not exist yet matches only so.
                 "-P", launch.opened_name, "-e", "trace=" + launch.opened_call, "-e",
                 "inject=" + launch.opened_call + ":delay_enter=1s:when=" + std::to_string(launch.opened_at)};
    }
    std::istringstream emulator(emulator_command());
    words.insert(words.end(), std::istream_iterator<std::string>(emulator), {});
    words.push_back(program);
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(CANNOT_START);
}
