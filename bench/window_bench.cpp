// The game a player sees, side by side with a peer 3D game from Debian on the same software renderer and
// X server: CPU per frame and frame rate of a race, CPU while the main menu stands still, peak memory, and
// exec to the first frame beside a bare GL window's. Each figure is the median of several runs, ours and the
// peer's alternating, each measured by bench/window_cpu.sh the same way (process CPU over a span after the
// race has started, frames from Mesa's HUD, so the splash and loading are left out; the first frame by a
// probe preloaded into each program).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_env.h"
#include "bench/child_process.h"
#include "bench/figures.h"

namespace ps::bench {
namespace {

constexpr int kRuns = 3;
// A start is short and its spread wide: more runs for its median.
constexpr int kStartRuns = 7;

Measured measure(const std::string& who, const std::string& what, int width, int height) {
  const auto out = env().scratch / ("window_" + who + ".txt");
  run_child("/bin/bash",
            {(env().source_dir / "bench/window_cpu.sh").string(), who, what, std::to_string(width),
             std::to_string(height), env().app.string(), env().scratch.string()},
            {}, out);
  return read_figures(out, what == "first"             ? "first_wall_s"
                           : what == "memory"          ? "heap_own_mb"
                           : what == "hitch"           ? "worst_cpu_s"
                           : what.starts_with("wait-") ? "cores"
                           : what == "pacing"          ? "interval_p50_s"
                                                       : "cpu_per_frame");
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Arguments: 0 race, 1 menu, 2 first frame, 3 memory or 4 the worst frame with no shader cache (these two
// ours alone, once: the screen tour), 5-9 and 11 a screen where the player waits (ours alone, median of 3),
// width, height; 10 the intervals between frames over a race (ours alone, median of 3).
// Counters "<who>_<figure>" for who in ours, peer and, for the first frame, floor (a bare GL window).
void BM_Window(benchmark::State& state) {
  if (!std::filesystem::exists(env().app)) {
    state.SkipWithError("pathsprint not built");
    return;
  }
  const std::string what =
      std::array{"race",     "menu",      "first",      "memory",          "hitch",  "wait-pause",
                 "wait-win", "wait-lose", "wait-store", "wait-race_start", "pacing", "wait-menu"}
          .at(static_cast<std::size_t>(state.range(0)));
  const bool tour = what == "memory" || what == "hitch";
  const bool ours_only = tour || what.starts_with("wait-") || what == "pacing";
  const int repeats = what == "first" ? kStartRuns : tour ? 1 : kRuns;
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  std::map<std::string, std::map<std::string, std::vector<double>>> runs;  // who -> figure -> values
  std::string peer_note, ours_note;
  for (auto _ : state)
    for (int i = 0; i < repeats; ++i)
      for (const std::string who : {"ours", "peer", "floor"}) {
        if (who == "floor" && what != "first") continue;  // the floor has a first frame only
        if (who != "ours" && ours_only) continue;
        const Measured m = measure(who, what, width, height);
        if (who != "floor") (who == "ours" ? ours_note : peer_note) = m.skipped;
        for (const auto& [name, v] : m.figures) runs[who][name].push_back(v);
      }
  if (runs["ours"].empty()) {
    state.SkipWithError(ours_note.c_str());
    return;
  }
  for (const auto& [who, figures] : runs)
    for (const auto& [name, values] : figures) state.counters[who + "_" + name] = median(values);
  if (runs["peer"].empty() && !ours_only) state.SetLabel("peer: " + peer_note);
}
BENCHMARK(BM_Window)
    ->Args({0, 1280, 720})
    ->Args({0, 1920, 1080})
    ->Args({1, 1280, 720})
    ->Args({2, 1280, 720})
    ->Args({3, 1280, 720})
    ->Args({4, 1280, 720})
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int waiting = 5; waiting <= 11; ++waiting) b->Args({waiting, 1280, 720});
    })
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ps::bench
