// The autoplay bot: holds the hold control and lets go when a moving obstacle is about to cross the path
// ahead; or, to measure what carelessness costs, holds from the start to the finish and never lets go.
#pragma once

#include <vector>

#include "engine/object_ref.h"
#include "engine/shapes.h"
#include "engine/signal.h"

namespace ps {

class Collider;
class PathFollower;
class Runtime;
struct Racer;

class Autoplay {
 public:
  enum class Style { Careful, NeverLetGo };

  // Acts before every frame of the runtime, through the same control presses a player makes.
  explicit Autoplay(Runtime& runtime, Style style = Style::Careful);

  void set_enabled(bool on);

 private:
  // Where an obstacle can ever reach along the runner's timeline: samples [first, last], or none.
  struct Obstacle {
    ObjRef object;
    const Collider* collider;
    bool banded = false;
    int first = -1, last = -1;
  };
  // The obstacles under one top-level object (a level): skipped together while it is inactive.
  struct ObstacleGroup {
    ObjRef root;
    std::vector<Obstacle> obstacles;
  };
  struct Band {
    int first, last;
    std::vector<const Collider*> obstacles;
  };

  void before_frame();
  void set_holding(bool hold);
  bool safe_to_hold(const Racer& r);
  void prepare(const Racer& r);
  void band(Obstacle& o);
  std::vector<Band> bands_ahead(int from);
  // Game seconds until the runner meets an obstacle of the band, running (or standing) from progress `at`.
  float first_hit(const Band& b, float at, float rate, bool running, float until) const;
  const WorldShape& shape_at(float progress) const;

  Runtime& rt_;
  Style style_;
  bool enabled_ = false;
  bool holding_ = false;
  // Per race: the runner's volume along its whole timeline, and the obstacles of the scene by level.
  const PathFollower* prepared_for_ = nullptr;
  float prepared_duration_ = -1;
  std::vector<WorldShape> runner_shapes_;
  std::vector<ObstacleGroup> obstacles_;
  std::vector<Connection> listening_;
};

}  // namespace ps
