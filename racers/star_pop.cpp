/*
 * The trigger only notes the moment of the touch; update turns the star, swells it and hides it.
 */
#include "racers/star_pop.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/tags.h"

namespace ps {

void StarPop::update() {
  time_ += engine().clock().delta_time();
  GameObject& s = *star;
  if (!s.active_self()) return;
  Transform& t = s.transform();
  t.set_local_euler_angles({0, time_ * kTurn, 0});
  if (!popped_) return;
  const float age = time_ - popped_at_;
  if (age >= kPop) return s.set_active(false);
  // Grows evenly: at age 0.09, half of kPop, the size is 1 + 0.9 * 0.5 = 1.45.
  const float size = 1 + (kSwell - 1) * age / kPop;
  t.set_local_scale({size, size, size});
}

void StarPop::on_trigger_enter(GameObject& other) {
  if (popped_ || !other.compare_tag(tags::kPlayer)) return;
  popped_ = true;
  popped_at_ = time_;
}

}  // namespace ps
