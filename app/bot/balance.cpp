/*
 * Plays every level in a headless-style loop and prints how the races ended as a table.
 * print_balance calls play_levels once per runner with the careful bot and once more with the
 * style that never lets go. Each call builds its own Runtime, steps it until the driver finishes
 * it, and hands back one row per race.
 */
#include "app/bot/balance.h"

#include <memory>
#include <string>

#include "app/runtime/number_text.h"
#include "app/runtime/runtime.h"
#include "game/menu_statics.h"
#include "game/saved.h"
#include "game/scenes.h"
#include "race/level_catalogue.h"

namespace ps {

namespace {

// Runner indexes 0 to 3; the table's header text names a column for each, so the two change
// together.
constexpr int kRunners = 4;

// Without a margin the cell shows the outcome word. The plus is added by hand, because a negative
// number brings its own minus.
std::string margin_text(const RaceRow& r) {
  if (!r.margin) return r.outcome == "won" ? "won" : r.outcome;
  return (*r.margin >= 0 ? "+" : "") + fixed_number(*r.margin, 1);
}

}  // namespace

std::vector<RaceRow> play_levels(const BalanceRun& run) {
  RuntimeOptions ro;
  ro.content_dir = run.content_dir;
  Runtime rt(ro);
  rt.boot();
  rt.engine().prefs().set_int(saved::kSelectedCar.key, run.runner);
  rt.engine().prefs().set_int(saved::purchased_car(run.runner).key, 1);
  rt.step();
  // Set before the scene loads, as the driver expects the race scene to come up with its first
  // level; front() needs a non-empty list.
  MenuStatics::CurrentLevel = run.levels.front();
  rt.engine().load_scene(scenes::kRace.name);
  rt.step();
  Autoplay bot(rt, run.style);
  // The driver prints as it goes, but only its results() are wanted here, so the text goes to a
  // temporary file.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> rows(std::tmpfile(), &std::fclose);
  RaceDriver driver(rt, bot, run.levels, false, rows.get());
  while (!rt.finished()) rt.step();
  return driver.results();
}

void print_balance(const std::filesystem::path& content_dir, std::FILE* out) {
  std::vector<int> all;
  for (int l = 0; l <= levels::kLastLevel; ++l) all.push_back(l);
  std::vector<std::vector<RaceRow>> bot;
  for (int runner = 0; runner < kRunners; ++runner)
    bot.push_back(play_levels({content_dir, runner, Autoplay::Style::Careful, all}));
  const auto holder = play_levels({content_dir, 0, Autoplay::Style::NeverLetGo, all});
  std::fprintf(out,
               "seconds ahead of the nearest opponent at the line (negative: behind the winner)\n"
               "level  opps  runner0  runner1  runner2  runner3  never_let_go  in_sight0\n");
  int holder_wins = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::fprintf(out, "%5d  %4d", all[i] + 1, levels::opponent_count(all[i]));
    for (const auto& runs : bot) std::fprintf(out, "  %7s", margin_text(runs[i]).c_str());
    holder_wins += holder[i].outcome == "won";
    std::fprintf(out, "  %12s  %8s%%\n", margin_text(holder[i]).c_str(),
                 fixed_number(100 * bot[0][i].in_sight, 0).c_str());
  }
  std::fprintf(out, "never let go wins %d of %zu levels\n", holder_wins, all.size());
}

}  // namespace ps
