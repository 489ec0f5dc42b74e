// Our sweep-and-prune against brute force and Bullet's two broadphases on the same moving boxes.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/bullet_broadphase.h"
#include "bench/moving_boxes.h"

namespace ps::bench {
namespace {

// One way of finding a frame's pairs. `find` is what is timed; `collect` then reads the pairs out where the
// finder keeps them elsewhere (Bullet's pair cache), untimed.
struct Finder {
  std::function<void(std::span<const BroadphaseEntry>, std::vector<ColliderPair>&)> find;
  std::function<void(std::vector<ColliderPair>&)> collect = [](std::vector<ColliderPair>&) {};
};

using MakeFinder = std::function<Finder(const RecordedBoxes&)>;

Finder ours(const RecordedBoxes&) {
  auto bp = std::make_shared<Broadphase>();
  return {
      [bp](std::span<const BroadphaseEntry> e, std::vector<ColliderPair>& out) { bp->find_pairs(e, out); }};
}

Finder brute(const RecordedBoxes&) {
  return {brute_force_pairs};
}

MakeFinder bullet(BulletBroadphase::Kind kind) {
  return [kind](const RecordedBoxes& boxes) {
    auto bp = std::make_shared<BulletBroadphase>(kind, boxes.frame_at(0), boxes.world_size());
    return Finder{[bp](std::span<const BroadphaseEntry> e, std::vector<ColliderPair>&) { bp->update(e); },
                  [bp](std::vector<ColliderPair>& out) { bp->pairs(out); }};
  };
}

constexpr int kFrames = 60;

void run(benchmark::State& state, const MakeFinder& make) {
  const RecordedBoxes boxes(static_cast<int>(state.range(0)), state.range(1) ? Layout::Track : Layout::Cube,
                            kFrames);
  {
    // Pairs over the recorded frames in order, so every finder answers the same question.
    Finder check = make(boxes);
    std::vector<ColliderPair> out;
    double total = 0;
    for (std::size_t i = 0; i < boxes.frames(); ++i) {
      out.clear();
      check.find(boxes.frame_at(i), out);
      check.collect(out);
      total += static_cast<double>(out.size());
    }
    state.counters["pairs"] = total;
  }
  Finder f = make(boxes);
  std::vector<ColliderPair> out;
  std::size_t frame = 0;
  for (auto _ : state) {
    out.clear();
    f.find(boxes.frame_at(frame++), out);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_BroadphaseOurs(benchmark::State& s) {
  run(s, ours);
}
void BM_BroadphaseBrute(benchmark::State& s) {
  run(s, brute);
}
void BM_BroadphaseBulletDbvt(benchmark::State& s) {
  run(s, bullet(BulletBroadphase::Kind::DynamicTree));
}
void BM_BroadphaseBulletSap(benchmark::State& s) {
  run(s, bullet(BulletBroadphase::Kind::SweepAndPrune));
}

// Arguments: box count, layout (0 cube, 1 track).
BENCHMARK(BM_BroadphaseOurs)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BroadphaseBrute)->ArgsProduct({{100, 1000, 10000}, {0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BroadphaseBulletDbvt)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BroadphaseBulletSap)->ArgsProduct({{1000, 10000}, {0}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ps::bench
