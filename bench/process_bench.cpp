// The whole game process headless: every level played by the autoplay bot (wall time, peak memory), and
// start-up alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_env.h"
#include "bench/child_process.h"
#include "engine/file_text.h"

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

// Exec to exit of `--version`: loading and relocating the binary's libraries, nothing of the game.
void BM_StartVersion(benchmark::State& state) {
  if (!std::filesystem::exists(env().app)) {
    state.SkipWithError("pathsprint not built");
    return;
  }
  std::vector<double> walls;
  for (auto _ : state) walls.push_back(run_child(env().app, {"--version"}).seconds);
  std::sort(walls.begin(), walls.end());
  state.counters["median"] = walls[walls.size() / 2];
}
BENCHMARK(BM_StartVersion)->Iterations(9)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps::bench
