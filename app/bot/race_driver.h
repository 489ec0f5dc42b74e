// Plays levels in turn with the bot as a player would, one printed row per level and a summary.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/race_watch.h"
#include "engine/object_ref.h"
#include "engine/signal.h"

namespace ps {

class Autoplay;
class Button;
class Runtime;

struct RaceRow {
  int level = 0;
  std::string outcome;  // "won", "lost", "timeout"
  double game_seconds = 0;
  int knock_downs = 0;
  std::optional<double> margin;  // seconds ahead of the nearest opponent at the line (negative: behind)
  double in_sight = 0;           // share of the race with an opponent in view
};

class RaceDriver {
 public:
  // Acts before every frame of the runtime; the race scene must be loading or loaded with the first level.
  RaceDriver(Runtime& runtime, Autoplay& bot, std::vector<int> levels, bool json, std::FILE* out);
  const std::vector<RaceRow>& results() const { return results_; }

 private:
  enum class Phase { Loading, Racing, Leaving };
  void before_frame();
  void enter(Phase p);
  double seconds_in_phase();
  bool press(std::string_view name);  // down now, up at the next frame; false when it cannot be pressed
  void settle(const std::string& outcome);
  void print_row(const RaceRow& r);
  void print_summary();

  Runtime& rt_;
  Autoplay& bot_;
  std::vector<int> levels_;
  bool json_;
  std::FILE* out_;
  std::size_t current_ = 0;
  Phase phase_ = Phase::Loading;
  ObjRef held_object_;
  Button* held_ = nullptr;
  std::uint64_t phase_start_frame_ = 0;
  double race_start_time_ = 0;
  std::size_t knocks_at_start_ = 0;
  std::vector<RaceRow> results_;
  RaceWatch watch_;
  Connection before_frame_;
};

}  // namespace ps
