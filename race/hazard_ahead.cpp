/*
 * Finds the next obstacle in front of a runner by comparing distances along its path. gather has
 * to succeed once before next is asked, since it builds the path and places the obstacles on it.
 */
#include "race/hazard_ahead.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/path.h"
#include "game/tags.h"

namespace ps {

namespace {

// How finely a place is found along the path.
constexpr float kStep = 0.5f;
// How far a runner can get along its path from one frame to the next, and then some.
constexpr float kFrameReach = 4;

}  // namespace

bool HazardAhead::gather(const Engine& e, const GameObject& runner) {
  const auto* follower = runner.get_component<PathFollower>();
  const WaypointPath* path = follower ? follower->path.raw() : nullptr;
  if (!path || path->points.size() < 2) return false;
  const std::vector<Vec3> points = path->world_points();
  path_.build(points);
  travelled_ = along_of(runner.transform().position(), 0, path_.length());
  obstacles_.clear();
  // Tag and place along the path are read once, so an obstacle retagged later still counts while
  // active.
  for (const auto& o : e.objects())
    if (o->active_in_hierarchy() && o->tag() == tags::kObstacle)
      obstacles_.emplace_back(ObjRef(o.get()), along_of(o->transform().position(), 0, path_.length()));
  return true;
}

// Tries a point every half unit and keeps the nearest, ignoring height; on a tie the earlier wins.
float HazardAhead::along_of(Vec3 p, float from, float to) const {
  float best = from, best_d2 = -1;
  for (float s = std::max(0.0f, from); s <= std::min(to, path_.length()); s += kStep) {
    const Vec3 d = path_.point_at(s) - p;
    const float d2 = d.x * d.x + d.z * d.z;
    if (best_d2 < 0 || d2 < best_d2) {
      best_d2 = d2;
      best = s;
    }
  }
  return best;
}

std::optional<Vec3> HazardAhead::next(const GameObject& runner) {
  // Searching only around the last place, 16 to 24 after 20, keeps the runner from jumping to
  // another stretch that passes close by.
  travelled_ = along_of(runner.transform().position(), travelled_ - kFrameReach, travelled_ + kFrameReach);
  std::optional<Vec3> out;
  float nearest = kFar;
  for (const auto& [obstacle, along] : obstacles_) {
    const GameObject* o = obstacle.raw();
    const float ahead = along - travelled_;
    if (o && o->active_in_hierarchy() && ahead >= kNear && ahead <= nearest) {
      nearest = ahead;
      out = o->transform().position();
    }
  }
  return out;
}

}  // namespace ps
