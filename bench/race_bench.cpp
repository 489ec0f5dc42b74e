// The real race scene: frame step with every level loaded, trigger detection, and load time.
#include <benchmark/benchmark.h>

namespace ps::bench {
namespace {

void BM_RaceFrame(benchmark::State& state) {
  state.SkipWithError("race scene not in content/ yet");
}
BENCHMARK(BM_RaceFrame);
void BM_RaceTriggers(benchmark::State& state) {
  state.SkipWithError("race scene not in content/ yet");
}
BENCHMARK(BM_RaceTriggers);
void BM_RaceTriggersBrute(benchmark::State& state) {
  state.SkipWithError("race scene not in content/ yet");
}
BENCHMARK(BM_RaceTriggersBrute);
void BM_RaceSceneLoad(benchmark::State& state) {
  state.SkipWithError("race scene not in content/ yet");
}
BENCHMARK(BM_RaceSceneLoad);
void BM_WindowFps(benchmark::State& state) {
  state.SkipWithError("window front end not built");
}
BENCHMARK(BM_WindowFps);

}  // namespace
}  // namespace ps::bench
