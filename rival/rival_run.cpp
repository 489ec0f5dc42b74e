#include "rival/rival_run.h"

#include <cmath>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/path.h"
#include "engine/prefs.h"
#include "game/menu_statics.h"
#include "game/runner_state.h"
#include "game/saved.h"
#include "race/level_catalogue.h"
#include "race/race_result.h"
#include "racers/particles.h"

namespace ps {

int target_time_ms(float timeline_seconds) {
  return static_cast<int>(std::lround(static_cast<double>(timeline_seconds) * 1200.0));
}

GameObject& RivalRun::player() const {
  return race->Player.get();
}

GhostTrackKey RivalRun::track_key() const {
  return {level_, player().require_component<PathFollower>().duration()};
}

int RivalRun::target_ms() const {
  if (level_ >= levels::kLastLevel && before_.finished()) return before_.best_ms - 1;
  return target_time_ms(track_key().duration);
}

void RivalRun::on_start() {
  level_ = MenuStatics::CurrentLevel;
  before_ = read_record(engine(), level_);
}

// Race time counts from the start control's press, so a ghost and the run it replays line up step for step; a
// paused race's slow clock slows both alike. It goes on after the result, so a ghost still runs home.
void RivalRun::late_update() {
  double now = engine().clock().time();
  if (!started_) {
    if (RaceResult::phase() == RacePhase::Waiting) return;
    started_ = true;
    start_time_ = now;
  }
  step_ = static_cast<std::size_t>(std::lround((now - start_time_) * 60.0));
  if (over_) return;
  const auto& follower = player().require_component<PathFollower>();
  int state = static_cast<int>(runner_state(player().require_component<Animator>()));
  while (!too_long_ && track_.size() <= step_) too_long_ = !track_.push(follower.position(), state);
  if (!RaceResult::decided()) return;
  over_ = true;
  if (RaceResult::winner() == RaceSide::Player) finish();
}

void RivalRun::finish() {
  int time = static_cast<int>(std::lround((engine().clock().time() - start_time_) * 1000.0));
  int stars = star::kFinished;
  if (every_pickup_taken()) stars |= star::kEveryPickup;
  if (time <= target_ms()) stars |= star::kTargetTime;
  won_ = RunResult{time, stars};
  time_ms = time;
  stars_won = stars;
}

bool RivalRun::every_pickup_taken() const {
  for (const auto& o : engine().objects()) {
    if (!o->active_in_hierarchy()) continue;
    if (const auto* pickup = o->get_component<particles>();
        pickup && pickup->cash && pickup->cash->plays() == 0)
      return false;
  }
  return true;
}

std::optional<RecordUpdate> RivalRun::keep_record() {
  if (kept_ || !won_) return kept_;
  kept_ = improve(before_, *won_);
  new_best = kept_->new_best;
  Prefs::Batch together(engine().prefs());
  write_record(engine(), level_, kept_->record);
  // A run too long for a ghost still leaves none of a slower one behind it.
  if (kept_->new_best)
    saved::ghost(level_).write(engine(), too_long_ ? std::string() : encode_ghost(track_, track_key()));
  engine().log().info("level " + std::to_string(level_) + " record: " + std::to_string(won_->time_ms) +
                      " ms, " + std::to_string(star_count(won_->stars)) + " stars" +
                      (kept_->new_best ? ", new best" : ""));
  return kept_;
}

}  // namespace ps
