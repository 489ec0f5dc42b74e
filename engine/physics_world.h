// Contact detection: finds touching collider pairs each frame and reports the pairs that began touching.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/broadphase.h"
#include "engine/fault.h"

namespace ps {

class Collider;

// Bounds that keep a crowded scene from exhausting memory or time, far above what the race scene needs.
// A scene file with more colliders is refused at load.
inline constexpr std::size_t kMaxSceneColliders = 8192;
// Collider pairs whose boxes overlap in one frame; past it the frame's contacts are dropped, with one fault
// for as long as it lasts.
inline constexpr std::size_t kMaxOverlappingPairs = 16384;

struct ContactLimitExceeded : Fault {
  using Fault::Fault;
};

struct ContactBegin {
  Collider* a;
  Collider* b;
  bool trigger;  // either side is a trigger; otherwise both are solid
};

class PhysicsWorld {
 public:
  void add(Collider& c);
  void remove(Collider& c);
  // `live` are the enabled colliders on active objects, in scene order. Returns the pairs that touch
  // now and did not touch in the previous step, ordered by (first id, second id). Throws
  // ContactLimitExceeded, keeping the previous step's contacts, when too many boxes overlap.
  const std::vector<ContactBegin>& step(const std::vector<Collider*>& live);
  std::size_t touching_pairs() const { return touching_.size(); }

 private:
  Broadphase broadphase_;
  std::uint32_t next_id_ = 1;
  std::unordered_map<std::uint32_t, Collider*> by_id_;
  std::vector<BroadphaseEntry> entries_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> touching_, previous_;
  std::vector<ContactBegin> begun_;
};

}  // namespace ps
