// What the race camera's eye must stay out of: the box round every drawn shape and runner in the scene,
// and how far up the eye must go to stand clear of those round it.
#pragma once

#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/object_ref.h"

namespace ps {

class Engine;
class MeshRenderer;

// A box in the world: its centre, its own axes and half sizes along them.
struct Solid {
  Vec3 centre;
  std::array<Vec3, 3> axis;
  Vec3 half;
  // The highest point of the box grown by `margin` along its own axes.
  float top(float margin = 0) const;
  float radius() const;
  // True when `p` lies within `margin` of the box or in it.
  bool holds(Vec3 p, float margin) const;
};

// The box round what `renderer` draws on its object: its shape's box, or for a figure one that holds it
// standing, jumping and lying on its back.
Solid solid_of(const GameObject& o, const MeshRenderer& renderer);

class ViewSolids {
 public:
  // Takes every shape drawn on an active object, `skip` (the runner filmed) left out; what comes and goes
  // later (a renderer turned on or off) is seen by `near`.
  void gather(const Engine& e, const GameObject* skip);
  // The boxes of the shapes drawn now that come within `reach` of `p`.
  std::vector<Solid> near(Vec3 p, float reach) const;

 private:
  struct Entry {
    ObjRef object;
    const MeshRenderer* renderer;
    float reach;  // how far its box reaches from its object's place, as gathered (a quick first test)
  };
  std::vector<Entry> entries_;
};

// How far `eye` must rise so that no box of `solids` holds it within `margin`: 0 when none does.
float lift_to_clear(const std::vector<Solid>& solids, Vec3 eye, float margin);

}  // namespace ps
