// `make bench`: runs every benchmark once, side by side, and prints the one table of figures and targets.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <string_view>

#include "bench/bench_env.h"
#include "bench/table.h"

namespace ps::bench {

BenchEnv& env() {
  static BenchEnv e;
  return e;
}

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

Figure time_of(std::string bench, double scale = 1) {
  return {std::move(bench), "", "s", scale};
}
Figure counter(std::string bench, std::string name, std::string unit = "s") {
  return {std::move(bench), std::move(name), std::move(unit)};
}

std::vector<Row> rows() {
  std::vector<Row> r;
  auto vs = [&](std::string what, Figure ours, std::string ref_name, Figure ref, Check check = Check::None,
                double limit = 0, std::string target = "") {
    r.push_back({std::move(what), std::move(ours), std::move(ref), std::move(ref_name), 0, check, limit,
                 std::move(target), ""});
  };
  auto budget = [&](std::string what, Figure ours, std::string ref_name, double amount,
                    Check check = Check::None, double limit = 0, std::string target = "") {
    r.push_back({std::move(what),
                 std::move(ours),
                 {},
                 std::move(ref_name),
                 amount,
                 check,
                 limit,
                 std::move(target),
                 ""});
  };

  vs("dispatch: 10 000 behaviours, one frame", time_of("BM_EngineFrame/10000"), "flat loop",
     time_of("BM_FlatLoop/10000"), Check::RatioAtMost, 1.5, "<= 1.5x");
  vs("dispatch: 1 000 behaviours, one frame", time_of("BM_EngineFrame/1000"), "flat loop",
     time_of("BM_FlatLoop/1000"), Check::RatioAtMost, 1.5, "<= 1.5x");
  budget("frame step, 1 000 behaviours", time_of("BM_EngineFrame/1000"), "budget", kFrameBudget);
  vs("delayed call by name, per call (1 000 a frame)", time_of("BM_CallsPerFrame/1", 1e-3), "direct call",
     time_of("BM_CallsPerFrame/0", 1e-3));

  budget("race frame step, median", counter("BM_RaceFrame", "p50"), "budget", kFrameBudget, Check::ValueBelow,
         10e-6, "< 10 us");
  budget("race frame step, P90", counter("BM_RaceFrame", "p90"), "budget", kFrameBudget);
  budget("race frame step, P99", counter("BM_RaceFrame", "p99"), "budget", kFrameBudget, Check::ValueBelow,
         50e-6, "< 50 us");

  vs("race scene triggers: engine vs brute force", time_of("BM_RaceTriggers"), "brute force",
     time_of("BM_RaceTriggersBrute"));
  r.back().agree_counter = "pairs";
  for (const char* n : {"100", "1000", "10000"}) {
    vs(std::string("broadphase, ") + n + " moving boxes, cube: vs brute force",
       time_of(std::string("BM_BroadphaseOurs/") + n + "/0"), "brute force",
       time_of(std::string("BM_BroadphaseBrute/") + n + "/0"));
    r.back().agree_counter = "pairs";
  }
  const std::pair<const char*, const char*> bullets[] = {
      {"0", "BM_BroadphaseBulletDbvt"}, {"0", "BM_BroadphaseBulletSap"}, {"1", "BM_BroadphaseBulletDbvt"}};
  for (const char* n : {"1000", "10000"})
    for (const auto& [layout, bench] : bullets) {
      const std::string name = std::string(bench).ends_with("Dbvt") ? "Bullet dbvt" : "Bullet 32-bit SAP";
      const std::string args = std::string("/") + n + "/" + layout;
      vs(std::string("broadphase, ") + n + " moving boxes, " + (*layout == '1' ? "track" : "cube") + ": vs " +
             name,
         time_of("BM_BroadphaseOurs" + args), name, time_of(bench + args));
      r.back().agree_counter = "pairs";
    }
  for (const auto& [layout, name] : {std::pair{"0", "cube"}, std::pair{"1", "track"}})
    vs(std::string("broadphase time per box, 10 000 vs 100, ") + name,
       time_of(std::string("BM_BroadphaseOurs/10000/") + layout, 1e-4), "at 100",
       time_of(std::string("BM_BroadphaseOurs/100/") + layout, 1e-2));

  budget("race scene load (parse + build)", time_of("BM_RaceSceneLoad"), "target", 10e-3, Check::ValueBelow,
         10e-3, "< 10 ms");
  vs("race scene JSON parse: ours vs simdjson", time_of("BM_PsJson"), "simdjson DOM",
     time_of("BM_SimdjsonDom"));
  vs("race scene JSON parse: ours vs nlohmann-json", time_of("BM_PsJson"), "nlohmann",
     time_of("BM_Nlohmann"));

  vs("prefs committed write", time_of("BM_PrefsWrite"), "temp+rename", time_of("BM_FileStoreWrite"),
     Check::ValueBelow, 50e-6, "< 50 us");
  vs("prefs write + save (durable)", time_of("BM_PrefsWriteSave"), "temp+fsync+rename",
     time_of("BM_FileStoreWriteFsync"));
  vs("prefs cached read", time_of("BM_PrefsRead"), "map read", time_of("BM_FileStoreRead"), Check::ValueBelow,
     100e-9, "< 100 ns");

  budget("headless: all 51 levels, autoplay, wall", time_of("BM_HeadlessAllLevels"), "target", 2.0,
         Check::ValueBelow, 2.0, "< 2 s");
  budget("headless: all 51 levels, peak memory", counter("BM_HeadlessAllLevels", "peak_mb", "MB"), "target",
         40, Check::ValueBelow, 40, "< 40 MB");
  budget("window 1280x720, software renderer", counter("BM_WindowFps", "fps", "fps"), "target", 60);
  return r;
}

// Our own options, taken out before Google Benchmark reads the rest.
void take_options(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string_view name) { return a.substr(name.size()); };
    if (a.starts_with("--app="))
      env().app = std::string(value("--app="));
    else if (a.starts_with("--source="))
      env().source_dir = std::string(value("--source="));
    else if (a.starts_with("--scratch="))
      env().scratch = std::string(value("--scratch="));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
}

}  // namespace
}  // namespace ps::bench

int main(int argc, char** argv) {
  using namespace ps::bench;
  env().source_dir = PS_SOURCE_DIR;
  env().scratch = std::filesystem::temp_directory_path() / "pathsprint_bench";
  take_options(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::filesystem::create_directories(env().scratch);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::filesystem::remove_all(env().scratch);
  print_table(std::cout, collector, rows());
  return 0;
}
