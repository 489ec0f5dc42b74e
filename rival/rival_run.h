// RivalRun: times the player's race, keeps its ghost track step by step, and once the win panel opens keeps
// the run's record (best time, stars) and, for a new best, its ghost. It changes nothing of the race.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/type_registry.h"
#include "game/level_record.h"
#include "race/game_manager.h"
#include "rival/ghost_track.h"

namespace ps {

class RivalRun : public Component {
 public:
  static constexpr std::string_view kTypeName = "RivalRun";
  static void reflect(TypeBuilder<RivalRun>& b) {
    b.field("race", &RivalRun::race)
        .state("time_ms", &RivalRun::time_ms)
        .state("stars_won", &RivalRun::stars_won)
        .state("new_best", &RivalRun::new_best);
  }

  CompRef<GameManager> race;
  // The won run, for scripts: its time, the stars it earned, and whether it was kept as the new best.
  int time_ms = 0;
  int stars_won = 0;
  bool new_best = false;

  // Race steps (1/60 s of race time) since the race started, counted on after the result too: where a
  // ghost of this level stands now.
  std::size_t step() const { return step_; }
  bool started() const { return started_; }
  // The player's winning run, from the frame the runner crossed the line.
  const std::optional<RunResult>& won() const { return won_; }
  const GhostTrack& track() const { return track_; }
  // This level's runner timeline, as a ghost of it must match.
  GhostTrackKey track_key() const;
  // The best time this level's run is measured against: its own best on the last level, where the ghost
  // is the rival, else the level's target.
  int target_ms() const;

  // Writes the won run's record, and its ghost when it is a new best; once per race, later calls return
  // the same answer. Nothing without a won run.
  std::optional<RecordUpdate> keep_record();

  void on_start() override;
  void late_update() override;

 private:
  GameObject& player() const;
  void finish();
  bool every_pickup_taken() const;

  bool started_ = false;
  bool over_ = false;
  bool too_long_ = false;  // the run outlasted what a ghost keeps
  double start_time_ = 0;
  std::size_t step_ = 0;
  int level_ = 0;
  LevelRecord before_;
  GhostTrack track_;
  std::optional<RunResult> won_;
  std::optional<RecordUpdate> kept_;
};

// A level's target time: runner 0 running its whole timeline without a stop, and a fifth more.
int target_time_ms(float timeline_seconds);

}  // namespace ps
