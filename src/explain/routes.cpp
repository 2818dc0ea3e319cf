// Route checks: see routes.h.
#include "routes.h"

#include <cstdint>
#include <string>
#include <vector>

#include "explain.h"
#include "golden_lines.h"
#include "notes.h"
#include "report_view.h"
#include "solver/graph.h"
#include "solver/report_line.h"
#include "ties.h"

namespace {
// A number written otherwise than a report writes it, into line: false when it is as a report writes it.
bool number_form(Explanation& line, const Number& number, NumberPlace place)
{
    if (number.canonical) {
        return false;
    }
    line.kind = Explained::number_form;
    line.place = place;
    line.number = std::string(number.text);
    line.canonical = std::to_string(number.value);
    return true;
}

// The first fault of the path's vertices as numbers: one the graph does not
// have, or one written otherwise; route gets them when there is none.
bool vertex_fault(Explanation& line, const ReportView& view, const std::vector<Number>& vertices,
                  std::vector<int>& route)
{
    for (const Number& vertex : vertices) {
        if (!vertex.fits || !in_graph(view, vertex.value)) {
            line.kind = Explained::vertex_outside;
            line.number = std::string(vertex.text);
            return true;
        }
        if (number_form(line, vertex, NumberPlace::path)) {
            return true;
        }
        route.push_back(static_cast<int>(vertex.value));
    }
    return false;
}

// The first fault of the route as a route of the pair: its start, a hop that
// is no edge, a vertex again, its end; cost gets its sum when there is none.
bool route_fault(Explanation& line, const ReportView& view, const std::vector<int>& route, std::int64_t& cost)
{
    const Graph& graph = *view.graph;
    if (route.front() != line.pair.source) {
        line.kind = Explained::not_from_source;
        return true;
    }
    std::vector<char> visited(static_cast<std::size_t>(graph.num), 0);
    cost = 0;
    for (std::size_t hop = 0; hop < route.size(); ++hop) {
        const int vertex = route[hop];
        if (hop > 0 && !is_edge(graph, route[hop - 1], vertex)) {
            line.kind = Explained::no_edge;
            line.from = route[hop - 1];
            line.to = vertex;
            return true;
        }
        cost += hop > 0 ? graph.weight[cell_of(graph.num, route[hop - 1], vertex)] : 0;
        if (visited[static_cast<std::size_t>(vertex)] != 0) {
            line.kind = Explained::vertex_repeats;
            line.vertex = vertex;
            return true;
        }
        visited[static_cast<std::size_t>(vertex)] = 1;
    }
    if (route.back() != line.pair.target) {
        line.kind = Explained::not_to_target;
        return true;
    }
    return false;
}

// The Path line's explanation, when it has one (then true).
bool path_explained(Explanation& line, const ReportView& view, const GoldenLine& golden)
{
    const ReportLine read = read_of(golden);
    if (golden.too_long) {
        line.kind = Explained::long_line;
        line.length = golden.length;
        return true;
    }
    if (number_form(line, read.source, NumberPlace::pair) ||
        number_form(line, read.target, NumberPlace::pair)) {
        return true;
    }
    line.text = std::string(read.path);
    if (!line.show || read.path.empty()) {
        line.kind = line.show ? Explained::no_path_in_show_mode : Explained::path_in_hide_mode;
        return !read.path.empty() || line.show;
    }
    std::vector<Number> vertices;
    if (!read_vertices(read.path, vertices)) {
        line.kind = Explained::path_not_vertices;
        return true;
    }
    std::vector<int> route;
    std::int64_t cost = 0;
    if (vertex_fault(line, view, vertices, route) || route_fault(line, view, route, cost)) {
        line.route = route;
        return true;
    }
    line.route = route;
    line.cost = cost;
    if (cost > line.shortest) {
        line.kind = Explained::not_shortest;
        return true;
    }
    // A route of the pair cannot cost less than the shortest; one that costs as much is a tie.
    return cost == line.shortest && explain_tie(line, route, line.kept, view.solution.cycle_of_zero_or_less);
}

void cost_explained(Explanations& notes, Explanation line, const GoldenLine& golden, bool path_said)
{
    const ReportLine read = read_of(golden);
    line.at = golden.at;
    line.text.clear();
    if (golden.too_long) {
        line.kind = Explained::long_line;
        line.length = golden.length;
    } else if (!read.cost.fits) {
        line.kind = Explained::cost_too_large;
        line.number = std::string(read.cost.text);
    } else if (read.cost.value != line.shortest || !number_form(line, read.cost, NumberPlace::cost)) {
        // A number written otherwise is named so only when its value is right:
        // a wrong value is told as wrong, quoted as written.
        line.said = read.cost.value;
        line.number = std::string(read.cost.text);
        line.kind = path_said   ? Explained::true_cost
                    : line.show ? Explained::cost_of_route
                                : Explained::cost_shortest;
        line.route = line.kept;
        line.cost = line.shortest;
    }
    keep(notes, line);
}
}  // namespace

// Whether the golden line, without what a hint names, is the report's line at
// place: at its own place the comparison may have seen that already.
bool same_as_report(const ReportView& view, const GoldenLine& golden, std::int64_t place)
{
    return (golden.at == place && !golden.differs) || golden.text == report_line_at(view, place);
}

void explain_record(Explanations& notes, const ReportView& view, int record, const GoldenLine& path_line,
                    const GoldenLine* cost_line)
{
    const std::int64_t place = 2 * std::int64_t{record};
    const bool path_same = same_as_report(view, path_line, place);
    const bool cost_same = cost_line != nullptr && same_as_report(view, *cost_line, place + 1);
    if (path_same && cost_same) {
        return;
    }
    Explanation line =
        note(Explained::not_report_line, path_line.at, view.pairs[static_cast<std::size_t>(record)]);
    line.show = view.graph->mode == Mode::show_path;
    line.num = view.graph->num;
    line.shortest = kept_cost(view, record);
    if (line.show) {
        line.kept = kept_route(view, record);
    }
    const Explanation base = line;
    bool path_said = false;
    if (!path_same && path_explained(line, view, path_line)) {
        keep(notes, line);
        path_said = true;
    }
    if (cost_line == nullptr) {
        keep(notes, note(Explained::no_cost_line, path_line.at + 1, base.pair));
        return;
    }
    if (!cost_same) {
        cost_explained(notes, base, *cost_line, path_said);
    }
}
