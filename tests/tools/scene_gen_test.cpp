#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/read_file.h"
#include "tools/scene_gen/level_design.h"
#include "tools/scene_gen/scenes.h"

namespace ps::gen {
namespace {

// The committed scenes are exactly what the generator writes: run scene_gen after changing it.
TEST(SceneGen, CommittedScenesEqualTheGeneratorsOutput) {
  const auto dir = std::filesystem::path(PS_SOURCE_DIR) / "content";
  for (const SceneText& s : all_scenes()) {
    ASSERT_TRUE(std::filesystem::is_regular_file(dir / s.file)) << s.file;
    EXPECT_TRUE(read_file(dir / s.file) == s.text) << s.file << " is stale: run `scene_gen content`";
  }
}

TEST(SceneGen, DesignIsTheSameEveryRun) {
  EXPECT_EQ(race_scene(), race_scene());
}

// Straight early levels, bending late ones; a careful player wins every straight level with the free
// runner and every level with the runner that one win pays for.
TEST(SceneGen, LevelsBendFromTwentyOnAndACarefulPlayerCanWinEach) {
  for (const Level& lv : design_levels()) {
    float drift = 0;
    for (Vec3 p : lv.path) drift = std::max(drift, std::fabs(p.x));
    if (lv.index < 20) {
      EXPECT_EQ(drift, 0) << lv.index;
    } else {
      EXPECT_GT(drift, 4) << lv.index;
    }
    EXPECT_LT(lv.careful_time_second, lv.careful_time) << lv.index;
    for (std::size_t j = 0; j < lv.lanes.size(); ++j) {
      float opponent = (line_length(lv.lanes[j]) - kFinishHalfDepth - kRunnerRadius) / lv.opponent_speeds[j];
      EXPECT_GT(opponent, lv.careful_time_second * 1.05f) << "level " << lv.index << " opponent " << j + 1;
      if (lv.index < 20) {
        EXPECT_GT(opponent, lv.careful_time * 1.1f) << "level " << lv.index << " opponent " << j + 1;
      }
    }
  }
}

TEST(SceneGen, ObstaclesGrowInNumberAndPaceWithTheLevel) {
  auto levels = design_levels();
  // Every kind crosses the lane twice a cycle: a slide there and back, a swing, a turn of a two-armed bar.
  auto pace = [](const Level& lv) {
    float sum = 0;
    for (const Obstacle& o : lv.obstacles) sum += 2 / o.period;
    return sum / float(lv.obstacles.size());
  };
  EXPECT_GT(levels[49].obstacles.size(), levels[0].obstacles.size());
  EXPECT_GT(levels[19].obstacles.size(), levels[0].obstacles.size());
  EXPECT_GT(pace(levels[49]), pace(levels[0]) * 1.3f);
}

}  // namespace
}  // namespace ps::gen
