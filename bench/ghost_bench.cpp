// Ghosts: how many bytes the best run of each level takes in the store, over every level the bot wins.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/bot/autoplay.h"
#include "app/bot/race_driver.h"
#include "bench/race_content.h"
#include "game/saved.h"
#include "race/level_catalogue.h"
#include "rival/ghost_track.h"

namespace ps::bench {
namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The bot races all 51 levels in one game with runner 0; each level it wins leaves its ghost.
void BM_GhostBytes(benchmark::State& state) {
  auto rt = race_runtime(state, "ghost_bytes", 0);
  if (!rt) return;
  std::vector<int> levels;
  for (int l = 0; l <= levels::kLastLevel; ++l) levels.push_back(l);
  std::vector<double> bytes, chars;
  for (auto _ : state) {
    Autoplay bot(*rt);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    RaceDriver driver(*rt, bot, levels, false, quiet);
    while (!rt->finished()) rt->step();
    std::fclose(quiet);
    for (int l : levels) {
      const std::string text = saved::ghost(l).read(rt->engine());
      if (text.empty()) continue;
      bytes.push_back(static_cast<double>(encoded_ghost_bytes(text)));
      chars.push_back(static_cast<double>(text.size()));
    }
  }
  if (bytes.empty()) {
    state.SkipWithError("the bot won no level");
    return;
  }
  state.counters["median_bytes"] = median(bytes);
  state.counters["max_bytes"] = *std::max_element(bytes.begin(), bytes.end());
  state.counters["median_stored_chars"] = median(chars);
  state.counters["ghosts"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_GhostBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps::bench
