// The system calls the harness makes, under one name on POSIX and on Windows.
// Description: descriptors (open, read, duplicate, close), a file's identity,
//   the null device, the signals a failed write raises, and how the platform's
//   text mode reads a file. Every call returns what it did and the system's
//   error number as a value, so that no caller reads errno.
// Sources: posix.cpp and windows.cpp, one of which CMake builds; nothing else
//   in src/ asks which system it runs on.
// Status: the whole suite runs on the native build, and on the Windows build
//   under Wine; the calls go through a table (calls()) that tests may replace,
//   to fail any one of them.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int STDIN_DESCRIPTOR = 0;
constexpr int STDOUT_DESCRIPTOR = 1;
constexpr int STDERR_DESCRIPTOR = 2;

// What a call did: a descriptor or a count of bytes (0 or more), or -1 with
// the system's error number.
struct Call {
    long value = -1;
    int error = 0;
    bool failed() const { return value < 0; }
};

// How a file is read on Windows: as text, CR LF turned into LF by the C
// runtime (the input, read by the solver's stream), or as plain bytes (the
// files the comparison reads, which applies the text rules itself). POSIX
// makes no difference.
enum class Reading { text, bytes };

// Where a file is, however it is reached: its device and inode on POSIX, its
// volume serial number and file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity& other) const
    {
        return volume == other.volume && index == other.index;
    }
};

// How lines read from a file opened as bytes are cut, as the platform's text
// mode would cut them: on Windows a CR just before a line feed is not part of
// the line, and a Ctrl-Z byte ends the file; on POSIX neither.
struct TextRules {
    bool cr_before_feed_dropped = false;
    bool ctrl_z_ends_file = false;
};
TextRules text_rules();

// The calls that move bytes or descriptors, as a table, so that a test can
// put its own in the place of any of them (calls() = ...), and so fail the
// N-th read with the error it chooses. A read that a signal interrupted
// (EINTR) is made again by read_descriptor and read_descriptor_at, so that a
// table's call may fail so once.
struct Calls {
    Call (*read)(int fd, char* buffer, std::size_t size);
    // From offset, leaving the descriptor's own position where it was.
    Call (*read_at)(int fd, char* buffer, std::size_t size, std::int64_t offset);
    Call (*duplicate)(int fd);
    Call (*duplicate_onto)(int fd, int target);
};
Calls& calls();
// The table as the platform gives it.
Calls system_calls() noexcept;

// The system's error number for a call that a signal interrupted.
bool interrupted(int error);

inline Call read_descriptor(int fd, char* buffer, std::size_t size)
{
    Call got = calls().read(fd, buffer, size);
    while (got.failed() && interrupted(got.error)) {
        got = calls().read(fd, buffer, size);
    }
    return got;
}
inline Call read_descriptor_at(int fd, char* buffer, std::size_t size, std::int64_t offset)
{
    Call got = calls().read_at(fd, buffer, size, offset);
    while (got.failed() && interrupted(got.error)) {
        got = calls().read_at(fd, buffer, size, offset);
    }
    return got;
}
inline Call duplicate(int fd) { return calls().duplicate(fd); }
inline Call duplicate_onto(int fd, int target) { return calls().duplicate_onto(fd, target); }

bool is_open(int fd);
void close_descriptor(int fd);
// One write, as it goes: for the last line of a run that has no memory left for a stream.
Call write_descriptor(int fd, const char* bytes, std::size_t size);

// Opens without waiting on what the name is (POSIX opens non-blocking, so
// that a FIFO or a device put in a file's place cannot hold the run).
Call open_reading(const char* path, Reading how);
// For reading and writing, so that the report is read back on the descriptor
// it was written on. Neither follows a symbolic link (nor, on Windows, a
// junction) at the name itself: such a name fails with ELOOP.
Call open_writing(const char* path);    // an existing file, never created, not truncated
Call create_writing(const char* path);  // only where the name does not exist at all
bool names_a_link(const char* path);    // a symbolic link (or a junction) stands at path itself
long link_count(int fd);                // the hard links of the file behind fd, or -1
// Puts the written descriptor back at its start, to be read as plain bytes
// (on Windows it leaves text mode).
Call rewind_for_reading(int fd);
bool not_a_file(int error);             // the error of opening a socket, or a FIFO without a reader to write
Call make_blocking(int fd);             // once the descriptor is known to be a regular file
Call truncate_open(int fd);             // to 0 bytes
Call open_null();                       // the null device, for reading and writing
Call change_folder(const char* path);   // the working folder, for -C
bool names_a_folder(const char* path);  // a directory stands at path (links followed)

// A regular file's identity; false for anything else (a directory, a FIFO, a
// device) and for a descriptor or a name that is not open or not there.
bool descriptor_identity(int fd, FileIdentity& id);
bool path_identity(const char* path, FileIdentity& id);

// An exclusive lock on the file behind fd, taken without waiting, held as
// long as fd is open, and not in the way of the program's own reads: on POSIX
// flock (which belongs to the open file, not the process, so that closing
// another descriptor of the file keeps it), on Windows one byte far beyond any
// report (LOCK_OFFSET), so that the file's own bytes stay readable.
enum class Lock {
    held,
    in_use,       // another holds it
    unsupported,  // the file system has no locks (error says which refusal)
};
struct Locked {
    Lock state = Lock::held;
    int error = 0;
};
constexpr std::uint64_t LOCK_OFFSET = std::uint64_t{1} << 62;
Locked lock_exclusive(int fd);

// Ignores the signals that a write to a pipe without a reader, or past a file
// size limit, would raise, so that such a write only fails.
void ignore_write_signals();
