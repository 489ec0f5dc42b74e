// Plays many races back to back in one headless game, as the all-levels run does, and checks that none gets
// stuck and that the live heap stays where the first round of levels left it.
//   soak_runner --content DIR --races N [--ads NETWORK SETTING VALUE]...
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
#include "game/menu_statics.h"
#include "game/scenes.h"
#include "race/level_catalogue.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace ps {
namespace {

// Game seconds without a race ending before the run counts as stuck: longer than any race plus its result
// panel, its ads and the reload.
constexpr double kStuckSeconds = 600;
// Growth of the live heap beyond the first round's peak that still counts as flat.
constexpr double kFlatSlackBytes = 1 << 20;
constexpr double kFlatSlackShare = 0.02;

double live_heap_bytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<double>(mallinfo2().uordblks);
#endif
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
  std::vector<AdSetting> ads;
};

[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(
      stderr,
      "soak_runner: %s\nusage: soak_runner --content DIR --races N [--ads NETWORK SETTING VALUE]...\n",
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
  for (int i = 0; i < o.races; ++i) levels.push_back(i % (levels::kLastLevel + 1));
  const int warm_up = std::min(o.races / 2, levels::kLastLevel + 1);

  int code = 0;
  std::size_t faults = 0, done = 0;
  double warm_peak = 0, later_peak = 0;
  std::string outcome_counts;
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
        double& peak = static_cast<int>(done) <= warm_up ? warm_peak : later_peak;
        peak = std::max(peak, heap);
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
    std::fclose(quiet);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);

  const bool flat = later_peak <= warm_peak + std::max(kFlatSlackBytes, kFlatSlackShare * warm_peak);
  const double per_race =
      done > static_cast<std::size_t>(warm_up)
          ? (later_peak - warm_peak) / static_cast<double>(done - static_cast<std::size_t>(warm_up))
          : 0;
  std::printf(
      "soak: %zu of %d races (%s), %zu faults, live heap peak %.2f MB in the first %d races, %.2f MB after "
      "(%+.2f KB a race)%s\n",
      done, o.races, outcome_counts.c_str(), faults, warm_peak / 1e6, warm_up, later_peak / 1e6,
      per_race / 1e3, flat ? "" : ": GROWING");
  if (static_cast<int>(done) != o.races || !flat) code = 1;
  return code;
}

}  // namespace
}  // namespace ps

int main(int argc, char** argv) {
  return ps::soak(ps::parse(argc, argv));
}
