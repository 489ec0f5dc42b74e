// `make bench`: runs every benchmark once, side by side, and prints the one table of figures and targets.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <string_view>
#include <utility>

#include "bench/bench_env.h"
#include "bench/table.h"

namespace ps::bench {

// The object is built on the first call and then shared by reference, so what main() and
// take_options() write into it is what the benchmarks read when they run. Being local, it is also
// ready for code that runs before main().
BenchEnv& env() {
  static BenchEnv e;
  return e;
}

namespace {

// In seconds, like the time figures it stands beside: about 16.7 ms.
constexpr double kFrameBudget = 1.0 / 60.0;

// The empty counter name marks the figure as the benchmark's own measured time rather than one of
// its counters. Its unit is seconds.
Figure time_of(std::string bench, double scale = 1) {
  return {std::move(bench), "", "s", scale};
}
// bench must be the registered name with its arguments, such as "BM_Dispatch/10000", and name the
// key the benchmark puts in state.counters. The scale turns a batch total into a cost per item:
// 1e-3 makes 50 us for 1 000 calls into 50 ns each. An empty unit is used for plain counts.
Figure counter(std::string bench, std::string name, std::string unit = "s", double scale = 1) {
  return {std::move(bench), std::move(name), std::move(unit), scale};
}

// The rows hold only names, scales and limits, no measured values, so the list can be built after
// the run. A renamed benchmark or counter has to be renamed here too, because the two are tied by
// text alone.
std::vector<Row> rows() {
  std::vector<Row> r;
  // A row whose reference is measured as well; the fixed amount stays 0. The limit is a number in
  // base units (seconds, MB, or a plain ratio) while the target is separate text, so a change to
  // one needs the same change to the other.
  auto vs = [&](std::string what, Figure ours, std::string ref_name, Figure ref, Check check = Check::None,
                double limit = 0, std::string target = "") {
    r.push_back({std::move(what),
                 std::move(ours),
                 std::move(ref),
                 std::move(ref_name),
                 0,
                 check,
                 limit,
                 std::move(target),
                 {}});
  };
  // A row set against a constant: the reference figure stays empty and the amount takes its place.
  // The amount is what the reader compares with and the limit is what the check uses, and the two
  // may differ.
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
                 {}});
  };

  // The limit is on the ratio of the two sides, so it holds on slow and fast machines alike: a
  // flat loop of 100 us allows the engine 150 us.
  vs("dispatch: 10 000 behaviours (one step each), one frame", counter("BM_Dispatch/10000", "engine"),
     "flat loop", counter("BM_Dispatch/10000", "flat"), Check::RatioAtMost, 1.5, "<= 1.5x");
  vs("dispatch: 1 000 behaviours (one step each), one frame", counter("BM_Dispatch/1000", "engine"),
     "flat loop", counter("BM_Dispatch/1000", "flat"), Check::RatioAtMost, 1.5, "<= 1.5x");
  vs("dispatch: 10 000 spinning props, one frame", counter("BM_DispatchSpin/10000", "engine"), "flat loop",
     counter("BM_DispatchSpin/10000", "flat"), Check::RatioAtMost, 1.5, "<= 1.5x");
  // With no check given, the row is for information and has no target to meet.
  budget("frame step, 1 000 behaviours", counter("BM_Dispatch/1000", "engine"), "budget", kFrameBudget);
  // Both sides time 1 000 calls, and the same 1e-3 on each gives the cost of one call without
  // changing their ratio.
  vs("delayed calls by name, a frame of 1 000 divided by 1 000", counter("BM_Calls", "by_name", "s", 1e-3),
     "direct call", counter("BM_Calls", "direct", "s", 1e-3));

  // The reference is the whole 16.7 ms frame, but the limit is far tighter at 10 us.
  budget("race frame step, median", counter("BM_RaceFrame", "p50"), "budget", kFrameBudget, Check::ValueBelow,
         10e-6, "< 10 us");
  budget("race frame step, P90", counter("BM_RaceFrame", "p90"), "budget", kFrameBudget);
  budget("race frame step, P99", counter("BM_RaceFrame", "p99"), "budget", kFrameBudget, Check::ValueBelow,
         50e-6, "< 50 us");

  // The first of each pair is the benchmark's argument, the second a label typed by hand that must
  // follow the scene's real size. The 700 extras add 8 400 objects, 12 each.
  for (const auto& [extra, objects] : {std::pair{"0", "1 259"}, std::pair{"700", "9 659"}}) {
    const std::string bench = std::string("BM_SoundSync/") + extra;
    vs(std::string("sound sync after a race frame, ") + objects + " objects: cues vs walking every object",
       counter(bench, "cues"), "walk", counter(bench, "walk"));
  }
  // The first and the last of the 51 levels.
  for (const char* level : {"0", "50"}) {
    const std::string bench = std::string("BM_RaceTriggers/") + level;
    vs(std::string("race scene triggers, level ") + level + " start: engine vs brute force",
       counter(bench, "engine"), "brute force", counter(bench, "brute"));
    // Names the pair counts of both sides, which should match because both search the same scene;
    // a faster search that missed pairs would prove nothing. back() is the row just added, so this
    // must directly follow its vs().
    r.back().agree_counter = {"engine_pairs", "brute_pairs"};
  }
  // The trailing /0 selects the cube layout; /1 is the track.
  for (const char* n : {"100", "1000", "10000"}) {
    const std::string bench = std::string("BM_BroadphaseVsBrute/") + n + "/0";
    vs(std::string("broadphase, ") + n + " moving boxes, cube: vs brute force", counter(bench, "ours"),
       "brute force", counter(bench, "brute"));
    r.back().agree_counter = {"ours_pairs", "brute_pairs"};
  }
  // Two sizes, two layouts and three Bullet variants make 12 combinations, of which the skip below
  // leaves 8.
  for (const char* n : {"1000", "10000"})
    for (const char* layout : {"0", "1"})
      for (const auto& [name, label] :
           {std::pair{"dbvt", "Bullet dbvt"}, std::pair{"sap", "Bullet 32-bit SAP"},
            std::pair{"sap_bare", "Bullet 32-bit SAP, no raycast accelerator"}}) {
        // The prefix matches both "sap" and "sap_bare", so the track is compared with dbvt alone.
        if (*layout == '1' && std::string(name).starts_with("sap")) continue;
        const std::string bench = std::string("BM_BroadphaseVsBullet/") + n + "/" + layout;
        vs(std::string("broadphase, ") + n + " moving boxes, " + (*layout == '1' ? "track" : "cube") +
               ": vs " + label,
           counter(bench, "ours"), label, counter(bench, name));
        // The variant's name doubles as its counter prefix: "dbvt" holds the time and "dbvt_pairs"
        // the count.
        r.back().agree_counter = {"ours_pairs", std::string(name) + "_pairs"};
      }
  // Each side is divided by its own number of boxes, so a ratio of 1 means the time grows in line
  // with the count. For example, 2 ms for 10 000 boxes is 200 ns each, and 10 us for 100 is 100 ns
  // each: a ratio of 2.
  for (const auto& [layout, name] : {std::pair{"0", "cube"}, std::pair{"1", "track"}})
    vs(std::string("broadphase time per box, 10 000 vs 100, ") + name,
       counter(std::string("BM_BroadphaseVsBrute/10000/") + layout, "ours", "s", 1e-4), "at 100",
       counter(std::string("BM_BroadphaseVsBrute/100/") + layout, "ours", "s", 1e-2));

  budget("race scene load (parse + build)", time_of("BM_RaceSceneLoad"), "target", 10e-3, Check::ValueBelow,
         10e-3, "< 10 ms");
  vs("race scene JSON parse: ours vs simdjson", counter("BM_JsonParse", "ours"), "simdjson DOM",
     counter("BM_JsonParse", "simdjson"));
  vs("race scene JSON parse: ours vs nlohmann-json", counter("BM_JsonParse", "ours"), "nlohmann",
     counter("BM_JsonParse", "nlohmann"));

  // The limit is an absolute time for our write; the file version is there for comparison.
  vs("prefs committed write (neither side fsyncs)", counter("BM_PrefsWrite", "prefs"), "temp+rename",
     counter("BM_PrefsWrite", "file"), Check::ValueBelow, 50e-6, "< 50 us");
  vs("prefs write + save (durable)", counter("BM_PrefsSave", "prefs"), "temp+fsync+rename",
     counter("BM_PrefsSave", "file"));
  vs("prefs win or purchase batch, synced (one sync)", counter("BM_PrefsWinBatch", "synced"), "not synced",
     counter("BM_PrefsWinBatch", "normal"));
  vs("prefs cached read", counter("BM_PrefsRead", "prefs", "s", 1e-3), "map read",
     counter("BM_PrefsRead", "file", "s", 1e-3), Check::ValueBelow, 100e-9, "< 100 ns");

  // Two seconds over 51 levels leaves about 39 ms for each.
  budget("headless: all 51 levels, autoplay, wall", time_of("BM_HeadlessAllLevels"), "target", 2.0,
         Check::ValueBelow, 2.0, "< 2 s");
  budget("headless: all 51 levels, peak memory", counter("BM_HeadlessAllLevels", "peak_mb", "MB"), "target",
         25, Check::ValueBelow, 25, "< 25 MB");
  budget("start-up: exec to exit of --version, median of 9", counter("BM_StartVersion", "median"), "target",
         0.05);
  // The arguments are scenario, width and height. The scenarios used below are 0 the race, 1 the
  // main menu, 2 the start to the first frame, 3 the screen tour for memory, 4 the tour without a
  // shader cache, 5 to 9 the waiting screens and 10 the frame pacing.
  for (const auto& [args, size] :
       {std::pair{"0/1280/720", "1280x720"}, std::pair{"0/1920/1080", "1920x1080"}}) {
    const std::string bench = std::string("BM_Window/") + args;
    vs(std::string("window race ") + size + ", CPU per frame (all threads), median of 3",
       counter(bench, "ours_cpu_per_frame"), "peer", counter(bench, "peer_cpu_per_frame"), Check::RatioAtMost,
       0.7, "<= 0.7x peer");
    vs(std::string("window race ") + size + ", frames per second, median of 3",
       counter(bench, "ours_fps", "fps"), "peer", counter(bench, "peer_fps", "fps"));
  }
  const std::string race = "BM_Window/0/1280/720";
  const std::string menu = "BM_Window/1/1280/720";
  vs("window main menu standing still, cores used", counter(menu, "ours_cores", "cores"), "peer",
     counter(menu, "peer_cores", "cores"), Check::ValueBelow, 0.5, "< 0.5 core");
  vs("window race 1280x720, peak memory", counter(race, "ours_rss_mb", "MB"), "peer",
     counter(race, "peer_rss_mb", "MB"));
  vs("window race 1280x720, memory less the GL driver's files (upper bound of its own)",
     counter(race, "ours_own_mb", "MB"), "peer", counter(race, "peer_own_mb", "MB"));
  // The whole screen tour: the heap the game's code and libraries keep live (the driver's counted apart) and
  // the resident part of the files it maps, the driver's left out.
  const std::string memory = "BM_Window/3/1280/720";
  budget("window screen tour 1280x720, own memory: heap + mapped files, GL driver left out",
         counter(memory, "ours_own_mb", "MB"), "target", 30, Check::ValueBelow, 30, "< 30 MB");
  // The heap probe keeps a separate peak for each side, so the two figures may come from different
  // moments and need not add up to a total that was ever live at once.
  vs("window screen tour 1280x720, own heap beside the GL driver's",
     counter(memory, "ours_heap_own_mb", "MB"), "driver", counter(memory, "ours_heap_driver_mb", "MB"));
  for (const auto& [index, screen] :
       {std::pair{"5", "pause panel"}, std::pair{"6", "win panel"}, std::pair{"7", "lose panel"},
        std::pair{"8", "store"}, std::pair{"9", "race start screen"}}) {
    budget(std::string("window ") + screen + " 1280x720, cores used while the player waits, median of 3",
           counter(std::string("BM_Window/") + index + "/1280/720", "ours_cores", "cores"), "target", 0.3,
           Check::ValueBelow, 0.3, "< 0.3 core");
  }
  const std::string pacing = "BM_Window/10/1280/720";
  budget("window race 1280x720, interval between frames, P50", counter(pacing, "ours_interval_p50_s"),
         "a refresh at 60 Hz", 1.0 / 60);
  // A refresh lasts 16.7 ms, so 18 ms leaves 1.3 ms for jitter. A frame that misses one refresh
  // takes about 33 ms and lies well outside.
  budget("window race 1280x720, interval between frames, P99", counter(pacing, "ours_interval_p99_s"),
         "a refresh at 60 Hz", 1.0 / 60, Check::ValueBelow, 0.018, "<= 18 ms");
  budget("window race 1280x720, interval between frames, the longest", counter(pacing, "ours_interval_max_s"),
         "a refresh at 60 Hz", 1.0 / 60);
  const std::string hitch = "BM_Window/4/1280/720";
  // Both figures come from the same run, so the ratio shows a hitch whatever the machine's speed:
  // with a median of 5 ms, the worst frame may take 10 ms.
  vs("window screen tour 1280x720, no shader cache: the worst frame after the splash (CPU between swaps)",
     counter(hitch, "ours_worst_cpu_s"), "the median frame", counter(hitch, "ours_median_cpu_s"),
     Check::RatioAtMost, 2, "<= 2x median");
  // The suffix completes the counter name. install_bench.cpp joins "ours" or "peer" to each word
  // the script prints, giving ours_packages or ours_packages_recommends.
  for (const auto& [suffix, label] :
       {std::pair{"", "Depends only"}, std::pair{"_recommends", "with Recommends"}}) {
    vs(std::string("install closure in a clean root, ") + label + ", packages",
       counter("BM_InstallClosure", std::string("ours_packages") + suffix, ""), "peer",
       counter("BM_InstallClosure", std::string("peer_packages") + suffix, ""));
    vs(std::string("install closure in a clean root, ") + label + ", installed size",
       counter("BM_InstallClosure", std::string("ours_installed_mb") + suffix, "MB"), "peer",
       counter("BM_InstallClosure", std::string("peer_installed_mb") + suffix, "MB"), Check::RatioAtMost, 1,
       "< peer");
  }
  // A start with its saves in place, timed by the same probe in every program: ours, a bare SDL window
  // whose GLES context clears once (what any program pays this X server and driver) and the peer.
  const std::string first = "BM_Window/2/1280/720";
  vs("window: exec to the first frame on screen, median of 7", counter(first, "ours_first_wall_s"), "peer",
     counter(first, "peer_first_wall_s"), Check::ValueBelow, 0.1, "< 0.1 s");
  // The difference between the two sides is what the game itself adds to the cost of the window
  // system and the driver.
  vs("window: exec to the first frame, beside a bare GL window", counter(first, "ours_first_wall_s"),
     "bare GL window", counter(first, "floor_first_wall_s"));
  vs("window: CPU (all threads) to the first frame, beside a bare GL window",
     counter(first, "ours_first_cpu_s"), "bare GL window", counter(first, "floor_first_cpu_s"));
  vs("window: CPU (all threads) to the first frame, beside the peer", counter(first, "ours_first_cpu_s"),
     "peer", counter(first, "peer_first_cpu_s"));
  // What the window plays before the menu, with zlib alone; the MP4 it replaced was 100 KB with 59 frames.
  budget("intro clip, decode per frame to RGBA (320x180, 60 frames)", counter("BM_ClipDecode", "per_frame"),
         "frame budget", kFrameBudget, Check::ValueBelow, 1e-3, "< 1 ms");
  budget("intro clip, file size", counter("BM_ClipDecode", "kb", "KB"), "twice the MP4", 200,
         Check::ValueBelow, 200, "< 200 KB");
  // The best run's ghost of each level the bot wins with runner 0, as the store keeps it (before base64).
  budget("ghost of a level's best run, bytes: median over the levels the bot wins",
         counter("BM_GhostBytes", "median_bytes", "B"), "a few KB", 4096, Check::ValueBelow, 4096, "< 4 KB");
  budget("ghost of a level's best run, bytes: the largest", counter("BM_GhostBytes", "max_bytes", "B"),
         "a few KB", 4096);
  budget("ghosts the bot's 51 levels left (levels won with runner 0)", counter("BM_GhostBytes", "ghosts", ""),
         "levels", 51);
  // Each side is the mean over the same number of frames, drawn in alternating order, so the
  // ghost's cost is the difference between them.
  vs("race frame 1280x720 drawn with the ghost vs without it, CPU (all threads)",
     counter("BM_GhostDraw", "with_ghost"), "without", counter("BM_GhostDraw", "without_ghost"));
  const std::string web = "BM_Web";
  vs("web page transfer, brotli (every file the player's page fetched, from nginx)",
     counter(web, "brotli_mb", "MB"), "gzip", counter(web, "gzip_mb", "MB"), Check::ValueBelow, 1.0,
     "< 1.0 MB");
  // What a phone pays first, each file sent as its brotli copy: the loading screen and its bar, then every
  // byte before the first frame.
  budget("web over a phone network (1.6 Mbit/s, 150 ms RTT): navigation to the progress bar, median of 3",
         counter(web, "phone_progress_s"), "target", 0.5, Check::ValueBelow, 0.5, "< 0.5 s");
  // At 1.6 Mbit/s the network moves 0.2 MB a second, so a transfer at the 1.0 MB limit alone takes
  // 5 s of these 6, before any round trips or start-up work.
  budget("web over a phone network: navigation to the first frame, median of 3",
         counter(web, "phone_first_frame_s"), "target", 6.0, Check::ValueBelow, 6.0, "< 6 s");
  // The splash holds the menu back 3 s of game time by design.
  budget("web over a phone network: navigation to the first menu frame, median of 3",
         counter(web, "phone_first_menu_s"), "first frame + 3 s", 9.0);
  budget("web second visit offline (the service worker's copy): navigation to the first frame, median of 3",
         counter(web, "offline_first_frame_s"), "target", 1.0);
  budget("web: navigation to the first frame (the splash), headless chromium, median of 3",
         counter(web, "first_frame_s"), "target", 1.0);
  // The reference comes from another benchmark, the window race, so a run filtered to the web
  // benchmark alone does not measure both sides.
  vs("web race 1280x720, frames per second: chromium (SwiftShader) vs window (llvmpipe)",
     counter(web, "fps", "fps"), "window", counter(race, "ours_fps", "fps"));
  vs("web race 1280x720, CPU per frame: all chromium processes vs the window's threads",
     counter(web, "cpu_per_frame"), "window", counter(race, "ours_cpu_per_frame"));
  return r;
}

// Our own options, taken out before Google Benchmark reads the rest.
void take_options(int& argc, char** argv) {
  // Starts at 1 so that argv[0], the program name, stays in place. kept never passes i, so moving
  // an argument down cannot overwrite one still to be read.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Cuts the option's name off by length alone, so it may be called only after starts_with() has
    // matched the same text: "--app=/x" gives "/x". A repeated option takes its last value.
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
  // argc is a reference, so the caller sees the shorter list and the library never meets our
  // options.
  argc = kept;
}

}  // namespace
}  // namespace ps::bench

int main(int argc, char** argv) {
  using namespace ps::bench;
  // These defaults come before take_options() so that the command line can replace them.
  env().source_dir = PS_SOURCE_DIR;
  env().scratch = std::filesystem::temp_directory_path() / "pathsprint_bench";
  take_options(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Our own options must be gone by now, or they would be reported here as unknown and end the
  // run. Nothing has been created on disk yet, so there is nothing to clean up.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Made only once the options are read, so a --scratch= path is honoured, and before the run,
  // because benchmarks write their files there.
  std::filesystem::create_directories(env().scratch);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  // Deletes the whole directory with all its contents, including one named by --scratch=, so that
  // must not be a place that holds anything else. The figures are already in the collector, so the
  // tables below do not need the files.
  std::filesystem::remove_all(env().scratch);
  print_table(std::cout, collector, rows());
  std::cout
      << "\nScene size against cost (race scene with more inactive levels of ten moving obstacles each):\n\n";
  // The benchmark is named here without its argument; the list gives the four sizes, and each
  // column is read at every one of them.
  print_series(std::cout, collector, "BM_SceneScale", "extra levels", {"0", "100", "400", "700"},
               {{"objects", counter("BM_SceneScale", "objects", "")},
                {"scene load (parse + build)", counter("BM_SceneScale", "load")},
                {"frame (bot + engine), median", counter("BM_SceneScale", "frame_p50")},
                {"frame, P99", counter("BM_SceneScale", "frame_p99")}});
  // A missed target does not change the exit code; it has to be read from the table.
  return 0;
}
