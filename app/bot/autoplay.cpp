#include "app/bot/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/runtime/controls.h"
#include "app/runtime/runtime.h"
#include "decor/forecast.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/collider.h"
#include "engine/path.h"
#include "game/runner_state.h"
#include "game/tags.h"
#include "race/path_input_demo.h"

namespace ps {

namespace {

constexpr float kSample = 0.02f;    // timeline seconds between the runner's precomputed volumes
constexpr float kStep = 1.0f / 30;  // game seconds between forecasts while checking a crossing
// Game seconds of an obstacle's motion that make up its reach: a whole cycle of the slowest props.
constexpr float kCycle = 8.0f;
constexpr float kCycleStep = 0.1f;
constexpr float kStandHorizon = 1.0f;  // game seconds compared when caught inside a band
constexpr float kNever = std::numeric_limits<float>::infinity();

Aabb merge(const Aabb& a, const Aabb& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

}  // namespace

struct Racer {
  GameObject* object = nullptr;
  PathInputDemo* runner = nullptr;
  PathFollower* follower = nullptr;
  Collider* collider = nullptr;
};

namespace {

Racer find_racer(Engine& e) {
  ObjRef player = e.find_with_tag(tags::kPlayer);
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
  if (a && runner_state(*a) == RunnerState::Celebrating) return true;
  return !r.follower->has_timeline() || r.runner->progress >= r.follower->duration();
}

}  // namespace

Autoplay::Autoplay(Runtime& runtime, Style style) : rt_(runtime), style_(style) {
  listening_.push_back(rt_.add_before_frame([this] { before_frame(); }));
  // A scene load takes the held control and every cached obstacle away with it.
  listening_.push_back(rt_.engine().add_scene_listener([this](int, const std::string&) {
    holding_ = false;
    prepared_for_ = nullptr;
    obstacles_.clear();
  }));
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

void Autoplay::prepare(const Racer& r) {
  float duration = r.follower->duration();
  if (prepared_for_ == r.follower && prepared_duration_ == duration) return;
  prepared_for_ = r.follower;
  prepared_duration_ = duration;
  float now = r.follower->position();
  runner_shapes_.clear();
  for (float t = 0; t <= duration + kSample; t += kSample) {
    r.follower->set_position(t);
    runner_shapes_.push_back(r.collider->world_shape());
  }
  r.follower->set_position(now);
  obstacles_.clear();
  for (auto& o : rt_.engine().objects()) {
    if (!o->compare_tag(tags::kObstacle)) continue;
    GameObject* root = o.get();
    while (root->parent()) root = root->parent();
    // Only the level being raced: the others stay inactive for the whole scene.
    if (!root->active_in_hierarchy()) continue;
    auto group = std::find_if(obstacles_.begin(), obstacles_.end(),
                              [&](const ObstacleGroup& g) { return g.root.raw() == root; });
    if (group == obstacles_.end())
      group = obstacles_.insert(obstacles_.end(), ObstacleGroup{ObjRef(root), {}});
    for (auto& c : o->components())
      if (auto* col = dynamic_cast<const Collider*>(c.get()))
        group->obstacles.push_back({ObjRef(o.get()), col});
  }
}

const WorldShape& Autoplay::shape_at(float progress) const {
  auto i = static_cast<std::size_t>(std::max(0.0f, std::round(progress / kSample)));
  return runner_shapes_[std::min(i, runner_shapes_.size() - 1)];
}

void Autoplay::band(Obstacle& o) {
  o.banded = true;
  Aabb reach = bounds(forecast_shape(*o.collider, 0));
  for (float t = kCycleStep; t <= kCycle; t += kCycleStep)
    reach = merge(reach, bounds(forecast_shape(*o.collider, t)));
  for (std::size_t i = 0; i < runner_shapes_.size(); ++i) {
    if (!overlaps(bounds(runner_shapes_[i]), reach)) continue;
    if (o.first < 0) o.first = static_cast<int>(i);
    o.last = static_cast<int>(i);
  }
}

std::vector<Autoplay::Band> Autoplay::bands_ahead(int from) {
  std::vector<Band> out;
  for (ObstacleGroup& g : obstacles_) {
    if (GameObject* root = g.root.raw(); !root || !root->active_in_hierarchy()) continue;
    for (Obstacle& o : g.obstacles) {
      if (!o.object || !o.object->active_in_hierarchy() || !o.object->compare_tag(tags::kObstacle) ||
          !o.collider->enabled())
        continue;
      if (!o.banded) band(o);
      if (o.first < 0 || o.last < from) continue;
      out.push_back({o.first, o.last, {o.collider}});
    }
  }
  std::sort(out.begin(), out.end(), [](const Band& a, const Band& b) { return a.first < b.first; });
  // Overlapping reaches are crossed as one.
  std::vector<Band> merged;
  for (Band& b : out) {
    if (!merged.empty() && b.first <= merged.back().last + 1) {
      merged.back().last = std::max(merged.back().last, b.last);
      merged.back().obstacles.insert(merged.back().obstacles.end(), b.obstacles.begin(), b.obstacles.end());
    } else {
      merged.push_back(std::move(b));
    }
  }
  return merged;
}

float Autoplay::first_hit(const Band& b, float at, float rate, bool running, float until) const {
  for (float t = kStep;; t += kStep) {
    float p = running ? at + rate * t : at;
    if (running ? p > static_cast<float>(b.last + 1) * kSample : t > until) return kNever;
    const WorldShape& me = shape_at(p);
    for (const Collider* o : b.obstacles)
      if (overlaps(me, forecast_shape(*o, t))) return t;
  }
}

bool Autoplay::safe_to_hold(const Racer& r) {
  prepare(r);
  float now = r.runner->progress;
  // Progress per game second while held, as the runner advances it.
  float rate = 10.0f * r.runner->speedMultiplier / 100.0f;
  int here = static_cast<int>(std::round(now / kSample));
  int next = static_cast<int>(std::ceil((now + rate * kStep) / kSample));
  for (const Band& b : bands_ahead(here)) {
    if (b.first > next) return true;  // nothing reaches the path before the next band: run
    if (first_hit(b, now, rate, true, 0) == kNever) return true;  // the whole band can be crossed now
    if (here < b.first) return false;                             // wait at its edge
    // Caught inside: keep going if running meets the obstacle later than standing would.
    float running = first_hit(b, now, rate, true, 0);
    return running >= first_hit(b, now, rate, false, std::min(running, kStandHorizon));
  }
  return true;
}

void Autoplay::before_frame() {
  if (!enabled_) return;
  Racer r = find_racer(rt_.engine());
  if (!r.object || finished(r)) return set_holding(false);
  if (style_ == Style::NeverLetGo) return set_holding(true);  // through every knock-down too
  if (!r.runner->is_active_and_enabled()) return;             // knocked down or not started: nothing to steer
  set_holding(safe_to_hold(r));
}

}  // namespace ps
