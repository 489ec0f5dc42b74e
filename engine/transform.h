// An object's placement: local position, rotation and scale under its parent.
#pragma once

#include "engine/math.h"

namespace ps {

class GameObject;

// Stores local values only. World ones are derived through the owner's parent at each call, so
// moving a parent moves its children with no update step.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 local_position() const { return local_position_; }
  Quat local_rotation() const { return local_rotation_; }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_position(Vec3 p) { local_position_ = p; }
  void set_local_rotation(Quat q) { local_rotation_ = q; }
  void set_local_scale(Vec3 s) { local_scale_ = s; }
  Vec3 local_euler_angles() const { return to_euler(local_rotation_); }
  void set_local_euler_angles(Vec3 e) { local_rotation_ = from_euler(e); }

  Vec3 position() const;
  Quat rotation() const;
  // The local scales multiplied up the chain axis by axis. Rotation plays no part, so under a
  // turned, unevenly scaled parent this is only an approximation.
  Vec3 lossy_scale() const;
  void set_position(Vec3 world);
  void set_rotation(Quat world);
  Vec3 euler_angles() const { return to_euler(rotation()); }
  void set_euler_angles(Vec3 e) { set_rotation(from_euler(e)); }

  Vec3 forward() const { return rotate(rotation(), {0, 0, 1}); }
  Vec3 right() const { return rotate(rotation(), {1, 0, 0}); }
  Vec3 up() const { return rotate(rotation(), {0, 1, 0}); }
  // Turns by Euler angles about the object's own axes.
  void rotate_by(Vec3 euler) { local_rotation_ = local_rotation_ * from_euler(euler); }
  void look_at(Vec3 world_point, Vec3 up = {0, 1, 0});
  Vec3 transform_point(Vec3 local) const;

 private:
  // A reference, so the owner must outlive its transform; it also rules out assigning one
  // transform to another.
  GameObject& owner_;
  Vec3 local_position_{};
  Quat local_rotation_{};
  Vec3 local_scale_{1, 1, 1};
};

}  // namespace ps
