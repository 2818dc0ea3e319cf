// What the fuzz targets share: a broken property ends the run with its name,
// and files held in memory stand in for the program's files.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

inline void require(bool holds, const char* what, const std::string& detail = "")
{
    if (!holds) {
        std::cerr << "property broken: " << what << std::endl << detail << std::endl;
        std::abort();
    }
}

// The bytes in a file of memory, read from its start.
inline int memory_file(const std::string& bytes)
{
    const int fd = memfd_create("apsp-fuzz", 0);
    require(fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                lseek(fd, 0, SEEK_SET) == 0,
            "a file in memory");
    return fd;
}
