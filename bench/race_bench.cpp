// The real race scene from content/: frame step with every level loaded and the bot racing, the engine's
// trigger detection against brute force on the scene's own colliders, and parse + build time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/bot/autoplay.h"
#include "app/bot/race_driver.h"
#include "app/runtime/content_files.h"
#include "app/runtime/runtime.h"
#include "bench/bench_env.h"
#include "bench/contest.h"
#include "bench/race_content.h"
#include "engine/collider.h"
#include "engine/file_text.h"
#include "game/menu_statics.h"
#include "game/scenes.h"
#include "game/tags.h"
#include "race/level_catalogue.h"

namespace ps::bench {
namespace {

double percentile(std::vector<double>& sorted, double p) {
  return sorted[std::min(sorted.size() - 1,
                         static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

// Every level raced by the bot in one game. Only the engine's frame is timed (the bot and the driver act
// before it), and frames that end in a scene load are left out: those are the load's cost, not a frame's.
void BM_RaceFrame(benchmark::State& state) {
  auto rt = race_runtime(state, "race_frame", 0);
  if (!rt) return;
  std::vector<int> levels;
  for (int l = 0; l <= levels::kLastLevel; ++l) levels.push_back(l);
  Autoplay bot(*rt);
  std::FILE* quiet = std::fopen("/dev/null", "w");
  RaceDriver driver(*rt, bot, levels, false, quiet);
  std::chrono::steady_clock::time_point frame_start;
  Connection timing = rt->add_before_frame([&] { frame_start = std::chrono::steady_clock::now(); });
  bool loaded = false;
  Connection loads = rt->engine().add_scene_listener([&](int, const std::string&) { loaded = true; });

  std::vector<double> frames;
  std::size_t load_frames = 0;
  for (auto _ : state) {
    while (!rt->finished()) {
      loaded = false;
      rt->step();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - frame_start).count();
      if (loaded)
        ++load_frames;
      else
        frames.push_back(s);
    }
  }
  std::fclose(quiet);
  if (frames.empty() || driver.results().size() != levels.size()) {
    state.SkipWithError("the bot did not get through every level");
    return;
  }
  std::sort(frames.begin(), frames.end());
  state.counters["p50"] = percentile(frames, 0.50);
  state.counters["p90"] = percentile(frames, 0.90);
  state.counters["p99"] = percentile(frames, 0.99);
  state.counters["max"] = frames.back();
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["load_frames"] = static_cast<double>(load_frames);
}
BENCHMARK(BM_RaceFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The enabled colliders on active objects, in scene order: what the engine hands its physics each frame.
std::vector<Collider*> live_colliders(Engine& e) {
  std::vector<Collider*> out;
  for (const auto& o : e.objects())
    if (o->active_in_hierarchy())
      for (const auto& c : o->components())
        if (c->enabled() && c->type().key == type_key<Collider>())
          out.push_back(static_cast<Collider*>(c.get()));
  return out;
}

// The engine's contact step against testing every pair of the same colliders' exact shapes, on the scene
// as a level starts.
void BM_RaceTriggers(benchmark::State& state) {
  auto rt = race_runtime(state, "race_triggers", static_cast<int>(state.range(0)));
  if (!rt) return;
  const auto live = live_colliders(rt->engine());
  PhysicsWorld& world = rt->engine().physics();
  std::size_t brute_pairs = 0;
  auto brute = [&] {
    std::vector<WorldShape> shapes;
    shapes.reserve(live.size());
    for (Collider* c : live) shapes.push_back(c->world_shape());
    brute_pairs = 0;
    for (std::size_t i = 0; i < live.size(); ++i)
      for (std::size_t j = i + 1; j < live.size(); ++j)
        if (&live[i]->game_object() != &live[j]->game_object() && overlaps(shapes[i], shapes[j]))
          ++brute_pairs;
    benchmark::DoNotOptimize(brute_pairs);
  };
  Contest c({{"engine", [&] { benchmark::DoNotOptimize(world.step(live).data()); }}, {"brute", brute}});
  for (auto _ : state) c.round();
  c.report(state);
  state.counters["engine_pairs"] = static_cast<double>(world.touching_pairs());
  state.counters["brute_pairs"] = static_cast<double>(brute_pairs);
  state.SetLabel(std::to_string(live.size()) + " live colliders");
}
// At the start of the first and the last level.
BENCHMARK(BM_RaceTriggers)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// Parse + build of the race scene, as a load from the menu does (the parsed file is dropped each time).
void BM_RaceSceneLoad(benchmark::State& state) {
  auto rt = race_runtime(state, "race_load", 0);
  if (!rt) return;
  Engine& e = rt->engine();
  const int race = scenes::kRace.index;
  for (auto _ : state) {
    e.scenes().at(race).parsed.reset();
    e.load_scene_now(race);
  }
  state.counters["objects"] = static_cast<double>(e.objects().size());
}
BENCHMARK(BM_RaceSceneLoad)->Unit(benchmark::kMillisecond);

// Scene size against cost: the race scene with more inactive levels, as a bigger game would hold. Counters:
// objects, load (parse + build, seconds), and the whole frame while the bot races the first three levels
// (bot and engine, seconds: median and P99).
void BM_SceneScale(benchmark::State& state) {
  const int extra = static_cast<int>(state.range(0));
  auto rt = race_runtime(state, "scale_" + std::to_string(extra), 0, scaled_content(extra));
  if (!rt) return;
  Engine& e = rt->engine();
  const int race = *e.scenes().index_of(scenes::kRace.name);
  double load = 0;
  int loads = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    e.scenes().at(race).parsed.reset();
    e.load_scene_now(race);
    load += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++loads;
  }
  state.counters["objects"] = static_cast<double>(e.objects().size());
  state.counters["load"] = load / loads;
  e.load_scene(scenes::kRace.name);
  rt->step();
  rt->step();
  Autoplay bot(*rt);
  std::FILE* quiet = std::fopen("/dev/null", "w");
  RaceDriver driver(*rt, bot, {0, 1, 2}, false, quiet);
  std::vector<double> frames;
  while (!rt->finished()) {
    const auto start = std::chrono::steady_clock::now();
    rt->step();
    frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::fclose(quiet);
  std::sort(frames.begin(), frames.end());
  state.counters["frame_p50"] = percentile(frames, 0.5);
  state.counters["frame_p99"] = percentile(frames, 0.99);
}
BENCHMARK(BM_SceneScale)->Arg(0)->Arg(100)->Arg(400)->Arg(700)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps::bench
