/*
 * Narrows colliders to pairs with overlapping bounds, tests their actual shapes, and reports the
 * pairs absent from the previous step's touching list.
 */
#include "engine/physics_world.h"

#include <algorithm>
#include <string>

#include "engine/collider.h"

namespace ps {

void PhysicsWorld::add(Collider& c) {
  // A collider added again gets a new id, so its contacts count as newly begun.
  c.id_ = next_id_++;
  by_id_[c.id_] = &c;
}

void PhysicsWorld::remove(Collider& c) {
  by_id_.erase(c.id_);
}

const std::vector<ContactBegin>& PhysicsWorld::step(const std::vector<Collider*>& live) {
  entries_.clear();
  for (Collider* c : live) entries_.push_back({c->id(), bounds(c->world_shape())});
  candidates_.clear();
  // Throwing before the swap keeps touching_ intact, so contacts that outlast the crowded frame
  // are not reported as new afterwards.
  if (!broadphase_.find_pairs(entries_, candidates_, kMaxOverlappingPairs))
    throw ContactLimitExceeded("more than " + std::to_string(kMaxOverlappingPairs) +
                               " collider pairs overlap in one frame (" + std::to_string(live.size()) +
                               " live colliders); contacts are dropped until fewer overlap");

  previous_.swap(touching_);
  touching_.clear();
  begun_.clear();
  for (auto [ia, ib] : candidates_) {
    Collider* a = by_id_.at(ia);
    Collider* b = by_id_.at(ib);
    if (&a->game_object() == &b->game_object()) continue;
    if (!overlaps(a->world_shape(), b->world_shape())) continue;
    touching_.emplace_back(ia, ib);
    // The binary search relies on candidates_ arriving sorted by id pair, an order touching_
    // inherits.
    if (!std::binary_search(previous_.begin(), previous_.end(), std::make_pair(ia, ib)))
      begun_.push_back({a, b, a->trigger || b->trigger});
  }
  return begun_;
}

}  // namespace ps
