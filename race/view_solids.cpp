#include "race/view_solids.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/visuals.h"

namespace ps {

namespace {

// A figure's box in its own space: from a step behind its feet (lying on its back, head towards -Z) to a
// jump over its head.
constexpr Vec3 kFigureCentre{0, 1.0f, -0.5f};
constexpr Vec3 kFigureHalf{0.6f, 1.15f, 1.3f};
// How far over a box's top the eye settles, so rounding never leaves it on the box's face.
constexpr float kOver = 1e-3f;

}  // namespace

float Solid::top(float margin) const {
  return centre.y + std::fabs(axis[0].y) * (half.x + margin) + std::fabs(axis[1].y) * (half.y + margin) +
         std::fabs(axis[2].y) * (half.z + margin);
}

float Solid::radius() const {
  return length(half);
}

bool Solid::holds(Vec3 p, float margin) const {
  const Vec3 d = p - centre;
  return std::fabs(dot(d, axis[0])) < half.x + margin && std::fabs(dot(d, axis[1])) < half.y + margin &&
         std::fabs(dot(d, axis[2])) < half.z + margin;
}

Solid solid_of(const GameObject& o, const MeshRenderer& renderer) {
  const Transform& t = o.transform();
  const Quat turn = t.rotation();
  const Vec3 scale = t.lossy_scale();
  const bool figure = renderer.shape == "figure";
  const Vec3 h = figure ? kFigureHalf : shape_half_size(renderer.shape);
  const Vec3 offset = figure ? kFigureCentre : Vec3{};
  Solid s;
  s.centre = t.position() + rotate(turn, {offset.x * scale.x, offset.y * scale.y, offset.z * scale.z});
  s.axis = {rotate(turn, {1, 0, 0}), rotate(turn, {0, 1, 0}), rotate(turn, {0, 0, 1})};
  s.half = {h.x * std::fabs(scale.x), h.y * std::fabs(scale.y), h.z * std::fabs(scale.z)};
  return s;
}

void ViewSolids::gather(const Engine& e, const GameObject* skip) {
  entries_.clear();
  for (const auto& o : e.objects()) {
    if (o.get() == skip || !o->active_in_hierarchy() || o->destroyed()) continue;
    if (const auto* mr = o->get_component<MeshRenderer>()) {
      const Solid s = solid_of(*o, *mr);
      entries_.push_back({ObjRef(o.get()), mr, length(s.centre - o->transform().position()) + s.radius()});
    }
  }
}

std::vector<Solid> ViewSolids::near(Vec3 p, float reach) const {
  std::vector<Solid> out;
  for (const Entry& en : entries_) {
    const GameObject* o = en.object.raw();
    if (!o || !o->active_in_hierarchy() || !en.renderer->enabled()) continue;
    if (length(o->transform().position() - p) > en.reach + reach) continue;
    Solid s = solid_of(*o, *en.renderer);
    if (length(s.centre - p) <= s.radius() + reach) out.push_back(s);
  }
  return out;
}

float lift_to_clear(const std::vector<Solid>& solids, Vec3 eye, float margin) {
  float lift = 0;
  // Rising over one box may take the eye into another above it: a few rounds settle a stack.
  for (int round = 0; round < 4; ++round) {
    float need = lift;
    for (const Solid& s : solids)
      if (s.holds(eye + Vec3{0, lift, 0}, margin)) need = std::max(need, s.top(margin) + kOver - eye.y);
    if (need == lift) break;
    lift = need;
  }
  return lift;
}

}  // namespace ps
