/*
 * Runs Bullet's broadphases on the benches' boxes, with one proxy per entry. The constructor
 * creates the proxies in entry order and update moves them by the same index, so the order must
 * hold between calls. Each proxy carries its entry's id, which lets pairs turn Bullet's overlap
 * cache, as the last update left it, back into collider ids.
 */
#include "bench/bullet_broadphase.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>

namespace ps::bench {

namespace {
btVector3 bt(Vec3 v) {
  return {v.x, v.y, v.z};
}
}  // namespace

// Member order matters: the dispatcher is built from config, and destruction runs in reverse, so
// the broadphase goes first.
struct BulletBroadphase::Parts {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::vector<btBroadphaseProxy*> proxies;
};

BulletBroadphase::BulletBroadphase(Kind kind, std::span<const BroadphaseEntry> entries, Vec3 world_size)
    : parts_(std::make_unique<Parts>()) {
  if (kind == Kind::DynamicTree) {
    parts_->broadphase = std::make_unique<btDbvtBroadphase>();
  } else {
    const Vec3 margin{4, 4, 4};  // boxes poke out of the world a little before they bounce back
    parts_->broadphase = std::make_unique<bt32BitAxisSweep3>(bt(-margin), bt(world_size + margin),
                                                             static_cast<unsigned>(entries.size() + 1),
                                                             nullptr, kind == Kind::SweepAndPruneBare);
  }
  for (const BroadphaseEntry& e : entries) {
    // The id itself is stored as the pointer value; it is never dereferenced, only cast back in
    // pairs().
    void* id = reinterpret_cast<void*>(static_cast<std::uintptr_t>(e.id));
    // Group 1 with mask -1 (all bits set) lets every proxy pair with every other.
    parts_->proxies.push_back(parts_->broadphase->createProxy(
        bt(e.box.min), bt(e.box.max), BOX_SHAPE_PROXYTYPE, id, 1, -1, &parts_->dispatcher));
  }
  parts_->broadphase->calculateOverlappingPairs(&parts_->dispatcher);
}

BulletBroadphase::~BulletBroadphase() {
  // Runs before parts_ is released, while the broadphase and dispatcher still exist.
  for (btBroadphaseProxy* p : parts_->proxies) parts_->broadphase->destroyProxy(p, &parts_->dispatcher);
}

void BulletBroadphase::update(std::span<const BroadphaseEntry> entries) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    parts_->broadphase->setAabb(parts_->proxies[i], bt(entries[i].box.min), bt(entries[i].box.max),
                                &parts_->dispatcher);
  parts_->broadphase->calculateOverlappingPairs(&parts_->dispatcher);
}

void BulletBroadphase::pairs(std::vector<ColliderPair>& out) const {
  const auto& cached = parts_->broadphase->getOverlappingPairCache()->getOverlappingPairArray();
  // Pairs are appended, and only those from this index on are sorted; what out already held stays
  // in place.
  const std::size_t first = out.size();
  for (int i = 0; i < cached.size(); ++i) {
    const btBroadphaseProxy* a = cached[i].m_pProxy0;
    const btBroadphaseProxy* b = cached[i].m_pProxy1;
    if (!TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) continue;
    const auto ia = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(a->m_clientObject));
    const auto ib = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(b->m_clientObject));
    // Bullet may hold the two proxies either way round: ids 7 and 3 come out as (3, 7).
    out.emplace_back(std::min(ia, ib), std::max(ia, ib));
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

}  // namespace ps::bench
