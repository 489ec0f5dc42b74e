// Plays many races back to back in one headless game, as the all-levels run does, and checks that none gets
// stuck, nothing faults, and the live heap stays flat once every bounded window of the game is full.
//   soak_runner --content DIR --races N [--judge-heap] [--ads NETWORK SETTING VALUE]...
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bot/autoplay.h"
#include "app/bot/race_driver.h"
#include "app/runtime/runtime.h"
#include "engine/button.h"
#include "engine/log.h"
#include "game/menu_statics.h"
#include "game/scenes.h"
#include "race/level_catalogue.h"
#include "services/queue_analytics.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace ps {
namespace {

// Game seconds without a race ending before the run counts as stuck: longer than any race plus its result
// panel, its ads and the reload.
constexpr double kStuckSeconds = 600;
// Growth of the live heap beyond the baseline round's peak that still counts as flat.
constexpr double kFlatSlackBytes = 16 << 10;
// Races in a round: each level once, so one round's peak compares with another's.
constexpr int kRound = levels::kLastLevel + 1;

double live_heap_bytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<double>(mallinfo2().uordblks);
#endif
}

// The windows that grow until full: the log's recent lines and counted texts, the analytics' recent events.
std::string window_fill(Runtime& rt) {
  const Log& log = rt.engine().log();
  return "log lines " + std::to_string(log.recent().size()) + "/" + std::to_string(Log::kRecentLines) +
         ", counted texts " + std::to_string(log.counted_texts()) + "/" + std::to_string(Log::kCountedTexts) +
         ", events " + std::to_string(rt.services().analytics().recent().size()) + "/" +
         std::to_string(QueueAnalytics::kRecentEvents);
}

bool windows_full(Runtime& rt) {
  const Log& log = rt.engine().log();
  return log.recent().size() == Log::kRecentLines && log.counted_texts() == Log::kCountedTexts &&
         rt.services().analytics().recent().size() == QueueAnalytics::kRecentEvents;
}

// What a player could press now, to tell where a stuck run stands.
std::string pressable_controls(const Engine& e) {
  std::string out;
  for (const auto& o : e.objects())
    if (const auto* b = o->get_component<Button>(); b && o->active_in_hierarchy() && b->interactable)
      out += " " + o->path();
  return out.empty() ? " none" : out;
}

struct AdSetting {
  std::string network, setting;
  double value;
};

struct Options {
  std::filesystem::path content;
  int races = 50;
  bool judge_heap = false;  // a run too short to judge the heap fails
  std::vector<AdSetting> ads;
};

[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(
      stderr,
      "soak_runner: %s\nusage: soak_runner --content DIR --races N [--judge-heap] [--ads NETWORK SETTING "
      "VALUE]...\n",
      problem.c_str());
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&] {
      if (++i >= argc) usage(a + " needs a value");
      return std::string(argv[i]);
    };
    if (a == "--content") {
      o.content = next();
    } else if (a == "--races") {
      o.races = std::atoi(next().c_str());
    } else if (a == "--judge-heap") {
      o.judge_heap = true;
    } else if (a == "--ads") {
      AdSetting s{next(), next(), 0};
      s.value = std::atof(next().c_str());
      o.ads.push_back(s);
    } else {
      usage("unknown argument " + a);
    }
  }
  if (o.content.empty() || o.races < 1) usage("--content and a positive --races are needed");
  return o;
}

int soak(const Options& o) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pathsprint-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) usage("cannot make a data folder");
  const std::filesystem::path data = pattern;

  std::vector<int> levels;
  for (int i = 0; i < o.races; ++i) levels.push_back(i % kRound);

  int code = 0;
  std::size_t faults = 0, done = 0;
  // The baseline is the peak over the round that follows the filling of every window; later rounds
  // are measured against it.
  std::size_t filled_at = 0;
  double first_peak = 0, baseline_peak = 0, later_peak = 0;
  std::string outcome_counts, fill_at_end;
  {
    RuntimeOptions ro;
    ro.content_dir = o.content;
    ro.data_dir = data;
    Runtime rt(ro);
    rt.engine().add_fault_listener([&](const std::string& line) {
      if (faults++ < 5) std::fprintf(stderr, "soak: %s\n", line.c_str());
    });
    for (const AdSetting& s : o.ads) rt.set_ad_setting(s.network, s.setting, s.value);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    Autoplay bot(rt);
    RaceDriver driver(rt, bot, levels, false, quiet);
    rt.boot();
    rt.step();
    MenuStatics::CurrentLevel = levels.front();
    rt.engine().load_scene(scenes::kRace.name);

    std::uint64_t last_progress = rt.frame();
    while (!rt.finished()) {
      rt.step();
      if (driver.results().size() > done) {
        done = driver.results().size();
        last_progress = rt.frame();
        const double heap = live_heap_bytes();
        if (done <= static_cast<std::size_t>(kRound)) first_peak = std::max(first_peak, heap);
        if (filled_at == 0 && windows_full(rt)) {
          filled_at = done;
          std::printf("soak: every bounded window full after %zu races (%s)\n", done,
                      window_fill(rt).c_str());
        } else if (filled_at > 0) {
          double& peak = done <= filled_at + kRound ? baseline_peak : later_peak;
          peak = std::max(peak, heap);
        }
        if (done % 50 == 0)
          std::printf("soak: %zu/%d races, live heap %.1f MB, %zu faults\n", done, o.races, heap / 1e6,
                      faults);
      } else if (static_cast<double>(rt.frame() - last_progress) * Clock::kFrameSeconds > kStuckSeconds) {
        std::fprintf(
            stderr, "soak: stuck after %zu races in scene %s, time scale %g; controls that take a press:%s\n",
            done, rt.engine().scene_name().c_str(), rt.engine().clock().time_scale(),
            pressable_controls(rt.engine()).c_str());
        code = 1;
        break;
      }
    }
    if (code == 0 && rt.exit_code() != 0) {
      std::fprintf(stderr, "soak: the run ended with %d: %s\n", rt.exit_code(), rt.finish_message().c_str());
      code = 1;
    }
    int won = 0, lost = 0, timeout = 0;
    for (const RaceResult& r : driver.results())
      (r.outcome == "won" ? won : r.outcome == "lost" ? lost : timeout)++;
    outcome_counts = std::to_string(won) + " won, " + std::to_string(lost) + " lost, " +
                     std::to_string(timeout) + " not finished";
    if (timeout > 0) code = 1;
    fill_at_end = window_fill(rt);
    std::fclose(quiet);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);

  std::printf("soak: %zu of %d races (%s), %zu faults, live heap peak %.2f MB in the first %d races\n", done,
              o.races, outcome_counts.c_str(), faults, first_peak / 1e6, kRound);
  const std::size_t judged_from = filled_at + kRound;
  if (filled_at == 0 || done < judged_from + kRound) {
    if (filled_at == 0)
      std::printf("soak: heap not judged: the bounded windows are not full yet (%s)\n", fill_at_end.c_str());
    else
      std::printf("soak: heap not judged: the windows filled after %zu races, judging needs %zu\n", filled_at,
                  judged_from + kRound);
    if (o.judge_heap) code = 1;
  } else {
    const bool flat = later_peak <= baseline_peak + kFlatSlackBytes;
    std::printf(
        "soak: live heap peak %.3f MB over races %zu-%zu (windows full), %.3f MB over the %zu races after "
        "(%+.3f KB a race)%s\n",
        baseline_peak / 1e6, filled_at + 1, judged_from, later_peak / 1e6, done - judged_from,
        (later_peak - baseline_peak) / static_cast<double>(done - judged_from) / 1e3,
        flat ? "" : ": GROWING");
    if (!flat) code = 1;
  }
  if (faults > 0) {
    std::fprintf(stderr, "soak: %zu faults\n", faults);
    code = 1;
  }
  if (static_cast<int>(done) != o.races) code = 1;
  return code;
}

}  // namespace
}  // namespace ps

int main(int argc, char** argv) {
  return ps::soak(ps::parse(argc, argv));
}
