// File opening and identity for the harness. A file's identity is the
// platform's (FileIdentity), so that two descriptors, or a descriptor and a
// name, are found to be one file however they reach them. Every open is the
// platform's non-waiting one; a descriptor is kept only once it is known to be
// a regular file, and then made blocking.
#include "files.h"

#include <cerrno>
#include <initializer_list>

#include "platform/platform.h"

namespace {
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
    FileIdentity id;
    if (!descriptor_identity(fd, id)) {
        close_descriptor(fd);
        return failed(FileFault::not_regular);
    }
    const Call blocking = make_blocking(fd);
    if (blocking.failed()) {
        close_descriptor(fd);
        return failed(FileFault::system, blocking.error);
    }
    Opened opened;
    opened.fd = fd;
    return opened;
}

// A symbolic link at the output's name is never opened: it is refused,
// named as the input or golden file when it leads to one of them.
Opened link_refused(const char* path, int input_fd, int golden_fd)
{
    FileIdentity target;
    FileIdentity other;
    if (path_identity(path, target)) {
        if (descriptor_identity(input_fd, other) && target == other) {
            return failed(FileFault::same_as_input);
        }
        if (descriptor_identity(golden_fd, other) && target == other) {
            return failed(FileFault::same_as_golden);
        }
    }
    return failed(FileFault::symbolic_link);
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
    const Call opened = open_reading(path, how);
    if (opened.failed()) {
        // A socket in a file's place refuses to be opened.
        return failed(not_a_file(opened.error) ? FileFault::not_regular : FileFault::system, opened.error);
    }
    return regular_only(static_cast<int>(opened.value));
}

Opened open_to_write(const char* path, int input_fd, int golden_fd)
{
    Call opened = open_writing(path);
    if (opened.failed() && opened.error == ENOENT) {
        // Nothing there to open: create it, but only where the name is free.
        opened = create_writing(path);
        // Another run may have made the file meanwhile: it is opened as it
        // is, and the lock decides. A name that exists but opens as nothing
        // is a link to a file that does not exist (as Wine shows one).
        if (opened.failed() && opened.error == EEXIST) {
            opened = open_writing(path);
            if (opened.failed() && opened.error == ENOENT) {
                return failed(FileFault::symbolic_link);
            }
        }
    }
    if (opened.failed() && opened.error == ELOOP && names_a_link(path)) {
        return link_refused(path, input_fd, golden_fd);
    }
    if (opened.failed()) {
        // A FIFO with no reader (or a socket, or a device that is not there) refuses a non-blocking writer.
        return failed(not_a_file(opened.error) ? FileFault::not_regular : FileFault::system, opened.error);
    }
    const Opened regular = regular_only(static_cast<int>(opened.value));
    const Opened own = regular.fd < 0 ? regular : none_of(regular, input_fd, golden_fd);
    const long links = own.fd < 0 ? 1 : link_count(own.fd);
    if (links <= 1) {
        return own;
    }
    close_opened(own);
    Opened refused = failed(FileFault::hard_links);
    refused.links = links;
    return refused;
}

Opened rewound_for_reading(const Opened& written)
{
    const Call rewound = rewind_for_reading(written.fd);
    return rewound.failed() ? failed(FileFault::system, rewound.error) : written;
}

Held hold_inputs(const FileNames& files)
{
    Held held;
    held.input = open_to_read(files.input, Reading::text);
    if (held.input.fd >= 0) {
        held.golden = open_to_read(files.golden, Reading::bytes);
    }
    return held;
}

void hold_output(Held& held, const FileNames& files)
{
    held.output = open_to_write(files.output, held.input.fd, held.golden.fd);
    if (held.output.fd < 0) {
        return;
    }
    const Locked locked = lock_exclusive(held.output.fd);
    if (locked.state == Lock::in_use) {
        close_opened(held.output);
        held.output = failed(FileFault::in_use);
    } else if (locked.state == Lock::unsupported) {
        held.lock_error = locked.error;
    }
}

void close_opened(const Opened& opened)
{
    if (opened.fd >= 0) {
        close_descriptor(opened.fd);
    }
}

bool same_file(int fd, int other)
{
    FileIdentity first;
    FileIdentity second;
    return descriptor_identity(fd, first) && descriptor_identity(other, second) && first == second;
}

bool descriptor_is_file(int fd, const char* path)
{
    FileIdentity open;
    FileIdentity named;
    return descriptor_identity(fd, open) && path_identity(path, named) && open == named;
}
