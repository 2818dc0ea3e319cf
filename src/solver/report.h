// The report of a solution, written to a stream: see report.cpp.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "graph.h"
#include "solve.h"

// What writing the report did: the digest of the bytes handed to the stream,
// and the system's error number of the first write that failed (0 for none),
// after which nothing more was written.
struct Written {
    std::uint64_t digest = 0;
    int error = 0;
};

// Writes the report the mode asks for (nothing for Mode::none) to out.
Written write_report(std::ostream& out, Mode mode, const Solution& solution, const Workspace& work);
