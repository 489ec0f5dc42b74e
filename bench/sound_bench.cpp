// The sound player's look after a frame, on the race scene and on one with 700 more levels: the cues (the
// plays since the last look and the voices still sounding) against a walk over every object's components.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "app/bot/autoplay.h"
#include "app/bot/race_driver.h"
#include "bench/race_content.h"
#include "engine/builtins.h"
#include "render/sound_cues.h"

namespace ps::bench {
namespace {

// What a sync found by looking at every object: the sounding sources.
int walk_every_object(const Engine& e) {
  int sounding = 0;
  for (const auto& o : e.objects()) {
    if (o->destroyed()) continue;
    for (const auto& c : o->components()) {
      if (c->type().key != type_key<AudioSource>()) continue;
      const auto& s = static_cast<const AudioSource&>(*c);
      sounding += s.is_active_and_enabled() && s.is_playing();
    }
  }
  return sounding;
}

template <class F>
double seconds_of(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The bot races the first two levels; after each frame both ways look, each timed on its own.
void BM_SoundSync(benchmark::State& state) {
  const int extra = static_cast<int>(state.range(0));
  auto rt =
      race_runtime(state, "sound_" + std::to_string(extra), 0, extra ? scaled_content(extra) : content_dir());
  if (!rt) return;
  Engine& e = rt->engine();
  SoundCues cues;
  double cue_time = 0, walk_time = 0;
  int looks = 0, starts = 0, sounding = 0;
  for (auto _ : state) {
    Autoplay bot(*rt);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    RaceDriver driver(*rt, bot, {0, 1}, false, quiet);
    while (!rt->finished()) {
      rt->step();
      cue_time += seconds_of([&] { starts += static_cast<int>(cues.look(e).starts.size()); });
      walk_time += seconds_of([&] { sounding += walk_every_object(e); });
      ++looks;
    }
    std::fclose(quiet);
  }
  benchmark::DoNotOptimize(sounding);
  state.counters["objects"] = static_cast<double>(e.objects().size());
  state.counters["cues"] = cue_time / looks;
  state.counters["walk"] = walk_time / looks;
  state.counters["starts"] = starts;
}
BENCHMARK(BM_SoundSync)->Arg(0)->Arg(700)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps::bench
