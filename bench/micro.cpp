// Micro-benchmarks of the solver's and the harness's steps at the largest size,
// each beside its plain textbook version from reference/, on the same data:
// the relaxation of 101 vertices (dense, sparse, tie-heavy), the Show-path
// report of a complete graph, and the comparison of two equal 20,200-line files.
// They print figures only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

#include "compare_per_line.h"
#include "harness/compare.h"
#include "plain.h"
#include "solver/graph.h"
#include "solver/report.h"
#include "solver/solve.h"

namespace {
// A graph of MAXNUM vertices: each edge present with the given chance, weights 1..max_weight.
Graph make_graph(double density, int max_weight)
{
    std::mt19937 random(MAXNUM);
    Graph graph;
    graph.num = MAXNUM;
    graph.mode = Mode::show_path;
    graph.weight.assign(cell_of(MAXNUM, MAXNUM, 0), 0);
    for (int i = 0; i < MAXNUM; ++i) {
        for (int k = 0; k < MAXNUM; ++k) {
            const bool edge = i != k && std::bernoulli_distribution(density)(random);
            graph.weight[cell_of(MAXNUM, i, k)] =
                edge ? std::uniform_int_distribution<int>(1, max_weight)(random) : 0;
        }
    }
    return graph;
}

// The solver's entry (the matrices loaded, then relaxed) beside the plain load and triple loop.
template <bool Plain>
void BM_relax(benchmark::State& state)
{
    const Graph graph =
        make_graph(static_cast<double>(state.range(0)) / 100, static_cast<int>(state.range(1)));
    HeapMatrices matrices;
    const Workspace work = heap_workspace(matrices);
    for (auto _ : state) {
        if (Plain) {
            plain_load(graph, work.cost, work.from);
            plain_relax(graph.num, work.cost, work.from);
        } else {
            benchmark::DoNotOptimize(solve_graph(graph, work));
        }
        benchmark::DoNotOptimize(work.cost);
    }
}
// Arguments: edge density in percent, largest weight. Weights of 1 make every route a tie.
BENCHMARK_TEMPLATE(BM_relax, false)->Args({100, 1000000})->Args({5, 1000000})->Args({100, 1});
BENCHMARK_TEMPLATE(BM_relax, true)->Args({100, 1000000})->Args({5, 1000000})->Args({100, 1});

// The report of a relaxed complete graph, written into memory.
template <bool Plain>
void BM_report(benchmark::State& state)
{
    const Graph graph = make_graph(1.0, 100);
    HeapMatrices matrices;
    const Workspace work = heap_workspace(matrices);
    const Solution solution = solve_graph(graph, work);
    for (auto _ : state) {
        std::ostringstream sink;
        if (Plain) {
            plain_write_report(sink, true, graph.num, work.cost, work.from, nullptr);
        } else {
            write_report(sink, graph.mode, solution, work);
        }
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * graph.num * (graph.num - 1) * 2);
}
BENCHMARK_TEMPLATE(BM_report, false);
BENCHMARK_TEMPLATE(BM_report, true);

// Two equal files of that report, read from disk: the program's comparison in
// blocks, the per-line reference with std::getline.
template <bool Plain>
void BM_compare(benchmark::State& state)
{
    const Graph graph = make_graph(1.0, 100);
    HeapMatrices matrices;
    const Workspace work = heap_workspace(matrices);
    solve_graph(graph, work);
    std::ostringstream report;
    plain_write_report(report, true, graph.num, work.cost, work.from, nullptr);
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string yours_path = (dir / "apsp-bench-out.txt").string();
    const std::string golden_path = (dir / "apsp-bench-golden.txt").string();
    std::ofstream(yours_path) << report.str();
    std::ofstream(golden_path) << report.str();
    for (auto _ : state) {
        std::ostringstream verdict;
        if (Plain) {
            std::ifstream yours(yours_path);
            std::ifstream golden(golden_path);
            benchmark::DoNotOptimize(per_line_compare(yours, golden, verdict));
        } else {
            const Opened yours = open_to_read(yours_path.c_str(), Reading::bytes);
            const Opened golden = open_to_read(golden_path.c_str(), Reading::bytes);
            benchmark::DoNotOptimize(compare_lines(yours.fd, golden.fd, verdict));
            close_opened(yours);
            close_opened(golden);
        }
        benchmark::DoNotOptimize(verdict);
    }
    std::error_code ec;
    std::filesystem::remove(yours_path, ec);
    std::filesystem::remove(golden_path, ec);
}
BENCHMARK_TEMPLATE(BM_compare, false);
BENCHMARK_TEMPLATE(BM_compare, true);
}  // namespace

BENCHMARK_MAIN();
