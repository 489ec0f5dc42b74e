/*
 * Checks the broadphase against a plain comparison of all pairs. A seeded random crowd of boxes
 * moves, shrinks, grows in number and is reshuffled over 300 frames, while one broadphase object
 * is kept for the whole run so that anything it carries over between calls is tested too. Results
 * must match in content and order, frame by frame. Smaller tests cover appending, NaN bounds,
 * repeated ids and empty input.
 */
#include "engine/broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace ps {
namespace {

// The reference answer: each pair of boxes is tested once with overlaps(). Ids go smaller first
// and the list is sorted, because the result is compared element by element with that of
// find_pairs.
std::vector<ColliderPair> brute_force(const std::vector<BroadphaseEntry>& entries) {
  std::vector<ColliderPair> pairs;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (!overlaps(entries[i].box, entries[j].box)) continue;
      pairs.emplace_back(std::min(entries[i].id, entries[j].id), std::max(entries[i].id, entries[j].id));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// A moving crowd of boxes on a half-unit grid, so edges often touch exactly.
class Crowd {
 public:
  Crowd(std::uint32_t seed, Vec3 spread) : rng_(seed), spread_(spread) {
    for (int i = 0; i < 200; ++i) add();
  }

  void add() {
    std::uniform_real_distribution<float> u(0, 1);
    Vec3 c{snap(u(rng_) * spread_.x), snap(u(rng_) * spread_.y), snap(u(rng_) * spread_.z)};
    // Half sizes, kept above zero: even the smallest, 0.25, is rounded up to 0.5 by snap().
    Vec3 h{snap(0.25f + u(rng_) * 2), snap(0.25f + u(rng_) * 2), snap(0.25f + u(rng_) * 2)};
    entries_.push_back({next_id_, {c - h, c + h}});
    // Adds 1 to 1000, so ids stay unique, which find_pairs requires.
    next_id_ += 1 + static_cast<std::uint32_t>(rng_() % 1000);  // sparse, growing ids
  }

  void step(Vec3 spread) {
    spread_ = spread;
    std::uniform_real_distribution<float> walk(-0.5f, 0.5f), u(0, 1);
    for (BroadphaseEntry& e : entries_) {
      // Each axis moves by -0.5, 0 or 0.5, staying on the grid. Both corners get the same shift,
      // so the box keeps its size.
      Vec3 d{snap(walk(rng_)), snap(walk(rng_)), snap(walk(rng_))};
      e.box.min += d;
      e.box.max += d;
    }
    // Colliders disappear and appear.
    for (int k = static_cast<int>(rng_() % 6); k > 0 && !entries_.empty(); --k) {
      // Up to five random boxes go, and the loop below adds up to five, so the number of entries
      // changes between frames.
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(rng_() % entries_.size()));
    }
    for (int k = static_cast<int>(rng_() % 6); k > 0; --k) add();
    // In about one frame in twenty the input order changes completely, since the result must not
    // depend on it.
    if (u(rng_) < 0.05f) std::shuffle(entries_.begin(), entries_.end(), rng_);
    if (u(rng_) < 0.02f) {
      // A level reset: everything jumps somewhere else.
      for (BroadphaseEntry& e : entries_) {
        Vec3 to{snap(u(rng_) * spread_.x), snap(u(rng_) * spread_.y), snap(u(rng_) * spread_.z)};
        // Measured from the lowest corner, so that corner lands on the new place and the size is
        // kept.
        Vec3 shift = to - e.box.min;
        e.box.min += shift;
        e.box.max += shift;
      }
    }
  }

  std::vector<BroadphaseEntry>& entries() { return entries_; }

 private:
  // Rounds to the nearest half: 1.3 becomes round(2.6) / 2 = 1.5. Halves are exact in floating
  // point, so touching edges compare as equal.
  static float snap(float v) { return std::round(v * 2) / 2; }

  std::mt19937 rng_;
  Vec3 spread_;
  std::vector<BroadphaseEntry> entries_;
  std::uint32_t next_id_ = 1;
};

class BroadphaseFrames : public testing::TestWithParam<std::uint32_t> {};

TEST_P(BroadphaseFrames, EqualsBruteForceEveryFrame) {
  Crowd crowd(GetParam(), {10, 4, 120});
  Broadphase broadphase;
  std::vector<ColliderPair> pairs;
  std::size_t total = 0;
  for (int frame = 0; frame < 300; ++frame) {
    // The crowd turns from running along Z to spreading along X, so the sweep axis must follow.
    float t = frame / 300.0f;
    // Starts at (10, 4, 120) and passes (65, 4, 65) at frame 150. The spread only places new boxes
    // and resets; existing ones drift on from where they are.
    crowd.step({10 + 110 * t, 4, 120 - 110 * t});
    // find_pairs appends, so last frame's pairs have to be removed first.
    pairs.clear();
    broadphase.find_pairs(crowd.entries(), pairs);
    ASSERT_EQ(pairs, brute_force(crowd.entries())) << "frame " << frame;
    total += pairs.size();
  }
  // Demands more than 50 pairs a frame on average, so the comparison cannot pass on mostly empty
  // lists.
  EXPECT_GT(total, 300u * 50);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BroadphaseFrames, testing::Values(1u, 2u, 3u, 42u),
                         [](const auto& info) { return "seed_" + std::to_string(info.param); });

TEST(Broadphase, AppendsAfterExistingPairs) {
  std::vector<BroadphaseEntry> entries{
      {9, {{0, 0, 0}, {1, 1, 1}}}, {4, {{1, 1, 1}, {2, 2, 2}}}, {7, {{0.5f, 0, 0}, {3, 0.5f, 0.5f}}}};
  std::vector<ColliderPair> pairs{{100, 200}};
  Broadphase broadphase;
  broadphase.find_pairs(entries, pairs);
  // Boxes 9 and 4 share only the corner (1, 1, 1), which counts as an overlap. Box 7 reaches into
  // 9 but stays below 4, as its y ends at 0.5. The new pairs are sorted among themselves, and the
  // one already there stays in front.
  EXPECT_EQ(pairs, (std::vector<ColliderPair>{{100, 200}, {4, 9}, {7, 9}}));
}

TEST(Broadphase, BoxWithNaNOverlapsNothing) {
  float nan = std::nanf("");
  std::vector<BroadphaseEntry> entries{{1, {{0, 0, 0}, {2, 2, 2}}},
                                       {2, {{nan, 0, nan}, {1, 1, 1}}},
                                       {3, {{1, 1, 1}, {3, 3, 3}}},
                                       {4, {{0, nan, 0}, {1, 1, 1}}}};
  Broadphase broadphase;
  // The second call starts from whatever the first one left behind after meeting NaN bounds.
  for (int call = 0; call < 2; ++call) {
    std::vector<ColliderPair> pairs;
    broadphase.find_pairs(entries, pairs);
    EXPECT_EQ(pairs, brute_force(entries));
  }
}

TEST(Broadphase, RepeatedIdIsRejectedAndStateSurvives) {
  std::vector<BroadphaseEntry> good{{1, {{0, 0, 0}, {1, 1, 1}}}, {2, {{0.5f, 0.5f, 0.5f}, {2, 2, 2}}}};
  std::vector<BroadphaseEntry> bad = good;
  // Repeats id 1 with a box far from the others, so the repeated id itself has to be noticed, not
  // an overlap.
  bad.push_back({1, {{5, 5, 5}, {6, 6, 6}}});
  Broadphase broadphase;
  std::vector<ColliderPair> pairs;
  broadphase.find_pairs(good, pairs);
  EXPECT_THROW(broadphase.find_pairs(bad, pairs), std::invalid_argument);
  // Drops anything in the list before the good input is tried again; it must give the same single
  // pair as if the failed call had not happened.
  pairs.clear();
  broadphase.find_pairs(good, pairs);
  EXPECT_EQ(pairs, (std::vector<ColliderPair>{{1, 2}}));
}

TEST(Broadphase, EmptyAndSingle) {
  Broadphase broadphase;
  std::vector<ColliderPair> pairs;
  broadphase.find_pairs({}, pairs);
  std::vector<BroadphaseEntry> one{{3, {{0, 0, 0}, {1, 1, 1}}}};
  broadphase.find_pairs(one, pairs);
  // Goes back to no entries after one, so a box remembered from the previous call must not produce
  // a pair.
  broadphase.find_pairs({}, pairs);
  EXPECT_TRUE(pairs.empty());
}

}  // namespace
}  // namespace ps
