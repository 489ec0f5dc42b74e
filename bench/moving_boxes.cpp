/*
 * Makes the moving boxes that broadphases are timed on, and finds overlapping pairs by brute
 * force. MovingBoxes scatters boxes from a seed and moves them one frame per advance().
 * RecordedBoxes runs one with the default seed, copies its entries after each step and serves the
 * copies by index, so equal arguments replay equal frames.
 */
#include "bench/moving_boxes.h"

#include <cmath>
#include <random>

namespace ps::bench {

namespace {

// 15.6 units of space per box keeps about one touching neighbour per box in either layout.
constexpr float kVolumePerBox = 15.625f;

Vec3 world_for(int count, Layout layout) {
  const float volume = kVolumePerBox * static_cast<float>(count);
  // 16 x 4 is 64, so both layouts have the same volume: 1 000 boxes give 15 625, a cube of side 25
  // or a track about 244 long.
  if (layout == Layout::Track) return {16, 4, volume / 64};
  const float side = std::cbrt(volume);
  return {side, side, side};
}

}  // namespace

MovingBoxes::MovingBoxes(int count, Layout layout, std::uint64_t seed) : size_(world_for(count, layout)) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<float> unit(0, 1), extent(0.25f, 0.75f), speed(-5, 5);
  for (int i = 0; i < count; ++i) {
    const Vec3 c = mul(size_, {unit(rng), unit(rng), unit(rng)});
    const Vec3 h{extent(rng), extent(rng), extent(rng)};
    entries_.push_back({static_cast<std::uint32_t>(i + 1), {c - h, c + h}});
    velocity_.push_back({speed(rng), speed(rng), speed(rng)});
  }
}

void MovingBoxes::advance() {
  constexpr float kDt = 1.0f / 60.0f;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Aabb& b = entries_[i].box;
    Vec3& v = velocity_[i];
    const Vec3 step = v * kDt;
    b.min += step;
    b.max += step;
    // Bounce off the walls so the density stays the same.
    float* lo[] = {&b.min.x, &b.min.y, &b.min.z};
    float* hi[] = {&b.max.x, &b.max.y, &b.max.z};
    float* vel[] = {&v.x, &v.y, &v.z};
    const float top[] = {size_.x, size_.y, size_.z};
    // A wall flips only a velocity that still points outwards; otherwise a box still past it on
    // the next frame would be turned back out.
    for (int a = 0; a < 3; ++a)
      if ((*lo[a] < 0 && *vel[a] < 0) || (*hi[a] > top[a] && *vel[a] > 0)) *vel[a] = -*vel[a];
  }
}

RecordedBoxes::RecordedBoxes(int count, Layout layout, int frames) {
  MovingBoxes boxes(count, layout);
  size_ = boxes.world_size();
  for (int i = 0; i < frames; ++i) {
    boxes.advance();
    frames_.emplace_back(boxes.entries().begin(), boxes.entries().end());
  }
}

std::span<const BroadphaseEntry> RecordedBoxes::frame_at(std::size_t i) const {
  const std::size_t n = frames_.size(), period = 2 * n - 2;
  // With n = 4 the period is 6, and i = 0..6 plays 0 1 2 3 2 1 0. One frame would make the period
  // 0, so n < 2 skips the modulo.
  const std::size_t k = n < 2 ? 0 : i % period;
  return frames_[k < n ? k : period - k];
}

// Appends to out without clearing it, with the smaller id first in each pair.
void brute_force_pairs(std::span<const BroadphaseEntry> entries, std::vector<ColliderPair>& out) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    for (std::size_t j = i + 1; j < entries.size(); ++j)
      if (overlaps(entries[i].box, entries[j].box)) {
        const auto a = entries[i].id, b = entries[j].id;
        out.emplace_back(a < b ? a : b, a < b ? b : a);
      }
}

}  // namespace ps::bench
