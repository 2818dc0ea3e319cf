// The platform's descriptor calls that the harness needs, under one name on
// POSIX and on Windows (whose C runtime spells them _dup, _dup2, _close, _read).
#pragma once

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

// On Windows the files the comparison reads are opened as bytes, and the
// readers apply the text-mode rules themselves: a CR just before a line feed
// is not part of the line, and a Ctrl-Z ends the file.
#ifdef _WIN32
constexpr bool TEXT_MODE_READS = true;
#else
constexpr bool TEXT_MODE_READS = false;
#endif

constexpr int STDIN_DESCRIPTOR = 0;
constexpr int STDOUT_DESCRIPTOR = 1;
constexpr int STDERR_DESCRIPTOR = 2;

#include <cerrno>
#include <cstddef>
#include <cstdio>

#ifdef _WIN32
inline bool is_open(int fd) { return _get_osfhandle(fd) != -1; }
inline long read_descriptor(int fd, char* buffer, std::size_t size)
{
    return _read(fd, buffer, static_cast<unsigned int>(size));
}
// From offset, leaving the descriptor's own position where it was.
inline long read_descriptor_at(int fd, char* buffer, std::size_t size, long long offset)
{
    const long long position = _telli64(fd);
    if (position < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) {
        return -1;
    }
    const long got = read_descriptor(fd, buffer, size);
    return _lseeki64(fd, position, SEEK_SET) < 0 ? -1 : got;
}
inline int duplicate(int fd) { return _dup(fd); }
inline int duplicate_onto(int fd, int target) { return _dup2(fd, target); }
inline void close_descriptor(int fd) { _close(fd); }
#else
inline bool is_open(int fd) { return fcntl(fd, F_GETFD) != -1; }
// A read that a signal interrupted is made again.
inline long read_descriptor(int fd, char* buffer, std::size_t size)
{
    ssize_t got = 0;
    do {
        got = read(fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    return static_cast<long>(got);
}
// From offset, leaving the descriptor's own position where it was.
inline long read_descriptor_at(int fd, char* buffer, std::size_t size, long long offset)
{
    ssize_t got = 0;
    do {
        got = pread(fd, buffer, size, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    return static_cast<long>(got);
}
inline int duplicate(int fd) { return dup(fd); }
inline int duplicate_onto(int fd, int target) { return dup2(fd, target); }
inline void close_descriptor(int fd) { close(fd); }
#endif
