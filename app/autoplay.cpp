#include "app/autoplay.h"

#include <limits>

#include "app/controls.h"
#include "app/runtime.h"
#include "decor/forecast.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/collider.h"
#include "engine/path.h"
#include "race/path_input_demo.h"

namespace ps {

namespace {

constexpr float kHorizon = 0.6f;      // game seconds looked ahead
constexpr float kSampleStep = 0.05f;  // game seconds between forecast samples
constexpr float kNearby = 25.0f;      // obstacles farther than this from the runner are ignored
constexpr int kFinishState = 5;       // runner animation state at the finish

struct Racer {
  GameObject* object = nullptr;
  PathInputDemo* runner = nullptr;
  PathFollower* follower = nullptr;
  Collider* collider = nullptr;
};

Racer find_racer(Engine& e) {
  ObjRef player = e.find_with_tag("Player");
  if (!player) return {};
  GameObject& o = player.get();
  auto* r = o.get_component<PathInputDemo>();
  auto* f = o.get_component<PathFollower>();
  auto* c = o.get_component<Collider>();
  if (!r || !f || !c) return {};
  return {&o, r, f, c};
}

bool finished(const Racer& r) {
  auto* a = r.object->get_component<Animator>();
  if (a && a->get_integer("kaka") == kFinishState) return true;
  return !r.follower->has_timeline() || r.runner->progress >= r.follower->duration();
}

float distance_sq(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return dot(d, d);
}

// The earliest sample time at which the runner, at the timeline positions given, meets an obstacle.
float first_hit(const std::vector<WorldShape>& runner, const std::vector<const Collider*>& obstacles) {
  for (std::size_t i = 0; i < runner.size(); ++i) {
    float ahead = kSampleStep * static_cast<float>(i + 1);
    for (const Collider* o : obstacles)
      if (overlaps(runner[i], forecast_shape(*o, ahead))) return ahead;
  }
  return std::numeric_limits<float>::infinity();
}

}  // namespace

Autoplay::Autoplay(Runtime& runtime) : rt_(runtime) {
  rt_.add_before_frame([this] { before_frame(); });
  // A scene load takes the held control away with it.
  rt_.engine().add_scene_listener([this](int, const std::string&) { holding_ = false; });
}

void Autoplay::set_enabled(bool on) {
  if (!on) set_holding(false);
  enabled_ = on;
}

void Autoplay::set_holding(bool hold) {
  if (hold == holding_) return;
  Engine& e = rt_.engine();
  ControlLookup c = hold ? find_pressable(e, "hold") : find_releasable(e, "hold");
  if (!c.button) {
    holding_ = false;
    return;
  }
  rt_.pointer(*c.button, hold ? PointerPhase::Down : PointerPhase::Up);
  holding_ = hold;
}

bool Autoplay::safe_to_hold() {
  Engine& e = rt_.engine();
  Racer r = find_racer(e);
  Vec3 at = r.object->transform().position();
  std::vector<const Collider*> obstacles;
  for (auto& o : e.objects()) {
    if (!o->active_in_hierarchy() || !o->compare_tag("opponentcar")) continue;
    for (auto& c : o->components()) {
      auto* col = dynamic_cast<const Collider*>(c.get());
      if (col && col->enabled() && distance_sq(col->world_shape().center, at) < kNearby * kNearby)
        obstacles.push_back(col);
    }
  }
  if (obstacles.empty()) return true;

  // Progress per game second while held, as the runner advances it.
  float rate = 10.0f * r.runner->speedMultiplier / 100.0f;
  float now = r.runner->progress;
  int samples = static_cast<int>(kHorizon / kSampleStep);
  std::vector<WorldShape> running, standing;
  for (int i = 1; i <= samples; ++i) {
    r.follower->set_position(now + rate * kSampleStep * static_cast<float>(i));
    running.push_back(r.collider->world_shape());
  }
  r.follower->set_position(now);
  float hit_running = first_hit(running, obstacles);
  if (hit_running == std::numeric_limits<float>::infinity()) return true;
  standing.assign(running.size(), r.collider->world_shape());
  // Both meet something: keep going if running meets it later than standing would.
  return hit_running >= first_hit(standing, obstacles);
}

void Autoplay::before_frame() {
  if (!enabled_) return;
  Engine& e = rt_.engine();
  Racer r = find_racer(e);
  if (!r.object || finished(r)) return set_holding(false);
  if (!r.runner->is_active_and_enabled()) return;  // knocked down or not started: nothing to steer
  set_holding(safe_to_hold());
}

}  // namespace ps
