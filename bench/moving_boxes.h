// A field of boxes drifting and bouncing inside a cube or a long track, the same frames for every
// broadphase under test.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/broadphase.h"

namespace ps::bench {

// A cube is the broadphase's hard case (every axis crowded); a track 16 wide and 4 high that grows along +Z
// is the game's own layout.
enum class Layout { Cube, Track };

class MovingBoxes {
 public:
  // Sized so a box touches about one other at any moment, as cars, pickups and gates do on a track.
  MovingBoxes(int count, Layout layout, std::uint64_t seed = 7);
  void advance();  // one 1/60 s frame
  std::span<const BroadphaseEntry> entries() const { return entries_; }
  Vec3 world_size() const { return size_; }

 private:
  Vec3 size_;
  std::vector<BroadphaseEntry> entries_;  // ids are 1..count
  std::vector<Vec3> velocity_;
};

// `frames` consecutive frames of `count` boxes, recorded up front so timing sees only the pair search.
// Played forwards then backwards (frame_at), the motion stays continuous however long a bench runs.
class RecordedBoxes {
 public:
  RecordedBoxes(int count, Layout layout, int frames);
  std::span<const BroadphaseEntry> frame_at(std::size_t i) const;
  std::size_t frames() const { return frames_.size(); }
  Vec3 world_size() const { return size_; }

 private:
  std::vector<std::vector<BroadphaseEntry>> frames_;
  Vec3 size_;
};

// Every overlapping pair by testing all of them; the ground truth.
void brute_force_pairs(std::span<const BroadphaseEntry> entries, std::vector<ColliderPair>& out);

}  // namespace ps::bench
