// File opening and identity for the harness. A file's identity is its device
// and inode on POSIX, its volume serial number and file index on Windows, so
// that two descriptors, or a descriptor and a name, are found to be one file
// however they reach it. On POSIX every open is non-blocking, so that a FIFO
// or a device put in a file's place cannot hold the run, and the flag is
// cleared once the descriptor is known to be a regular file; Windows has no
// FIFOs in a folder and opens as it always did: the input and the output in
// text mode, the files the comparison reads as plain bytes, since it applies
// the text-mode rules itself.
#include "files.h"

#include <cerrno>
#include <cstdint>
#include <utility>

#include "descriptors.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
using Identity = std::pair<std::uint64_t, std::uint64_t>;

#ifdef _WIN32
bool handle_identity(HANDLE handle, Identity& id)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(handle, &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    id = {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    return true;
}

bool descriptor_identity(int fd, Identity& id)
{
    return handle_identity(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), id);
}

bool path_identity(const char* path, Identity& id)
{
    HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const bool known = handle_identity(handle, id);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    return known;
}

int open_reading(const char* path, Reading how)
{
    return _open(path, _O_RDONLY | (how == Reading::text ? _O_TEXT : _O_BINARY));
}
int open_writing(const char* path) { return _open(path, _O_WRONLY | _O_TEXT); }
int create_writing(const char* path)
{
    return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _S_IREAD | _S_IWRITE);
}
bool make_blocking(int) { return true; }
#else
bool stat_identity(const struct stat& status, Identity& id)
{
    if (!S_ISREG(status.st_mode)) {
        return false;
    }
    id = {status.st_dev, status.st_ino};
    return true;
}

bool descriptor_identity(int fd, Identity& id)
{
    struct stat status {};
    return fstat(fd, &status) == 0 && stat_identity(status, id);
}

bool path_identity(const char* path, Identity& id)
{
    struct stat status {};
    return stat(path, &status) == 0 && stat_identity(status, id);
}

constexpr mode_t NEW_FILE_MODE = 0666;
// POSIX makes no difference between text and bytes.
int open_reading(const char* path, Reading /*how*/) { return open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY); }
int open_writing(const char* path) { return open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY); }
// O_EXCL fails on any name that exists, a symbolic link included, whatever it points to.
int create_writing(const char* path)
{
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY, NEW_FILE_MODE);
}
bool make_blocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}
#endif

bool same_file(int fd, int other)
{
    Identity first;
    Identity second;
    return descriptor_identity(fd, first) && descriptor_identity(other, second) && first == second;
}

Opened failed(FileFault fault, int error = 0)
{
    Opened opened;
    opened.fault = fault;
    opened.error = error;
    return opened;
}

// Keeps fd when it is a regular file, made blocking; otherwise closes it.
Opened regular_only(int fd)
{
    Identity id;
    if (!descriptor_identity(fd, id)) {
        close_descriptor(fd);
        return failed(FileFault::not_regular);
    }
    if (!make_blocking(fd)) {
        const int error = errno;
        close_descriptor(fd);
        return failed(FileFault::system, error);
    }
    Opened opened;
    opened.fd = fd;
    return opened;
}

// Keeps opened unless it is one of the files the report must never go to.
Opened none_of(const Opened& opened, int input_fd, int golden_fd)
{
    FileFault fault = FileFault::none;
    if (same_file(opened.fd, input_fd)) {
        fault = FileFault::same_as_input;
    } else if (same_file(opened.fd, golden_fd)) {
        fault = FileFault::same_as_golden;
    } else {
        for (const int console : {STDIN_DESCRIPTOR, STDOUT_DESCRIPTOR, STDERR_DESCRIPTOR}) {
            if (same_file(opened.fd, console)) {
                fault = FileFault::is_console;
            }
        }
    }
    if (fault == FileFault::none) {
        return opened;
    }
    close_opened(opened);
    return failed(fault);
}
}  // namespace

Opened open_to_read(const char* path, Reading how)
{
    const int fd = open_reading(path, how);
    return fd < 0 ? failed(FileFault::system, errno) : regular_only(fd);
}

Opened open_to_write(const char* path, int input_fd, int golden_fd)
{
    int fd = open_writing(path);
    if (fd < 0 && errno == ENOENT) {
        // Nothing there to open: create it, but only where the name is free.
        fd = create_writing(path);
        if (fd < 0 && errno == EEXIST) {
            return failed(FileFault::dangling_link);
        }
    }
#ifndef _WIN32
    // A FIFO with no reader (or a device that is not there) refuses a non-blocking writer.
    if (fd < 0 && errno == ENXIO) {
        return failed(FileFault::not_regular);
    }
#endif
    if (fd < 0) {
        return failed(FileFault::system, errno);
    }
    const Opened opened = regular_only(fd);
    return opened.fd < 0 ? opened : none_of(opened, input_fd, golden_fd);
}

Opened reopen_written(const char* path, int written_fd)
{
    const Opened opened = open_to_read(path, Reading::bytes);
    if (opened.fd < 0 || same_file(opened.fd, written_fd)) {
        return opened;
    }
    close_opened(opened);
    return failed(FileFault::not_written);
}

Held hold_files(const FileNames& files)
{
    Held held;
    held.input = open_to_read(files.input, Reading::text);
    if (held.input.fd >= 0) {
        held.golden = open_to_read(files.golden, Reading::bytes);
        held.output = open_to_write(files.output, held.input.fd, held.golden.fd);
    }
    return held;
}

void close_opened(const Opened& opened)
{
    if (opened.fd >= 0) {
        close_descriptor(opened.fd);
    }
}

bool descriptor_is_file(int fd, const char* path)
{
    Identity open;
    Identity named;
    return descriptor_identity(fd, open) && path_identity(path, named) && open == named;
}
