// The intro clip as the window plays it: the committed file's size, and the time to decode each frame to
// RGBA (inflate, undo the frame difference, look up the palette), over every frame of the clip in order.
#include <benchmark/benchmark.h>

#include "bench/bench_env.h"
#include "engine/file_text.h"
#include "services/clip_file.h"

namespace ps::bench {
namespace {

void BM_ClipDecode(benchmark::State& state) {
  const FileText file = read_whole_file(env().source_dir / "content" / "intro.clip");
  if (!file.ok()) {
    state.SkipWithError("content/intro.clip cannot be read");
    return;
  }
  std::vector<std::uint8_t> rgba;
  int frames = 0;
  for (auto _ : state) {
    ClipFile clip(file.text);
    while (clip.next(rgba)) benchmark::DoNotOptimize(rgba.data());
    frames = clip.frame_count();
  }
  state.counters["per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["kb"] = static_cast<double>(file.text.size()) / 1000;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ClipDecode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps::bench
