// The whole game process: every level played headless by the autoplay bot, wall time and peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/bench_env.h"
#include "bench/child_process.h"

namespace ps::bench {
namespace {

void BM_HeadlessAllLevels(benchmark::State& state) {
  if (!std::filesystem::exists(env().app)) {
    state.SkipWithError("pathsprint not built");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    const ChildResult r = run_child(env().app, {"--headless", "--race", "all", "--autoplay"});
    if (r.exit_code != 0) {
      state.SkipWithError(("pathsprint exited with " + std::to_string(r.exit_code)).c_str());
      return;
    }
    peak = std::max(peak, r.peak_mb);
  }
  state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_HeadlessAllLevels)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps::bench
