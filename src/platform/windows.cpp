// The platform's calls on Windows, through its C runtime (_open, _read, _dup,
// _dup2, _close) and, for a file's identity, the handle behind a descriptor.
// There are no FIFOs in a folder, so opens block as they always did; the input
// and the output are opened in text mode, the files the comparison reads as
// plain bytes, since it applies the text-mode rules itself (text_rules()).
// The output is opened by CreateFile on the name itself, never through a
// symbolic link or a junction, then handed to the C runtime.
// The C runtime has no signals for a failed write. The lock is LockFileEx's,
// on one byte at LOCK_OFFSET.
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform.h"

namespace {
Call done(long value) { return Call{value, value < 0 ? errno : 0}; }

Call read_once(int fd, char* buffer, std::size_t size)
{
    return done(::_read(fd, buffer, static_cast<unsigned int>(size)));
}

Call read_at_once(int fd, char* buffer, std::size_t size, std::int64_t offset)
{
    const long long position = _telli64(fd);
    if (position < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) {
        return done(-1);
    }
    const Call got = read_once(fd, buffer, size);
    return _lseeki64(fd, position, SEEK_SET) < 0 ? done(-1) : got;
}

Call duplicate_once(int fd) { return done(::_dup(fd)); }
Call duplicate_onto_once(int fd, int target) { return done(::_dup2(fd, target)); }

// A 64-bit file index or offset comes and goes as two 32-bit halves.
constexpr unsigned HALF_BITS = 32;
constexpr std::uint64_t LOW_HALF = 0xffffffffU;

// The C runtime hands out its handles as integers.
HANDLE handle_of(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

// The C runtime's error numbers for what CreateFile says when a file cannot be opened.
int error_number(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_DISK_FULL:
        return ENOSPC;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    default:
        return EINVAL;
    }
}

// A symbolic link or a junction: a name that stands for another. A cloud
// file's placeholder is a reparse point too, but the file itself.
bool is_name_surrogate(HANDLE handle)
{
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) != 0 &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           IsReparseTagNameSurrogate(tag.ReparseTag);
}

// The output file, opened for reading and writing in text mode on the name
// itself: a link at the name is opened as the link, then refused with ELOOP.
Call open_own(const char* path, DWORD disposition)
{
    HANDLE handle =
        CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Call{-1, error_number(GetLastError())};
    }
    if (is_name_surrogate(handle)) {
        CloseHandle(handle);
        return Call{-1, ELOOP};
    }
    // The C runtime takes its handles as integers.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_TEXT);
    if (fd < 0) {
        const int error = errno;
        CloseHandle(handle);
        return Call{-1, error};
    }
    return Call{fd, 0};
}

bool handle_identity(HANDLE handle, FileIdentity& id)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(handle, &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    id.volume = info.dwVolumeSerialNumber;
    id.index = (std::uint64_t{info.nFileIndexHigh} << HALF_BITS) | info.nFileIndexLow;
    return true;
}
}  // namespace

TextRules text_rules() { return TextRules{true, true}; }

Calls system_calls() noexcept { return Calls{read_once, read_at_once, duplicate_once, duplicate_onto_once}; }

Calls& calls()
{
    static Calls table = system_calls();
    return table;
}

bool is_open(int fd) { return _get_osfhandle(fd) != -1; }

void close_descriptor(int fd) { (void)::_close(fd); }

Call write_descriptor(int fd, const char* bytes, std::size_t size)
{
    return done(::_write(fd, bytes, static_cast<unsigned int>(size)));
}

Call open_reading(const char* path, Reading how)
{
    return done(::_open(path, _O_RDONLY | (how == Reading::text ? _O_TEXT : _O_BINARY)));
}

Call open_writing(const char* path) { return open_own(path, OPEN_EXISTING); }

Call create_writing(const char* path) { return open_own(path, CREATE_NEW); }

bool names_a_link(const char* path)
{
    HANDLE handle =
        CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool link = is_name_surrogate(handle);
    CloseHandle(handle);
    return link;
}

long link_count(int fd)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(handle_of(fd), &info) == 0 ? -1
                                                                 : static_cast<long>(info.nNumberOfLinks);
}

Call rewind_for_reading(int fd)
{
    if (_setmode(fd, _O_BINARY) == -1) {
        return done(-1);
    }
    return done(_lseeki64(fd, 0, SEEK_SET) < 0 ? -1 : 0);
}

bool interrupted(int error) { return error == EINTR; }

bool not_a_file(int /*error*/) { return false; }

Locked lock_exclusive(int fd)
{
    HANDLE handle = handle_of(fd);
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(LOCK_OFFSET & LOW_HALF);
    where.OffsetHigh = static_cast<DWORD>(LOCK_OFFSET >> HALF_BITS);
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where) != 0) {
        return Locked{};
    }
    const DWORD error = GetLastError();
    return Locked{
        error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Lock::in_use : Lock::unsupported,
        error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ? ENOSYS : EIO};
}

Call make_blocking(int /*fd*/) { return Call{0, 0}; }

Call truncate_open(int fd) { return done(::_chsize(fd, 0)); }

Call open_null() { return done(::_open("NUL", _O_RDWR)); }

Call change_folder(const char* path)
{
    Call changed = done(::_chdir(path));
    // The C runtime says EINVAL for a file in a folder's place: say what it is, as POSIX does.
    if (changed.failed() && changed.error == EINVAL) {
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            changed.error = ENOTDIR;
        }
    }
    return changed;
}

bool names_a_folder(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool descriptor_identity(int fd, FileIdentity& id) { return handle_identity(handle_of(fd), id); }

bool path_identity(const char* path, FileIdentity& id)
{
    HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const bool known = handle_identity(handle, id);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    return known;
}

void ignore_write_signals() {}
