/*
 * Drives a list of levels through the game's own controls, one small decision per frame.
 * before_frame moves through the phases: Loading presses "tap" and starts the bot and the watch,
 * Racing waits for a result or a timeout, and Leaving presses "restart" for the next level. settle
 * closes each race by storing and printing its row. When the list is used up, the summary is
 * printed and the runtime is finished.
 */
#include "app/bot/race_driver.h"

#include "app/bot/autoplay.h"
#include "app/runtime/controls.h"
#include "app/runtime/number_text.h"
#include "app/runtime/runtime.h"
#include "engine/button.h"
#include "engine/type_registry.h"
#include "game/menu_statics.h"
#include "game/scenes.h"
#include "race/race_result.h"

namespace ps {

namespace {

constexpr double kRaceTimeout = 180;  // real seconds before a level counts as not finished
constexpr double kControlWait = 30;   // real seconds for the start or restart control to become pressable
// Knock-downs are counted by this exact log text, so a change to the logged line must be made here
// too.
constexpr const char* kKnockDownLine = "player hit an obstacle";

}  // namespace

RaceDriver::RaceDriver(Runtime& runtime, Autoplay& bot, std::vector<int> levels, bool json, std::FILE* out)
    : rt_(runtime), bot_(bot), levels_(std::move(levels)), json_(json), out_(out) {
  // Room for every row up front, so a long run's heap does not step as the list grows.
  results_.reserve(levels_.size());
  before_frame_ = rt_.add_before_frame([this] { before_frame(); });
}

// Only the down half of a press; before_frame sends the up half on its next call, so at most one
// control is held by the driver at a time.
bool RaceDriver::press(std::string_view name) {
  ControlLookup l = find_pressable(rt_.engine(), name);
  if (!l.button) return false;
  rt_.pointer(*l.button, PointerPhase::Down);
  held_ = l.button;
  held_object_ = ObjRef(&l.button->game_object());
  return true;
}

void RaceDriver::before_frame() {
  Engine& e = rt_.engine();
  if (held_) {
    // The button is a raw pointer, so the release is sent only while the reference to its object
    // still holds.
    if (held_object_) rt_.pointer(*held_, PointerPhase::Up);
    held_ = nullptr;
    return;
  }
  // Reached on the frame after the last race settles, or one later if a timeout pressed pause,
  // since that release comes first.
  if (current_ >= levels_.size()) {
    print_summary();
    return rt_.finish(0);
  }
  int level = levels_[current_];
  // Racing is exempt because it has its own, longer limit below; running out of time here ends the
  // whole run with status 1.
  if (phase_ != Phase::Racing && seconds_in_phase() > kControlWait)
    return rt_.finish(1, "level " + std::to_string(level) + ": no " +
                             (phase_ == Phase::Loading ? "start control (tap)" : "restart control") +
                             " could be pressed for " + show_number(kControlWait) + " s");
  switch (phase_) {
    case Phase::Loading:
      // press comes last in the test, so nothing is pressed until the race scene is current and no
      // load is pending.
      if (e.scene_name() != scenes::kRace.name || e.scene_load_pending() || !press("tap")) return;
      race_start_time_ = e.clock().time();
      knocks_at_start_ = e.log().count(kKnockDownLine);
      bot_.set_enabled(true);
      watch_.begin();
      enter(Phase::Racing);
      return;
    case Phase::Racing: {
      // The watch sees the frame before the result is checked, so a crossing in this frame still
      // gets its margin before settle reads it.
      watch_.frame(e);
      if (RaceResult::finished()) return settle(RaceResult::winner() == RaceSide::Player ? "won" : "lost");
      if (seconds_in_phase() > kRaceTimeout) {
        settle("timeout");
        press("pause");
      }
      return;
    }
    case Phase::Leaving:
      // The next level is written in the same frame as the press, ahead of the release one frame
      // later.
      if (current_ < levels_.size() && press("restart")) {
        MenuStatics::CurrentLevel = levels_[current_];
        enter(Phase::Loading);
      }
      return;
  }
}

void RaceDriver::settle(const std::string& outcome) {
  Engine& e = rt_.engine();
  // Switching the bot off also lets go of the hold control, so it does not stay pressed into the
  // next race.
  bot_.set_enabled(false);
  // The log's count runs on across races, so the row takes the difference: 3 lines at the start
  // and 5 now make 2 knock-downs.
  RaceRow r{levels_[current_],
            outcome,
            e.clock().time() - race_start_time_,
            static_cast<int>(e.log().count(kKnockDownLine) - knocks_at_start_),
            watch_.margin(),
            watch_.in_sight()};
  results_.push_back(r);
  print_row(r);
  // Moves on only after the row has read levels_[current_]; from here current_ names the next
  // level, or the end of the list.
  ++current_;
  enter(Phase::Leaving);
}

void RaceDriver::enter(Phase p) {
  phase_ = p;
  phase_start_frame_ = rt_.frame();
}

// Time is counted in runtime frames since enter(), not read from the engine's clock as
// game_seconds is.
double RaceDriver::seconds_in_phase() {
  return static_cast<double>(rt_.frame() - phase_start_frame_) * Clock::kFrameSeconds;
}

void RaceDriver::print_row(const RaceRow& r) {
  // settle stores the row before printing it, so a size of 1 means this is the first row and the
  // header is due.
  if (results_.size() == 1 && !json_)
    std::fprintf(out_, "level  result   game_s  knock_downs  margin_s  in_sight\n");
  const std::string margin = r.margin ? fixed_number(*r.margin, 2) : "";
  if (json_)
    std::fprintf(out_,
                 "{\"kind\":\"race\",\"level\":%d,\"result\":\"%s\",\"game_seconds\":%s,\"knock_downs\":%d,"
                 "\"margin_seconds\":%s,\"in_sight\":%s}\n",
                 r.level, r.outcome.c_str(), fixed_number(r.game_seconds, 3).c_str(), r.knock_downs,
                 r.margin ? margin.c_str() : "null", fixed_number(r.in_sight, 3).c_str());
  else
    std::fprintf(out_, "%5d  %-7s %7s  %11d  %8s  %8s\n", r.level, r.outcome.c_str(),
                 fixed_number(r.game_seconds, 2).c_str(), r.knock_downs, r.margin ? margin.c_str() : "-",
                 fixed_number(r.in_sight, 2).c_str());
}

void RaceDriver::print_summary() {
  int won = 0, knocks = 0;
  double seconds = 0;
  for (const RaceRow& r : results_) {
    won += r.outcome == "won";
    knocks += r.knock_downs;
    seconds += r.game_seconds;
  }
  int n = static_cast<int>(results_.size());
  // Timeouts count as levels but not as wins: 3 won of 4 gives 75. An empty list gives 0 instead
  // of dividing by zero.
  double rate = n ? 100.0 * won / n : 0;
  if (json_)
    std::fprintf(out_,
                 "{\"kind\":\"race_summary\",\"levels\":%d,\"won\":%d,\"win_rate\":%s,\"game_seconds\":%s,"
                 "\"knock_downs\":%d}\n",
                 n, won, fixed_number(rate, 1).c_str(), fixed_number(seconds, 3).c_str(), knocks);
  else
    std::fprintf(out_, "won %d of %d levels (%s%%), %s game seconds, %d knock-downs\n", won, n,
                 fixed_number(rate, 1).c_str(), fixed_number(seconds, 2).c_str(), knocks);
  std::fflush(out_);
}

}  // namespace ps
