// Level generator benchmarks: the time to produce one accepted candidate of
// each group (walks until one succeeds, the solver's proof and the
// difficulty measure), with the walks tried per accepted level as a counter.
#include <benchmark/benchmark.h>

#include "levels/generator.h"
#include "puzzle/solver.h"

namespace {

void BM_AcceptedLevel(benchmark::State& state) {
  const int group = static_cast<int>(state.range(0));
  std::mt19937 rng(1234u + static_cast<unsigned>(group));
  long walks = 0, accepted = 0;
  for (auto _ : state) {
    while (true) {
      gen_params p = group_preset(group, rng);
      gen_candidate c;
      walks++;
      if (!generate_candidate(p, rng, &c)) continue;
      if (solve_board(c.board).status != solve_found) continue;
      benchmark::DoNotOptimize(measure_level(c.board, c.plan));
      accepted++;
      break;
    }
  }
  state.counters["walks_per_level"] = accepted ? static_cast<double>(walks) / accepted : 0;
}
BENCHMARK(BM_AcceptedLevel)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
// Large levels take seconds each (mostly the measure): a fixed count of them.
BENCHMARK(BM_AcceptedLevel)->DenseRange(6, 8)->Iterations(6)->Unit(benchmark::kMillisecond);

// The walk alone, without the proof.
void BM_PlannedWalk(benchmark::State& state) {
  std::mt19937 rng(99);
  for (auto _ : state) {
    gen_params p = group_preset(8, rng);
    gen_candidate c;
    benchmark::DoNotOptimize(generate_candidate(p, rng, &c));
  }
}
BENCHMARK(BM_PlannedWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
