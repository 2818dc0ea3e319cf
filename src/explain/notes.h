// The explanations found so far, kept in the order of their L numbers, at
// most EXPLAINED_MOST of them: a later one pushes out the last, which is then
// only counted. The explanation files add to it; the driver hands it back.
#pragma once

#include "explain.h"

void keep(Explanations& notes, Explanation line);

// A note of kind at line at, about pair.
Explanation note(Explained kind, std::int64_t at, Pair pair = Pair{});
