// The next obstacle along the player's path, which the race camera keeps in frame.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/curve.h"
#include "engine/object_ref.h"

namespace ps {

class Engine;

class HazardAhead {
 public:
  // Only obstacles this far along the path and no nearer count: one the runner is on is not ahead.
  static constexpr float kNear = 3, kFar = 30;

  // Takes the runner's path and where along it each active obstacle stands; false while the runner's
  // follower has no path yet.
  bool gather(const Engine& e, const GameObject& runner);
  // Where the nearest obstacle from kNear to kFar further along the path is now, if one is.
  std::optional<Vec3> next(const GameObject& runner);

 private:
  float along_of(Vec3 p, float from, float to) const;

  Curve path_;
  float travelled_ = 0;
  std::vector<std::pair<ObjRef, float>> obstacles_;  // each with how far along the path it stands
};

}  // namespace ps
