/*
 * Eases the camera's height and heading separately towards those of the runner. Loading picks the
 * target by the saved car choice and applies the level's camera values; each late update then
 * reads the runner's pose, places the camera and aims it. With an empty target the camera stays
 * where it is.
 */
#include "race/smooth_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/menu_statics.h"
#include "game/saved.h"
#include "race/level_catalogue.h"

namespace ps {

float lerp_clamped(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float lerp_angle(float a, float b, float t) {
  float x = b - a;
  // Wraps the difference into one turn, and the next line picks the shorter way: from 350 to 10,
  // -340 becomes 20, so t 0.5 gives 360.
  float d = std::clamp(x - std::floor(x / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return a + d * std::clamp(t, 0.0f, 1.0f);
}

void SmoothFollow::on_load() {
  target = at(cars, saved::selected_car(engine()));
  camerarotation();
}

void SmoothFollow::camerarotation() {
  int level = MenuStatics::CurrentLevel;
  if (auto damping = levels::camera_rotation_damping(level)) rotationDamping = *damping;
  if (auto h = levels::camera_height(level)) height = *h;
}

void SmoothFollow::late_update() {
  GameObject* runner = target.raw();
  if (!runner) return;
  float dt = engine().clock().delta_time();
  const Transform& aim = runner->transform();
  Vec3 aim_position = aim.position();
  float wanted_heading = aim.euler_angles().y;
  float wanted_height = aim_position.y + height;

  Transform& self = game_object().transform();
  // The factor is a share of the remaining angle: damping 3 with a 0.02 s frame closes 6% of it.
  float heading = lerp_angle(self.euler_angles().y, wanted_heading, rotationDamping * dt);
  float current_height = lerp_clamped(self.position().y, wanted_height, heightDamping * dt);

  Vec3 back = rotate(angle_axis(heading, {0, 1, 0}), {0, 0, 1}) * distance;
  Vec3 placed = aim_position - back;
  placed.y = current_height;
  self.set_position(placed);
  // Aiming comes after the move because it depends on the new position. The heading it leaves is
  // where the next frame starts easing.
  self.look_at(aim_position, {0, 1, 0});
}

}  // namespace ps
