#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_text.h"
#include "tools/scene_gen/level_design.h"
#include "tools/scene_gen/scenes.h"

namespace ps::gen {
namespace {

// The committed scenes are exactly what the generator writes: run scene_gen after changing it.
TEST(SceneGen, CommittedScenesEqualTheGeneratorsOutput) {
  const auto dir = std::filesystem::path(PS_SOURCE_DIR) / "content";
  for (const SceneText& s : all_scenes()) {
    ASSERT_TRUE(std::filesystem::is_regular_file(dir / s.file)) << s.file;
    EXPECT_TRUE(read_whole_file(dir / s.file).text == s.text)
        << s.file << " is stale: run `scene_gen content`";
  }
}

TEST(SceneGen, DesignIsTheSameEveryRun) {
  EXPECT_EQ(race_scene(), race_scene());
}

// Straight early levels, bending late ones; every opponent is paced to finish behind a careful player with
// the free runner, and starts up the track so the player has someone to chase.
TEST(SceneGen, LevelsBendFromTwentyOnAndACarefulPlayerCanWinEach) {
  for (const Level& lv : design_levels()) {
    float drift = 0;
    for (Vec3 p : lv.path) drift = std::max(drift, std::fabs(p.x));
    if (lv.index < 20) {
      EXPECT_EQ(drift, 0) << lv.index;
    } else {
      EXPECT_GT(drift, 4) << lv.index;
    }
    for (std::size_t j = 0; j < lv.lanes.size(); ++j) {
      EXPECT_GT(lv.opponent_times[j], lv.careful_time) << "level " << lv.index << " opponent " << j + 1;
      if (!lv.bends) {
        EXPECT_EQ(lv.lanes[j].front().z, lv.opponent_starts[j]) << lv.index;
      }
    }
  }
}

// Averaged over the first and the last ten levels, since each level draws its own mix of kinds.
TEST(SceneGen, ObstaclesGrowInNumberAndPaceWithTheLevel) {
  auto levels = design_levels();
  // Every kind crosses the lane twice a cycle: a slide there and back, a swing, a turn of a two-armed bar.
  auto average = [&](int from, auto of) {
    float sum = 0;
    for (int i = from; i < from + 10; ++i) sum += of(levels[i]);
    return sum / 10;
  };
  auto count = [](const Level& lv) { return float(lv.obstacles.size()); };
  auto pace = [](const Level& lv) {
    float sum = 0;
    for (const Obstacle& o : lv.obstacles) sum += 2 / o.period;
    return sum / float(lv.obstacles.size());
  };
  EXPECT_GT(average(40, count), average(0, count) * 1.5f);
  EXPECT_GT(average(40, pace), average(0, pace) * 1.25f);
}

}  // namespace
}  // namespace ps::gen
