// Tie checks: see ties.h.
#include "ties.h"

#include <cstddef>
#include <vector>

#include "explain.h"

bool explain_tie(Explanation& line, const std::vector<int>& route, const std::vector<int>& kept,
                 bool zero_cycle)
{
    if (route.empty() || kept.empty() || route == kept) {
        return false;
    }
    line.kind = Explained::not_tie_rule;
    line.zero_cycle = zero_cycle;
    line.fewest_edges = zero_cycle && kept.size() < route.size();
    // Going back from the target, where the two routes first part.
    std::size_t mine = route.size() - 1;
    std::size_t theirs = kept.size() - 1;
    while (mine > 0 && theirs > 0 && route[mine - 1] == kept[theirs - 1]) {
        --mine;
        --theirs;
    }
    // Both start at the source and neither repeats a vertex, so they part before either reaches it.
    if (mine == 0 || theirs == 0) {
        return line.fewest_edges;
    }
    line.vertex = route[mine];
    line.kept_vertex = kept[theirs - 1];
    return true;
}
