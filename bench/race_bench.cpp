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
#include "engine/collider.h"
#include "engine/file_text.h"
#include "game/menu_statics.h"
#include "game/scenes.h"
#include "game/tags.h"
#include "race/level_catalogue.h"

namespace ps::bench {
namespace {

std::filesystem::path content_dir() {
  return env().source_dir / "content";
}

// A headless game on the real content with the race scene loaded at `level`; null, with the benchmark
// skipped and the reason given, when the content is not there or does not load.
std::unique_ptr<Runtime> race_runtime(benchmark::State& state, const std::string& name, int level,
                                      const std::filesystem::path& content = content_dir()) {
  if (!std::filesystem::is_regular_file(content_files(content).settings)) {
    state.SkipWithError("no content/ yet");
    return nullptr;
  }
  RuntimeOptions ro;
  ro.content_dir = content;
  ro.data_dir = env().scratch / name;
  std::filesystem::remove_all(ro.data_dir);
  try {
    auto rt = std::make_unique<Runtime>(ro);
    rt->boot();
    rt->step();
    MenuStatics::CurrentLevel = level;
    rt->engine().load_scene(scenes::kRace.name);
    rt->step();  // the scene loads at the end of this frame
    rt->step();  // and starts in this one: the level is picked and shown
    return rt;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

double percentile(std::vector<double>& sorted, double p) {
  return sorted[std::min(sorted.size() - 1,
                         static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

// The content with `levels` more levels in the race scene, all inactive, ten moving obstacles each; the
// copy lives in the scratch folder. The largest size stays under the scene's collider limit.
std::filesystem::path scaled_content(int levels) {
  const auto dir = env().scratch / ("content_" + std::to_string(levels));
  std::filesystem::remove_all(dir);
  std::filesystem::copy(content_dir(), dir, std::filesystem::copy_options::recursive);
  const FileText race = read_whole_file(dir / scenes::kRace.file);
  std::string text = race.text;
  std::string extra;
  for (int l = 0; l < levels; ++l) {
    extra += ",{\"name\":\"extra_" + std::to_string(l) + "\",\"active\":false,\"children\":[" +
             "{\"name\":\"track\",\"position\":[0,0.01,60],\"scale\":[10,0.02,120],\"components\":[" +
             "{\"type\":\"MeshRenderer\",\"shape\":\"cube\"}]}";
    for (int o = 0; o < 10; ++o)
      extra += ",{\"name\":\"obstacle_" + std::to_string(o) + "\",\"tag\":\"" + std::string(tags::kObstacle) +
               "\",\"position\":[0,0.5," + std::to_string(10 + o * 10) + "],\"components\":[" +
               "{\"type\":\"Slider\",\"travel\":[3,0,0],\"period\":4}," +
               "{\"type\":\"Collider\",\"shape\":\"box\",\"trigger\":true,\"size\":[1,1,1]}," +
               "{\"type\":\"MeshRenderer\",\"shape\":\"cube\"}]}";
    extra += "]}";
  }
  // The scene's objects are its last member: the extra levels go at the end of that list.
  text.insert(text.rfind(']'), extra);
  std::ofstream(dir / scenes::kRace.file, std::ios::binary) << text;
  return dir;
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
  rt->add_before_frame([&] { frame_start = std::chrono::steady_clock::now(); });
  bool loaded = false;
  rt->engine().add_scene_listener([&](int, const std::string&) { loaded = true; });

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
