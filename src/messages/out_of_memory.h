// The run's last line when its memory runs out where nothing can catch it.
// Description: std::terminate's handler, for a std::bad_alloc that no one
//   catches and for an exception that cannot even be made for want of memory
//   (then there is no exception at all). It writes one fixed line on standard
//   error with a single write, fills its holes in a buffer on the stack, and
//   ends the run with the status given through std::_Exit: no allocation, no
//   stream, no flush (every line written before it was flushed at its end).
//   Any other exception is left to the handler that was there before.
//   Before the verdict the line says that nothing is compared; once the
//   verdict is on the console, that the differences are not explained.
// Status: tests/memory_test.cpp runs the program with an allocator that
//   fails from the N-th call on, for every N a small run makes: never a
//   signal, a verdict only from a run that finished, no out.txt from a run
//   that stopped before its report.
#pragma once

#include "harness/files.h"

// Installs the handler, at the run's start: until said otherwise, the run has
// no verdict and ends with 0.
void end_on_out_of_memory(const FileNames& files);

// The exit status of a run without a verdict, once the options are read.
void out_of_memory_ends_with(int status);

// The verdict is on the console: a run out of memory from here on loses only the
// explanations, and ends with the verdict's status.
void out_of_memory_after_verdict(int status);
