#include "race/path_input_demo.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/keys.h"

namespace ps {
void PathInputDemo::speedupCar() {
  speedupcar = true;
  speedupcarAuto = false;
}

void PathInputDemo::speedDownCar() {
  speedupcar = false;
  speedupcarAuto = true;
}

void PathInputDemo::on_start() {
  move = CompRef<PathFollower>(&game_object().require_component<PathFollower>());
  // The follower never plays by itself: from here on only this runner sets its timeline position.
  move->start();
  move->pause(0);
  progress = 0;
  speedupcar = false;
  speedupcarAuto = true;
}

void PathInputDemo::step_by(float rate) {
  float dt = engine().clock().delta_time();
  progress = std::clamp(progress + dt * 10.0f * rate, 0.0f, duration);
  move->set_position(progress);
}

void PathInputDemo::update() {
  speed = speedMultiplier / 100.0f;
  duration = move->duration();
  // A follower stopped by the finish has no timeline left: keep the runner and its progress where they are.
  if (!move->has_timeline()) return;
  const Input& input = engine().input();
  if (input.key_held(keys::kRight) || speedupcar)
    step_by(speed);
  else if (speedupcarAuto)
    step_by(0.0f);
  if (input.key_held(keys::kLeft)) step_by(-speed);
}

void PathInputDemo::late_update() {
  if (!engine().input().key_held(keys::kLeft)) return;
  Transform& t = game_object().transform();
  Vec3 e = t.local_euler_angles();
  t.set_local_euler_angles({e.x, e.y + 180.0f, e.z});
}

}  // namespace ps
