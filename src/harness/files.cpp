// File checks for the harness. The checks by name are on std::filesystem, so
// that they hold on every platform; status follows links: a link to a regular
// file is that file. A file's identity is its device and inode on POSIX, its
// volume serial number and file index on Windows, so that two names, or a name
// and an open descriptor, are found to be one file however they reach it.
#include "files.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {
// Enough for any sane chain of links; a longer one is a loop.
constexpr int MOST_LINK_HOPS = 40;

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
#endif

bool regular(const char* path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::status(path, ec));
}

bool same_file(const char* a, const char* b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Where a file opened for writing at path lands: its links followed one hop at
// a time, even to a target that does not exist yet.
fs::path landing(const char* path)
{
    std::error_code ec;
    fs::path at = fs::absolute(path, ec);
    for (int hops = 0; hops < MOST_LINK_HOPS && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) {
            break;
        }
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    const fs::path resolved = fs::weakly_canonical(at, ec);
    return ec ? at.lexically_normal() : resolved;
}
}  // namespace

void open_regular(std::ifstream& file, const char* path)
{
    if (regular(path)) {
        file.open(path);
    } else {
        file.setstate(std::ios::failbit);
    }
}

bool readable_file(const char* path)
{
    std::ifstream file;
    open_regular(file, path);
    return !file.fail();
}

bool output_allowed(const FileNames& files)
{
    const char* const path = files.output;
    const char* const keep1 = files.input;
    const char* const keep2 = files.golden;
    std::error_code ec;
    // Opening a FIFO for writing would wait for a reader; a device or a folder is no report.
    if (fs::exists(path, ec) && !regular(path)) {
        return false;
    }
    if (same_file(path, keep1) || same_file(path, keep2)) {
        return false;
    }
    const fs::path lands = landing(path);
    if (lands == landing(keep1) || lands == landing(keep2)) {
        return false;
    }
    // Append mode creates the file if needed but keeps an old report until
    // the redirection truncates it.
    const std::ofstream probe(path, std::ios::app);
    return probe.is_open();
}

bool regular_descriptor(int fd)
{
    Identity id;
    return descriptor_identity(fd, id);
}

bool descriptor_is_file(int fd, const char* path)
{
    Identity open;
    Identity named;
    return descriptor_identity(fd, open) && path_identity(path, named) && open == named;
}

bool same_descriptors(int fd1, int fd2)
{
    Identity first;
    Identity second;
    return descriptor_identity(fd1, first) && descriptor_identity(fd2, second) && first == second;
}
