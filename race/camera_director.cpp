#include "race/camera_director.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/visuals.h"
#include "game/player_options.h"
#include "game/runner_state.h"
#include "race/smooth_follow.h"

namespace ps {

namespace {

constexpr Vec3 kUp{0, 1, 0};
// The eye comes no nearer the point it looks at when pushing in.
constexpr float kNearest = 1.5f;
constexpr float kPushStep = 0.25f;

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Degrees from a to b about the vertical, in (-180, 180]: positive turns +Z towards +X.
float turn_between(Vec3 a, Vec3 b) {
  return std::atan2(cross(a, b).y, dot(a, b)) * kRadToDeg;
}

float approach(float from, float to, float up_step, float down_step) {
  return to > from ? std::min(to, from + up_step) : std::max(to, from - down_step);
}

bool celebrating(const GameObject& runner) {
  const auto* a = runner.get_component<Animator>();
  return a && runner_state(*a) == RunnerState::Celebrating;
}

}  // namespace

void CameraDirector::late_update() {
  auto* camera = game_object().get_component<Camera>();
  const auto* follow = game_object().get_component<SmoothFollow>();
  GameObject* runner = follow ? follow->target.raw() : nullptr;
  if (!camera) return;
  if (!runner) {
    camera->shot.reset();
    return;
  }
  const float dt = engine().clock().delta_time();
  if (!gathered_) solids_.gather(engine(), runner);
  gathered_ = true;
  if (!hazards_ready_) hazards_ready_ = hazards_.gather(engine(), *runner);

  const Vec3 feet = runner->transform().position();
  Vec3 back = game_object().transform().position() - feet;
  float height = back.y;
  back.y = 0;
  float distance = length(back);
  const Vec3 behind = distance > 1e-4f ? back / distance : Vec3{0, 0, -1};

  // Trailing with speed: the shot falls back as the runner sets off and eases in as it stops, though the
  // runner itself stops at once.
  if (moved_ && dt > 0) {
    Vec3 step = feet - last_feet_;
    step.y = 0;
    lag_ += (kLagPerSpeed * length(step) / dt - lag_) * std::min(1.0f, kLagRate * dt);
  }
  last_feet_ = feet;

  if (finish_t_ < 0 && celebrating(*runner)) {
    finish_t_ = 0;
    finish_from_ = orbit_;
  }
  if (finish_t_ >= 0) {
    finish_t_ += dt;
    const float k = smooth(finish_t_ / kSwingSeconds);
    orbit_ = finish_from_ + kSwing * k + kSwingDrift * std::max(0.0f, finish_t_ - kSwingSeconds);
    distance += (kFinishDistance - distance) * k;
    height += (kFinishHeight - height) * k;
  } else {
    float wanted = 0;
    if (hazards_ready_)
      if (auto hazard = hazards_.next(*runner)) {
        Vec3 to = *hazard - feet;
        to.y = 0;
        const float off = turn_between(-behind, to);
        if (length(to) > 0.1f && std::fabs(off) > kHazardCone)
          wanted = std::clamp(off - std::copysign(kHazardCone, off), -kMaxOrbit, kMaxOrbit);
      }
    orbit_ += (wanted - orbit_) * std::min(1.0f, kOrbitRate * dt);
  }

  const Vec3 around = rotate(angle_axis(orbit_, kUp), behind);
  const Vec3 eye = cleared(feet + around * (distance + lag_) + Vec3{0, height, 0}, feet, dt);
  if (knocked_(knocked_down(runner)) && !player_options(engine()).reduced_motion) {
    shake_t_ = 0;
    ++shakes_;
  }
  camera->shot = Camera::Shot{eye, look_rotation(feet - eye) * shake(dt)};
  moved_ = true;
}

Vec3 CameraDirector::cleared(Vec3 eye, Vec3 aim, float dt) {
  const std::vector<Solid> solids = solids_.near(eye, kMaxLift + kMargin + 2);
  const Vec3 heading = moved_ && dt > 0 ? (eye - last_eye_) * (kLookAhead / dt) : Vec3{};
  last_eye_ = eye;
  const float hard = lift_to_clear(solids, eye, kMargin);
  if (hard > kMaxLift) {
    // Too tall to rise over: in along the line to the runner, to the first place clear of everything.
    lift_ = approach(lift_, 0, 0, kLiftDown * dt);
    const Vec3 in = aim - eye;
    const float reach = length(in) - kNearest;
    for (float s = kPushStep; s <= reach; s += kPushStep) {
      const Vec3 p = eye + normalized(in) * s;
      if (lift_to_clear(solids, p, kMargin) == 0) return p;
    }
    return eye + Vec3{0, hard, 0};
  }
  const float soon = std::min(kMaxLift, lift_to_clear(solids, eye + heading, kMargin));
  lift_ = std::max(hard, approach(lift_, std::max(hard, soon), kLiftUp * dt, kLiftDown * dt));
  // An eased rise may stand the eye in a box that the full one clears.
  lift_ += lift_to_clear(solids, eye + Vec3{0, lift_, 0}, kMargin);
  return eye + Vec3{0, lift_, 0};
}

Quat CameraDirector::shake(float dt) {
  if (shake_t_ < 0) return {};
  const float t = shake_t_;
  shake_t_ += dt;
  if (t > kShakeSeconds) {
    shake_t_ = -1;
    return {};
  }
  const float fade = (1 - t / kShakeSeconds) * (1 - t / kShakeSeconds) * kShakeDegrees;
  const float yaw = fade * std::sin(t * 2 * kPi * 11),
              pitch = 0.7f * fade * std::sin(t * 2 * kPi * 17 + 1.3f);
  return angle_axis(yaw, kUp) * angle_axis(pitch, {1, 0, 0});
}

}  // namespace ps
