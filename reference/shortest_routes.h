// An oracle for the report, built from the rules rather than from the
// relaxation: Bellman-Ford from each source over exact integers.
// - A weight of 0 or INF off the diagonal is no edge; the diagonal is ignored.
// - A pair is reported when a route exists, no cycle of negative cost lies on
//   a walk between them, and the shortest route costs less than INF.
// - Where every cycle costs more than 0, the path steps back from the target,
//   each time to the largest-numbered u with dist(s,u) + w(u,c) = dist(s,c);
//   where some cycle costs 0 or less, among the shortest routes with the fewest
//   edges: also h(s,u) + 1 = h(s,c).
// A cycle of negative cost is found by the round after the n - 1 that suffice
// without one: what still shortens then, and what it reaches, has no shortest
// route. The lowest vertex with such a closed walk through it is the one named.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace oracle {
using Weights = std::vector<std::vector<std::int64_t>>;
constexpr std::int64_t NO_EDGE_INF = 1000000000;

struct Result {
    std::string report;
    int negative_cycle = -1;  // the lowest vertex on a negative closed walk, -1 for none
};

inline bool is_edge(const Weights& weight, int u, int v)
{
    return u != v && weight[u][v] != 0 && weight[u][v] != NO_EDGE_INF;
}

struct FromSource {
    std::vector<bool> reached;
    std::vector<bool> unbounded;  // a negative cycle lies between the source and it
    std::vector<std::int64_t> dist;
    std::vector<std::int64_t> hops;
};

// Whether the edge u -> v gives v a better route than it has.
inline bool better(const Weights& weight, const FromSource& at, int u, int v, bool by_hops)
{
    const std::int64_t d = at.dist[u] + weight[u][v];
    const std::int64_t h = at.hops[u] + 1;
    return at.reached[u] && is_edge(weight, u, v) &&
           (!at.reached[v] || d < at.dist[v] || (by_hops && d == at.dist[v] && h < at.hops[v]));
}

// After the rounds that suffice without a negative cycle: what still gets
// better lies past one, and so does all it reaches.
inline void mark_unbounded(const Weights& weight, FromSource& at, bool by_hops)
{
    const int n = static_cast<int>(weight.size());
    std::vector<int> stack;
    for (int u = 0; u < n; ++u) {
        for (int v = 0; v < n; ++v) {
            if (better(weight, at, u, v, by_hops) && !at.unbounded[v]) {
                at.unbounded[v] = true;
                stack.push_back(v);
            }
        }
    }
    while (!stack.empty()) {
        const int u = stack.back();
        stack.pop_back();
        for (int v = 0; v < n; ++v) {
            if (is_edge(weight, u, v) && !at.unbounded[v]) {
                at.unbounded[v] = true;
                stack.push_back(v);
            }
        }
    }
}

// Bellman-Ford from source, on costs alone or on (cost, hops) compared in that order.
inline FromSource bellman_ford(const Weights& weight, int source, bool by_hops)
{
    const int n = static_cast<int>(weight.size());
    FromSource at{std::vector<bool>(n, false), std::vector<bool>(n, false), std::vector<std::int64_t>(n, 0),
                  std::vector<std::int64_t>(n, 0)};
    at.reached[source] = true;
    bool changed = true;
    for (int round = 0; round < n - 1 && changed; ++round) {
        changed = false;
        for (int u = 0; u < n; ++u) {
            for (int v = 0; v < n; ++v) {
                if (better(weight, at, u, v, by_hops)) {
                    at.dist[v] = at.dist[u] + weight[u][v];
                    at.hops[v] = at.hops[u] + 1;
                    at.reached[v] = true;
                    changed = true;
                }
            }
        }
    }
    mark_unbounded(weight, at, by_hops);
    return at;
}

inline void fail(const std::string& what)
{
    std::cerr << "oracle: " << what << std::endl;
    std::abort();
}

// The path of source -> target by the rule, checked to be a simple route of real edges.
inline std::string path(const Weights& weight, const FromSource& at, int source, int target, bool by_hops)
{
    const int n = static_cast<int>(weight.size());
    std::vector<int> backwards{target};
    std::vector<bool> seen(n, false);
    seen[target] = true;
    for (int cur = target; cur != source;) {
        int pred = -1;
        for (int u = 0; u < n; ++u) {
            if (at.reached[u] && !at.unbounded[u] && is_edge(weight, u, cur) &&
                at.dist[u] + weight[u][cur] == at.dist[cur] && (!by_hops || at.hops[u] + 1 == at.hops[cur])) {
                pred = u;
            }
        }
        if (pred < 0 || seen[pred]) {
            fail("no simple route back from " + std::to_string(target) + " to " + std::to_string(source));
        }
        seen[pred] = true;
        backwards.push_back(pred);
        cur = pred;
    }
    std::string text;
    for (auto v = backwards.rbegin(); v != backwards.rend(); ++v) {
        text += (text.empty() ? "" : "->") + std::to_string(*v);
    }
    return text;
}

// What the report rests on: each source's routes by cost, whether a cycle
// costs 0 or less, and the routes the paths are taken from (by cost and
// edges, where a cycle costs 0 or less).
struct Facts {
    Weights weight;
    bool cycle_of_zero_or_less = false;
    int negative_cycle = -1;  // the lowest vertex on a negative closed walk
    std::vector<FromSource> by_cost;
    std::vector<FromSource> kept;
};

inline Facts facts_of(const Weights& weight)
{
    const int n = static_cast<int>(weight.size());
    Facts facts;
    facts.weight = weight;
    for (int s = 0; s < n; ++s) {
        facts.by_cost.push_back(bellman_ford(weight, s, false));
        const FromSource& at = facts.by_cost.back();
        if (at.unbounded[s] && facts.negative_cycle < 0) {
            facts.negative_cycle = s;
        }
        for (int x = 0; x < n; ++x) {
            // A closed walk through s: a route to x, then the edge back.
            if (at.reached[x] && is_edge(weight, x, s) &&
                (at.unbounded[x] || at.dist[x] + weight[x][s] <= 0)) {
                facts.cycle_of_zero_or_less = true;
            }
        }
    }
    for (int s = 0; s < n; ++s) {
        facts.kept.push_back(facts.cycle_of_zero_or_less ? bellman_ford(weight, s, true) : facts.by_cost[s]);
    }
    return facts;
}

// Whether the report has a line for s -> t.
inline bool reported(const Facts& facts, int s, int t)
{
    const FromSource& at = facts.kept[s];
    return t != s && at.reached[t] && !at.unbounded[t] && at.dist[t] < NO_EDGE_INF;
}

// The path the report prints for a reported pair.
inline std::string kept_path(const Facts& facts, int s, int t)
{
    return path(facts.weight, facts.kept[s], s, t, facts.cycle_of_zero_or_less);
}

inline Result report(const Weights& weight, bool show)
{
    const int n = static_cast<int>(weight.size());
    const Facts facts = facts_of(weight);
    Result result;
    result.negative_cycle = facts.negative_cycle;
    std::ostringstream text;
    for (int s = 0; s < n; ++s) {
        for (int t = 0; t < n; ++t) {
            if (!reported(facts, s, t)) {
                continue;
            }
            text << "Path(" << s << "," << t << "):" << (show ? kept_path(facts, s, t) : "") << "\n"
                 << "Cost:" << facts.kept[s].dist[t] << "\n";
        }
    }
    result.report = text.str();
    return result;
}
}  // namespace oracle
