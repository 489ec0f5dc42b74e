// The reference broadphases from the Bullet physics library, fed the same boxes as ours.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/broadphase.h"

namespace ps::bench {

class BulletBroadphase {
 public:
  // SweepAndPrune is Bullet's default 32-bit sweep-and-prune, which also keeps a raycast accelerator (a
  // second dynamic tree updated on every move); SweepAndPruneBare turns that off, as a broadphase-only user
  // would.
  enum class Kind { DynamicTree, SweepAndPrune, SweepAndPruneBare };
  // Every entry becomes a proxy; `world_size` bounds the sweep-and-prune's quantised space.
  BulletBroadphase(Kind kind, std::span<const BroadphaseEntry> entries, Vec3 world_size);
  ~BulletBroadphase();
  BulletBroadphase(const BulletBroadphase&) = delete;
  BulletBroadphase& operator=(const BulletBroadphase&) = delete;

  // Moves every proxy to its entry's box and brings the pair cache up to date (entries in the same order).
  void update(std::span<const BroadphaseEntry> entries);
  // The cached pairs whose exact boxes overlap, as (lower id, higher id), sorted. Bullet's cache may also
  // hold pairs of fattened or quantised boxes that do not touch; those are what a caller filters out.
  void pairs(std::vector<ColliderPair>& out) const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace ps::bench
