/*
 * Captures a prop's rest placement on load, then re-poses it from elapsed time each update.
 */
#include "decor/motion.h"

#include "engine/engine.h"

namespace ps {

void Motion::on_load() {
  const Transform& t = game_object().transform();
  // Must precede apply(), as the props' poses build on rest().
  rest_ = {t.local_position(), t.local_rotation()};
  placed_ = true;
  apply();
}

void Motion::update() {
  elapsed_ += engine().clock().delta_time();
  apply();
}

void Motion::apply() {
  LocalPose p = pose_at(elapsed_);
  Transform& t = game_object().transform();
  t.set_local_position(p.position);
  t.set_local_rotation(p.rotation);
}

}  // namespace ps
