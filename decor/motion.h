// Base of the moving props: a pose that is a pure function of the game time since the prop started.
#pragma once

#include "engine/math.h"
#include "engine/type_registry.h"

namespace ps {

struct LocalPose {
  Vec3 position;
  Quat rotation;
};

// A prop that moves on a fixed cycle. Because the pose depends only on elapsed game time, anything
// that wants to know where the prop will be (a bot, a content check) can ask without running frames.
class Motion : public Component {
 public:
  float phase = 0;  // degrees into the cycle at the start

  // The pose `seconds` of game time after the prop started.
  virtual LocalPose pose_at(float seconds) const = 0;
  float elapsed() const { return elapsed_; }
  // The placement the cycle is measured from (the scene's placement, taken on load).
  const LocalPose& rest() const { return rest_; }
  // False until the object was first active: before that the rest placement is not known.
  bool placed() const { return placed_; }

  void on_load() override;
  void update() override;

 protected:
  template <class T>
  static void reflect_common(TypeBuilder<T>& b) {
    b.field("phase", static_cast<float T::*>(&Motion::phase))
        .state("elapsed", static_cast<float T::*>(&Motion::elapsed_));
  }

 private:
  void apply();
  LocalPose rest_;
  bool placed_ = false;
  float elapsed_ = 0;
};

}  // namespace ps
