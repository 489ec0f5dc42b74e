// Our sweep-and-prune against brute force and Bullet's two broadphases on the same moving boxes.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/bullet_broadphase.h"
#include "bench/contest.h"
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
constexpr std::size_t kCheckFrames = 10;

// Pairs over the first recorded frames in order, so every finder answers the same question.
double pairs_found(const RecordedBoxes& boxes, const MakeFinder& make) {
  Finder check = make(boxes);
  std::vector<ColliderPair> out;
  double total = 0;
  for (std::size_t i = 0; i < kCheckFrames; ++i) {
    out.clear();
    check.find(boxes.frame_at(i), out);
    check.collect(out);
    total += static_cast<double>(out.size());
  }
  return total;
}

// Every finder takes the same frame in each round. Counters: each finder's seconds per frame, and
// "<name>_pairs" for the pairs it found over the recorded frames.
void contest(benchmark::State& state, const std::vector<std::pair<std::string, MakeFinder>>& finders) {
  const RecordedBoxes boxes(static_cast<int>(state.range(0)), state.range(1) ? Layout::Track : Layout::Cube,
                            kFrames);
  std::vector<Finder> running;
  std::vector<std::vector<ColliderPair>> outs(finders.size());
  std::vector<Contest::Entrant> entrants;
  std::size_t frame = 0;
  for (const auto& [name, make] : finders) {
    state.counters[name + "_pairs"] = pairs_found(boxes, make);
    running.push_back(make(boxes));
  }
  for (std::size_t i = 0; i < finders.size(); ++i)
    entrants.emplace_back(finders[i].first, [&, i] {
      outs[i].clear();
      running[i].find(boxes.frame_at(frame), outs[i]);
      benchmark::DoNotOptimize(outs[i].data());
    });
  Contest c(std::move(entrants));
  for (auto _ : state) {
    c.round();
    ++frame;
  }
  c.report(state);
}

void BM_BroadphaseVsBrute(benchmark::State& s) {
  contest(s, {{"ours", ours}, {"brute", brute}});
}
void BM_BroadphaseVsBullet(benchmark::State& s) {
  if (s.range(1))
    contest(s, {{"ours", ours}, {"dbvt", bullet(BulletBroadphase::Kind::DynamicTree)}});
  else
    contest(s, {{"ours", ours},
                {"dbvt", bullet(BulletBroadphase::Kind::DynamicTree)},
                {"sap", bullet(BulletBroadphase::Kind::SweepAndPrune)},
                {"sap_bare", bullet(BulletBroadphase::Kind::SweepAndPruneBare)}});
}

// Arguments: box count, layout (0 cube, 1 track).
BENCHMARK(BM_BroadphaseVsBrute)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BroadphaseVsBullet)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ps::bench
