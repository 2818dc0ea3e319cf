// The report of a solution, written to a stream: see report.cpp.
#pragma once

#include <iosfwd>

#include "graph.h"
#include "solve.h"

// Writes the report the mode asks for (nothing for Mode::none) to out.
void write_report(std::ostream& out, Mode mode, const Solution& solution, const Workspace& work);
