// Collider: a box, sphere or capsule volume on an object, a trigger or solid.
#pragma once

#include <cstdint>
#include <string>

#include "engine/shapes.h"
#include "engine/type_registry.h"

namespace ps {

class Collider : public Component {
 public:
  static constexpr std::string_view kTypeName = "Collider";
  static void reflect(TypeBuilder<Collider>& b) {
    b.field("shape", &Collider::shape)
        .field("trigger", &Collider::trigger)
        .field("center", &Collider::center)
        .field("size", &Collider::size)
        .field("radius", &Collider::radius)
        .field("height", &Collider::height);
  }

  std::string shape = "box";  // box, sphere, capsule
  bool trigger = false;
  Vec3 center{};        // local offset
  Vec3 size{1, 1, 1};   // box: full size, local
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule: full height along local Y, caps included

  // The volume in world space, from the object's placement and scale.
  WorldShape world_shape() const;
  std::uint32_t id() const { return id_; }

 private:
  friend class PhysicsWorld;
  std::uint32_t id_ = 0;
};

}  // namespace ps
