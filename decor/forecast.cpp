/*
 * Moves the collider's object and its ancestors to their future poses, reads the world shape, then
 * restores the saved placements.
 */
#include "decor/forecast.h"

#include <vector>

#include "decor/motion.h"
#include "engine/collider.h"
#include "engine/game_object.h"

namespace ps {

namespace {

struct Saved {
  Transform* transform;
  LocalPose pose;
};

}  // namespace

WorldShape forecast_shape(const Collider& collider, float seconds_ahead) {
  std::vector<Saved> saved;
  for (GameObject* o = &collider.game_object(); o; o = o->parent()) {
    for (auto& c : o->components()) {
      auto* m = dynamic_cast<const Motion*>(c.get());
      // Before a prop is placed its rest pose is unknown, so it stays put.
      if (!m || !m->placed()) continue;
      Transform& t = o->transform();
      saved.push_back({&t, {t.local_position(), t.local_rotation()}});
      LocalPose p = m->pose_at(m->elapsed() + seconds_ahead);
      t.set_local_position(p.position);
      t.set_local_rotation(p.rotation);
    }
  }
  WorldShape shape = collider.world_shape();
  // Undone backwards so that an object with two motions ends on its first saved, original
  // placement.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    it->transform->set_local_position(it->pose.position);
    it->transform->set_local_rotation(it->pose.rotation);
  }
  return shape;
}

}  // namespace ps
