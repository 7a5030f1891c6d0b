// Solver benchmarks over the game's level set: the proof of every level one
// by one (positions searched as a counter) and of all 80 together, and the
// difficulty measure of the whole set.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "solver/levelset.h"
#include "puzzle/solver.h"

namespace {

const std::vector<level_record>& level_set() {
  static std::vector<level_record> set = [] {
    std::vector<level_record> s;
    std::string error;
    if (!read_level_set(level_set_path(), &s, &error)) {
      fprintf(stderr, "bench_solver: %s\n", error.c_str());
      exit(1);
    }
    return s;
  }();
  return set;
}

void BM_SolveLevel(benchmark::State& state) {
  const level_record& l = level_set()[static_cast<std::size_t>(state.range(0) - 1)];
  board_t b = l.board();
  long nodes = 0;
  for (auto _ : state) {
    solve_result r = solve_board(b);
    if (r.status != solve_found) state.SkipWithError("level not proven");
    nodes = r.nodes;
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveLevel)->DenseRange(1, 80)->Unit(benchmark::kMillisecond);

void BM_SolveAllLevels(benchmark::State& state) {
  long nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const level_record& l : level_set()) {
      solve_result r = solve_board(l.board());
      if (r.status != solve_found) state.SkipWithError("level not proven");
      nodes += r.nodes;
    }
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

void BM_MeasureAllLevels(benchmark::State& state) {
  long nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const level_record& l : level_set()) nodes += measure_level(l.board(), l.solution).nodes;
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_MeasureAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
