/*
 * Turns an obstacle collision or a finish trigger into an outcome one second later, which slows
 * the clock and shows its panel.
 */
#include "racers/carcollide.h"

#include "engine/engine.h"
#include "game/tags.h"

namespace ps {
namespace {
// Above zero, so the game creeps on behind the panel: one real second moves it by 0.01.
constexpr float kOutcomeTimeScale = 0.01f;
}  // namespace

void carcollide::on_collision_enter(GameObject& other) {
  if (!other.compare_tag(tags::kObstacle)) return;
  engine().log().info("car collide");
  invoke(&carcollide::lvlfail, 1.0);
}

void carcollide::on_trigger_enter(GameObject& other) {
  if (!other.compare_tag(tags::kFinish)) return;
  engine().log().info("Level is completed");
  invoke(&carcollide::lvlwin, 1.0);
}

void carcollide::lvlwin() {
  engine().log().info("win ");
  engine().clock().set_time_scale(kOutcomeTimeScale);
  win->set_active(true);
}

void carcollide::lvlfail() {
  engine().clock().set_time_scale(kOutcomeTimeScale);
  engine().log().info("failed");
  fl->set_active(true);
}

}  // namespace ps
