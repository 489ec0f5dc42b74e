#include "app/bot/race_watch.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/animator.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/path.h"
#include "game/runner_state.h"
#include "game/tags.h"
#include "race/path_input_demo.h"

namespace ps {

namespace {

// A runner meets the finish trigger this far before its line ends: the trigger's half depth and the
// runner's own radius.
constexpr float kFinishReach = 1.4f;
// In view of the race camera, which rides 7 m behind the runner: from beside the camera to far up the track.
constexpr float kSightBehind = 4, kSightAhead = 30;

float seconds_left(const GameObject& o) {
  const auto* f = o.get_component<PathFollower>();
  if (!f || !f->has_timeline() || f->speed <= 0) return 0;
  // The player's timeline runs at the runner's own pace.
  if (const auto* r = o.get_component<PathInputDemo>())
    return (r->duration - r->progress - kFinishReach / f->speed) * 10 / r->speedMultiplier;
  return f->duration() - f->position() - kFinishReach / f->speed;
}

}  // namespace

bool RaceWatch::crossed(const Runner& r) const {
  const auto* a = r.object ? r.object->get_component<Animator>() : nullptr;
  return a && runner_state(*a) == RunnerState::Celebrating;
}

void RaceWatch::frame(const Engine& e) {
  if (!found_) {
    found_ = true;
    player_.object = e.find_with_tag(tags::kPlayer);
    for (const char* tag : {"oppoch1", "oppoch2", "oppoch3"})
      if (ObjRef o = e.find_with_tag(tag)) opponents_[static_cast<std::size_t>(opponent_count_++)].object = o;
  }
  if (settled_ || !player_.object) return;
  const auto opponents = std::span(opponents_).first(static_cast<std::size_t>(opponent_count_));
  const bool player_first = crossed(player_);
  const bool opponent_first =
      std::any_of(opponents.begin(), opponents.end(), [&](const Runner& r) { return crossed(r); });
  if (player_first || opponent_first) {
    settled_ = true;
    // The finish line stops the losing side in the frame of the crossing: its last frame's distance counts.
    if (player_first && opponent_count_ > 0) {
      float nearest = std::numeric_limits<float>::infinity();
      for (const Runner& r : opponents) nearest = std::min(nearest, r.left);
      margin_ = nearest - Clock::kFrameSeconds;
    } else if (opponent_first) {
      margin_ = -(player_.left - Clock::kFrameSeconds);
    }
    return;
  }
  const Transform& me = player_.object->transform();
  Vec3 ahead = me.forward();
  ahead.y = 0;
  ahead = normalized(ahead);
  bool seen = false;
  for (Runner& r : opponents) {
    if (!r.object) continue;
    r.left = seconds_left(*r.object);
    const float along = dot(r.object->transform().position() - me.position(), ahead);
    seen = seen || (along >= -kSightBehind && along <= kSightAhead);
  }
  player_.left = seconds_left(*player_.object);
  ++frames_;
  sighted_ += seen;
}

}  // namespace ps
