/*
 * Sets the animator's "fall" value to 1 when an obstacle strikes, and a delayed call puts it back
 * to 0 two seconds later.
 */
#include "racers/stopchar.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "game/tags.h"

namespace ps {

void stopchar::on_collision_enter(GameObject& other) {
  if (!other.compare_tag(tags::kObstacle)) return;
  engine().log().info("MyTag");
  engine().device().vibrate();
  game_object().require_component<Animator>().set_integer("fall", 1);
  invoke(&stopchar::resumeoppocontrol, 2.0);
}

void stopchar::resumeoppocontrol() {
  game_object().require_component<Animator>().set_integer("fall", 0);
}

}  // namespace ps
