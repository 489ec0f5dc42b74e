// The whole game process: every level played headless by the autoplay bot (wall time, peak memory), and
// the window at 1280x720 under Xvfb on the software renderer (frame rate, peak memory).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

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

// Ten seconds of level 1 raced by the bot; the window reports its frame rates when asked to.
void BM_WindowFps(benchmark::State& state) {
  const char* xvfb = "/usr/bin/xvfb-run";
  if (!std::filesystem::exists(env().app) || !std::filesystem::exists(xvfb)) {
    state.SkipWithError("pathsprint or xvfb-run missing");
    return;
  }
  const auto dir = env().scratch / "window";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto log = dir / "out.txt";
  for (auto _ : state)
    run_child(
        xvfb,
        {"-a", "-s", "-screen 0 1280x720x24", env().app.string(), "--race", "0", "--autoplay", "--data-dir",
         (dir / "data").string(), "--screenshot-after", "10", (dir / "shot.png").string()},
        {"PATHSPRINT_WINDOW_STATS=1", "LIBGL_ALWAYS_SOFTWARE=1"}, log);
  const std::string text = read_whole_file(log).text;
  double fps = 0, seconds = 0, low = 0, high = 0, mb = 0;
  const auto at = text.find("window: median");
  if (at == std::string::npos ||
      std::sscanf(text.c_str() + at,
                  "window: median %lf fps over %lf s (min %lf, max %lf), peak memory %lf MB", &fps, &seconds,
                  &low, &high, &mb) != 5) {
    state.SkipWithError(text.find("no window") != std::string::npos
                            ? "window front end not built"
                            : ("no frame rates: " + text.substr(0, 120)).c_str());
    return;
  }
  state.counters["fps"] = fps;
  state.counters["fps_min"] = low;
  state.counters["peak_mb"] = mb;
}
BENCHMARK(BM_WindowFps)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ps::bench
