// Micro-benchmarks of the solver's and the harness's steps at the largest size,
// each beside its plain textbook version from reference/, on the same data:
// the relaxation of 101 vertices (dense, sparse, tie-heavy), the Show-path
// report of a complete graph, and the comparison of two equal 20,200-line files.
// They print figures only.
#include <benchmark/benchmark.h>

#include <cstring>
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
#include "solver/solver.h"

namespace {
int graph_cost[MAXNUM][MAXNUM];
int graph_from[MAXNUM][MAXNUM];

// A graph of MAXNUM vertices: each edge present with the given chance, weights 1..max_weight.
void make_graph(double density, int max_weight)
{
    std::mt19937 random(MAXNUM);
    num = MAXNUM;
    for (int i = 0; i < num; ++i) {
        for (int k = 0; k < num; ++k) {
            const bool edge = i != k && std::bernoulli_distribution(density)(random);
            cost[i][k] = edge ? std::uniform_int_distribution<int>(1, max_weight)(random) : INF;
        }
    }
    init_from();
    std::memcpy(graph_cost, cost, sizeof cost);
    std::memcpy(graph_from, from, sizeof from);
}

void restore_graph()
{
    std::memcpy(cost, graph_cost, sizeof cost);
    std::memcpy(from, graph_from, sizeof from);
}

template <void (*Relax)()>
void BM_relax(benchmark::State& state)
{
    make_graph(static_cast<double>(state.range(0)) / 100, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        restore_graph();
        Relax();
        benchmark::DoNotOptimize(cost);
    }
}
// Arguments: edge density in percent, largest weight. Weights of 1 make every route a tie.
BENCHMARK_TEMPLATE(BM_relax, relax)->Args({100, 1000000})->Args({5, 1000000})->Args({100, 1});
BENCHMARK_TEMPLATE(BM_relax, plain_relax)->Args({100, 1000000})->Args({5, 1000000})->Args({100, 1});

// The report of a relaxed complete graph, written into memory.
template <bool Plain>
void BM_report(benchmark::State& state)
{
    make_graph(1.0, 100);
    relax();
    std::stringbuf sink;
    std::streambuf* const console = std::cout.rdbuf(&sink);
    for (auto _ : state) {
        sink.str("");
        if (Plain) {
            plain_write_report(true);
        } else {
            std::istringstream mode("Show-path");
            std::streambuf* const input = std::cin.rdbuf(mode.rdbuf());
            InputProblem problem;
            write_report(problem);
            std::cin.rdbuf(input);
        }
    }
    std::cout.rdbuf(console);
    state.SetItemsProcessed(state.iterations() * num * (num - 1) * 2);
}
BENCHMARK_TEMPLATE(BM_report, false);
BENCHMARK_TEMPLATE(BM_report, true);

// Two equal files of that report, read from disk: the program's comparison in
// blocks, the per-line reference with std::getline.
template <bool Plain>
void BM_compare(benchmark::State& state)
{
    make_graph(1.0, 100);
    relax();
    std::ostringstream report;
    std::streambuf* const console = std::cout.rdbuf(report.rdbuf());
    plain_write_report(true);
    std::cout.rdbuf(console);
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
