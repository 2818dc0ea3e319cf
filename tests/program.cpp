#include "program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int TIME_LIMIT_MS = 10000;
constexpr std::size_t READ_CHUNK = 4096;
constexpr mode_t FILE_MODE = 0644;
constexpr mode_t SEARCHABLE = 0711;
constexpr rlim_t KIB = 1024;
constexpr long POLL_NS = 1000000;
// Exit statuses of a child that never became the program.
constexpr int CANNOT_SET_UP = 124;
constexpr int CANNOT_DROP_PRIVILEGES = 125;
constexpr int CANNOT_ENTER_FOLDER = 126;
constexpr int CANNOT_START = 127;
const char UNPRIVILEGED_USER[] = "nobody";
// The program under test is the native build's unless these name another, as
// for the Windows build, which runs through its emulator (a command line, such
// as "wine" or "qemu-x86_64 -cpu Nehalem").
const char PROGRAM_VARIABLE[] = "APSP_PROGRAM";
const char EMULATOR_VARIABLE[] = "APSP_EMULATOR";
const char WINDOWS_VARIABLE[] = "APSP_WINDOWS";

std::string from_environment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::string program_under_test() { return from_environment(PROGRAM_VARIABLE, APSP_EXE); }

// The build folder may sit where an unprivileged user cannot reach (under
// /root, say), so a program run as another user is started from a copy in a
// folder that everyone can enter.
std::string reachable_copy_of_program()
{
    static TempDir folder;
    static const fs::path copy = folder.path / fs::path(program_under_test()).filename();
    if (!fs::exists(copy)) {
        fs::permissions(folder.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        fs::copy_file(program_under_test(), copy);
    }
    return copy.string();
}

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
    default_signals();
    if (launch.file_size_limit >= 0) {
        limit(RLIMIT_FSIZE, static_cast<rlim_t>(launch.file_size_limit));
    }
    if (launch.address_space_limit >= 0) {
        limit(RLIMIT_AS, static_cast<rlim_t>(launch.address_space_limit) * KIB);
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
    } else if (launch.fail_read_at > 0) {
        // The path whole, so that strace has nothing to say of resolving it.
        words = {"strace",
                 "-f",
                 "-qq",
                 "-o",
                 "/dev/null",
                 "-P",
                 (fs::absolute(dir) / launch.fail_read_name).string(),
                 "-e",
                 "trace=read",
                 "-e",
                 "inject=read:error=EIO:when=" + std::to_string(launch.fail_read_at)};
    }
    std::istringstream emulator(from_environment(EMULATOR_VARIABLE, ""));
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
}  // namespace

TempDir::TempDir()
{
    // Reachable by an unprivileged account that a case runs the program as,
    // when the working folder is one below it.
    std::string pattern = (fs::temp_directory_path() / "apsp-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path = std::string(buffer.data());
    chmod(path.c_str(), SEARCHABLE);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A case may have made the folder read-only.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

namespace {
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
    const bool hold = !launch.when_held.empty();
    const std::size_t filler = hold ? fill_pipe(out_pipe[1]) : 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        child(dir, launch, program, out_pipe[1], err_pipe[1], trace_file);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (hold) {
        act_when_held(pid, dir, launch);
        drain(out_pipe[0], filler);
    }

    Outcome run;
    std::string* sinks[2] = {&run.out, &run.err};
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TIME_LIMIT_MS);
    int open_pipes = 2;
    while (open_pipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timed_out = true;
            kill(pid, SIGKILL);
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
    run.exited = !run.timed_out && WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (launch.trace_writes) {
        run.trace = read_file(trace_file);
    }
    return run;
}

}  // namespace

// Wine now and then fails to start a program at all: it exits with status 1 in
// a few milliseconds, having written nothing, before the program runs (seen
// with this build and with earlier ones alike). The program itself exits with 0
// on every path, so under an emulator such a run is started again, at most
// twice; a program that really exits with 1 still does so every time.
Outcome run_program(const fs::path& dir, const Launch& launch)
{
    constexpr int STARTS = 3;
    Outcome run = run_once(dir, launch);
    if (launch.unsearchable_parent) {
        chmod(fs::absolute(dir).parent_path().c_str(), SEARCHABLE);
    }
    for (int start = 1;
         start < STARTS && emulated() && run.exited && run.status == 1 && run.out.empty() && run.err.empty();
         ++start) {
        run = run_once(dir, launch);
    }
    return run;
}

bool strace_available()
{
    std::istringstream path(from_environment("PATH", ""));
    std::string folder;
    while (std::getline(path, folder, ':')) {
        if (!folder.empty() && access((fs::path(folder) / "strace").c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

bool emulated() { return !from_environment(EMULATOR_VARIABLE, "").empty(); }

bool windows_program() { return !from_environment(WINDOWS_VARIABLE, "").empty(); }

std::string as_written(const std::string& text)
{
    if (!windows_program()) {
        return text;
    }
    std::string translated;
    for (const char c : text) {
        if (c == '\n') {
            translated += '\r';
        }
        translated += c;
    }
    return translated;
}

bool unprivileged_account(Account& account)
{
    if (geteuid() != 0) {
        account = {-1, -1, "the test's own user"};
        return true;
    }
    const passwd* user = getpwnam(UNPRIVILEGED_USER);
    if (user == nullptr) {
        return false;
    }
    account = {static_cast<int>(user->pw_uid), static_cast<int>(user->pw_gid), UNPRIVILEGED_USER};
    return true;
}

std::string read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

testing::AssertionResult same(const std::string& expected, const std::string& actual)
{
    if (expected == actual) {
        return testing::AssertionSuccess();
    }
    std::istringstream want(expected);
    std::istringstream got(actual);
    std::string want_line;
    std::string got_line;
    for (int line = 1;; ++line) {
        const bool more_want = static_cast<bool>(std::getline(want, want_line));
        const bool more_got = static_cast<bool>(std::getline(got, got_line));
        if (!more_want && !more_got) {
            return testing::AssertionFailure() << "the texts differ only in their final line feed";
        }
        if (!more_want || !more_got || want_line != got_line) {
            return testing::AssertionFailure()
                   << "first difference at line " << line
                   << "\n  expected: " << (more_want ? "\"" + want_line + "\"" : "(end of text)")
                   << "\n  actual:   " << (more_got ? "\"" + got_line + "\"" : "(end of text)");
        }
    }
}
