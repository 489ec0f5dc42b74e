/*
 * Works out world placement on demand by recursing up the parent chain, and converts world values
 * back to local ones when they are set. Nothing is cached, so a read costs one walk to the root or
 * more.
 */
#include "engine/transform.h"

#include "engine/game_object.h"

namespace ps {

Vec3 Transform::position() const {
  GameObject* p = owner_.parent();
  return p ? p->transform().transform_point(local_position_) : local_position_;
}

Quat Transform::rotation() const {
  GameObject* p = owner_.parent();
  return p ? p->transform().rotation() * local_rotation_ : local_rotation_;
}

Vec3 Transform::lossy_scale() const {
  GameObject* p = owner_.parent();
  return p ? mul(p->transform().lossy_scale(), local_scale_) : local_scale_;
}

Vec3 Transform::transform_point(Vec3 local) const {
  return position() + rotate(rotation(), mul(local, lossy_scale()));
}

void Transform::set_position(Vec3 world) {
  GameObject* p = owner_.parent();
  if (!p) {
    local_position_ = world;
    return;
  }
  const Transform& pt = p->transform();
  // Undoes the parent's steps in reverse order: translation, rotation, then scale.
  Vec3 rel = rotate(conjugate(pt.rotation()), world - pt.position());
  Vec3 s = pt.lossy_scale();
  // A zero scale cannot be divided out, so that axis becomes 0. Under an unrotated parent at x 10
  // with scale 2, world x 14 gives local 2.
  local_position_ = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

void Transform::set_rotation(Quat world) {
  GameObject* p = owner_.parent();
  local_rotation_ = p ? conjugate(p->transform().rotation()) * world : world;
}

void Transform::look_at(Vec3 world_point, Vec3 up) {
  Vec3 dir = world_point - position();
  if (dot(dir, dir) > 1e-12f) set_rotation(look_rotation(dir, up));
}

}  // namespace ps
