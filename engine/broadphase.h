// Sweep-and-prune broadphase: every pair of collider boxes that overlap, reusing the last call's order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/shapes.h"

namespace ps {

struct BroadphaseEntry {
  std::uint32_t id;  // stable collider id, unique within one call
  Aabb box;
};

using ColliderPair = std::pair<std::uint32_t, std::uint32_t>;

class Broadphase {
 public:
  // Appends to out every pair (a.id < b.id) whose boxes overlap (touching counts), sorted by
  // (first, second). Entries may differ from the last call; throws std::invalid_argument on a repeated id.
  // Returns false, with out holding part of them, as soon as more than max_pairs overlap: a crowd of
  // overlapping boxes is refused instead of growing out without bound.
  bool find_pairs(std::span<const BroadphaseEntry> entries, std::vector<ColliderPair>& out,
                  std::size_t max_pairs = SIZE_MAX);

 private:
  struct Slot {
    float key;  // box min on the sweep axis
    std::uint32_t entry;
  };
  struct SweepBox {
    float lo, hi;                  // sweep axis
    float min1, max1, min2, max2;  // the other two axes
    std::uint32_t id;
  };

  // Open-addressed map from collider id to its entry index, rebuilt each call.
  class IdIndex {
   public:
    void rebuild(std::span<const BroadphaseEntry> entries);
    // The entry index of id, or kAbsent.
    std::uint32_t find(std::uint32_t id) const;
    static constexpr std::uint32_t kAbsent = UINT32_MAX;

   private:
    std::size_t home(std::uint32_t id) const;
    std::vector<std::uint32_t> keys_, values_;
    int shift_ = 32;
  };

  bool choose_axis(std::span<const BroadphaseEntry> entries);
  void carry_order(std::span<const BroadphaseEntry> entries);
  void sort_slots();
  bool sweep(std::vector<ColliderPair>& out, std::size_t max_pairs) const;

  int axis_ = 2;                           // race levels run along +Z
  std::vector<std::uint32_t> last_ids_;    // ids in entry order, last call
  std::vector<std::uint32_t> last_order_;  // entry indices in sweep order, last call
  IdIndex index_;
  std::vector<std::uint8_t> carried_;
  std::vector<Slot> slots_, fresh_, merged_;
  std::vector<SweepBox> boxes_;
};

}  // namespace ps
