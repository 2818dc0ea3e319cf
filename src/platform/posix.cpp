// The platform's calls on POSIX. Every open is non-blocking (O_NONBLOCK), so
// that a FIFO or a device in a file's place cannot hold the run, and never
// makes a terminal the controlling one (O_NOCTTY); the flag is cleared once
// the descriptor is known to be a regular file. The lock is flock's.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>

#include "platform.h"

namespace {
constexpr mode_t NEW_FILE_MODE = 0666;

Call done(long value) { return Call{value, value < 0 ? errno : 0}; }

Call read_once(int fd, char* buffer, std::size_t size)
{
    return done(static_cast<long>(::read(fd, buffer, size)));
}

Call read_at_once(int fd, char* buffer, std::size_t size, std::int64_t offset)
{
    return done(static_cast<long>(::pread(fd, buffer, size, static_cast<off_t>(offset))));
}

Call duplicate_once(int fd) { return done(::dup(fd)); }
Call duplicate_onto_once(int fd, int target) { return done(::dup2(fd, target)); }

bool stat_identity(const struct stat& status, FileIdentity& id)
{
    if (!S_ISREG(status.st_mode)) {
        return false;
    }
    id.volume = static_cast<std::uint64_t>(status.st_dev);
    id.index = static_cast<std::uint64_t>(status.st_ino);
    return true;
}
}  // namespace

TextRules text_rules() { return TextRules{}; }

Calls system_calls() noexcept { return Calls{read_once, read_at_once, duplicate_once, duplicate_onto_once}; }

Calls& calls()
{
    static Calls table = system_calls();
    return table;
}

bool is_open(int fd) { return fcntl(fd, F_GETFD) != -1; }

void close_descriptor(int fd) { (void)::close(fd); }

Call write_descriptor(int fd, const char* bytes, std::size_t size)
{
    return done(static_cast<long>(::write(fd, bytes, size)));
}

// POSIX makes no difference between text and bytes.
Call open_reading(const char* path, Reading /*how*/)
{
    return done(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY));
}

Call open_writing(const char* path)
{
    return done(::open(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
}

// O_EXCL fails on any name that exists, a symbolic link included, whatever it points to.
Call create_writing(const char* path)
{
    return done(::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, NEW_FILE_MODE));
}

// O_NOFOLLOW's ELOOP is also a loop further up the path: lstat tells them apart.
bool names_a_link(const char* path)
{
    struct stat status {};
    return lstat(path, &status) == 0 && S_ISLNK(status.st_mode);
}

long link_count(int fd)
{
    struct stat status {};
    return fstat(fd, &status) == 0 ? static_cast<long>(status.st_nlink) : -1;
}

Call rewind_for_reading(int fd) { return done(static_cast<long>(::lseek(fd, 0, SEEK_SET))); }

bool interrupted(int error) { return error == EINTR; }

bool not_a_file(int error) { return error == ENXIO; }

Locked lock_exclusive(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return Locked{};
    }
    const int error = errno;
    return Locked{error == EWOULDBLOCK ? Lock::in_use : Lock::unsupported, error};
}

Call make_blocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return done(flags == -1 ? -1 : fcntl(fd, F_SETFL, flags & ~O_NONBLOCK));
}

Call truncate_open(int fd) { return done(::ftruncate(fd, 0)); }

Call open_null() { return done(::open("/dev/null", O_RDWR)); }

Call change_folder(const char* path) { return done(::chdir(path)); }

bool names_a_folder(const char* path)
{
    struct stat status {};
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool descriptor_identity(int fd, FileIdentity& id)
{
    struct stat status {};
    return fstat(fd, &status) == 0 && stat_identity(status, id);
}

bool path_identity(const char* path, FileIdentity& id)
{
    struct stat status {};
    return stat(path, &status) == 0 && stat_identity(status, id);
}

void ignore_write_signals()
{
    (void)std::signal(SIGPIPE, SIG_IGN);
    (void)std::signal(SIGXFSZ, SIG_IGN);
}
