// Plays many races back to back in one headless run of the program (the all-levels table, round after
// round) and checks that none gets stuck, nothing faults, and the live heap stays flat once every bounded
// window of the game is full.
//   soak_runner --content DIR --races N [--judge-heap] [--ads NETWORK SETTING VALUE]...
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run.h"
#include "app/runtime/runtime.h"
#include "engine/button.h"
#include "engine/log.h"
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

// Watches the run from inside: a race ends with its win or loss event; the heap is sampled then.
struct Watch {
  Watch(const Options& options, std::FILE* to) : o(options), out(to) {}
  const Options& o;
  std::FILE* out;
  Runtime* rt = nullptr;
  int code = 0;
  std::size_t faults = 0, done = 0, started = 0, won = 0, unfinished = 0;
  std::uint64_t last_progress = 0;
  // The baseline is the peak over the round that follows the filling of every window; later rounds
  // are measured against it.
  std::size_t filled_at = 0;
  double first_peak = 0, baseline_peak = 0, later_peak = 0;
  std::string fill_at_end;
  std::vector<Connection> listening;

  void attach(Runtime& runtime) {
    rt = &runtime;
    listening.push_back(rt->engine().add_fault_listener([this](const std::string& line) {
      if (faults++ < 5) std::fprintf(stderr, "soak: %s\n", line.c_str());
    }));
    for (const AdSetting& s : o.ads) rt->set_ad_setting(s.network, s.setting, s.value);
    // A tap on the start control begins a race; one begun while the last has no result left it unfinished.
    listening.push_back(rt->add_input_listener([this](std::uint64_t, const InputEvent& in) {
      if (in.kind != InputEvent::Kind::PointerDown || in.target != "tap") return;
      if (started++ > done) ++unfinished;
    }));
    listening.push_back(rt->add_journal_listener([this](const JournalEntry& e) {
      if (e.kind != "event") return;
      const std::string& name = e.fields.front().second;
      const bool win = name.starts_with("\"race_win_");
      if (win || name.starts_with("\"race_lose_")) race_ended(win);
    }));
    listening.push_back(rt->add_before_frame([this] { check_progress(); }));
  }

  void race_ended(bool win) {
    won += win;
    last_progress = rt->frame();
    const double heap = live_heap_bytes();
    if (++done <= static_cast<std::size_t>(kRound)) first_peak = std::max(first_peak, heap);
    if (filled_at == 0 && windows_full(*rt)) {
      filled_at = done;
      std::fprintf(out, "soak: every bounded window full after %zu races (%s)\n", done,
                   window_fill(*rt).c_str());
    } else if (filled_at > 0) {
      double& peak = done <= filled_at + kRound ? baseline_peak : later_peak;
      peak = std::max(peak, heap);
    }
    if (done % 50 == 0)
      std::fprintf(out, "soak: %zu/%d races, live heap %.1f MB, %zu faults\n", done, o.races, heap / 1e6,
                   faults);
    if (static_cast<int>(done) == o.races) {
      fill_at_end = window_fill(*rt);
      rt->finish(0);
    }
  }

  void check_progress() {
    if (static_cast<double>(rt->frame() - last_progress) * Clock::kFrameSeconds <= kStuckSeconds) return;
    std::fprintf(stderr,
                 "soak: stuck after %zu races in scene %s, time scale %g; controls that take a press:%s\n",
                 done, rt->engine().scene_name().c_str(), rt->engine().clock().time_scale(),
                 pressable_controls(rt->engine()).c_str());
    code = 1;
    rt->finish(1, "stuck");
  }
};

// Plays the races through the program's own run: the all-levels table, as many rounds as they need.
int soak(const Options& o) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pathsprint-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) usage("cannot make a data folder");
  const std::filesystem::path data = pattern;

  // The table's rows go nowhere; the soak's own lines to what was standard output.
  std::fflush(stdout);
  std::FILE* out = fdopen(dup(STDOUT_FILENO), "w");
  const int null = ::open("/dev/null", O_WRONLY);
  if (!out || null < 0 || dup2(null, STDOUT_FILENO) < 0) usage("cannot set up the output");
  ::close(null);
  std::setvbuf(out, nullptr, _IOLBF, 0);

  Watch w(o, out);
  const int rounds = (o.races + kRound - 1) / kRound;
  const int exit = run_cli({"--headless", "--race", "all", "--rounds", std::to_string(rounds), "--content",
                            o.content.string(), "--data-dir", data.string()},
                           nullptr, [&w](Runtime& rt) { w.attach(rt); });
  int code = w.code;
  if (code == 0 && exit != 0) {
    std::fprintf(stderr, "soak: the run ended with %d\n", exit);
    code = 1;
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);

  std::fprintf(
      out,
      "soak: %zu of %d races (%zu won, %zu lost, %zu not finished), %zu faults, live heap peak %.2f MB "
      "in the first %d races\n",
      w.done, o.races, w.won, w.done - w.won, w.unfinished, w.faults, w.first_peak / 1e6, kRound);
  if (w.unfinished > 0) code = 1;
  const std::size_t judged_from = w.filled_at + kRound;
  if (w.filled_at == 0 || w.done < judged_from + kRound) {
    if (w.filled_at == 0)
      std::fprintf(out, "soak: heap not judged: the bounded windows are not full yet (%s)\n",
                   w.fill_at_end.c_str());
    else
      std::fprintf(out, "soak: heap not judged: the windows filled after %zu races, judging needs %zu\n",
                   w.filled_at, judged_from + kRound);
    if (o.judge_heap) code = 1;
  } else {
    const bool flat = w.later_peak <= w.baseline_peak + kFlatSlackBytes;
    std::fprintf(
        out,
        "soak: live heap peak %.3f MB over races %zu-%zu (windows full), %.3f MB over the %zu races after "
        "(%+.3f KB a race)%s\n",
        w.baseline_peak / 1e6, w.filled_at + 1, judged_from, w.later_peak / 1e6, w.done - judged_from,
        (w.later_peak - w.baseline_peak) / static_cast<double>(w.done - judged_from) / 1e3,
        flat ? "" : ": GROWING");
    if (!flat) code = 1;
  }
  if (w.faults > 0) {
    std::fprintf(stderr, "soak: %zu faults\n", w.faults);
    code = 1;
  }
  if (static_cast<int>(w.done) != o.races) code = 1;
  std::fclose(out);
  return code;
}

}  // namespace
}  // namespace ps

int main(int argc, char** argv) {
  return ps::soak(ps::parse(argc, argv));
}
