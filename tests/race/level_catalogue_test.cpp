/*
 * Checks the per-level constants against a second statement of the same rules, for levels 0 to 50
 * and for numbers outside that range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/tags.h"
#include "race/level_catalogue.h"

namespace ps::levels {
namespace {

// The table restated by its rules, so a slip in one row of the constants shows up.
TEST(LevelCatalogue, EveryLevelFollowsTheRules) {
  // Indexed by level % 5: level 7 leaves 2, so it uses set 2.
  const int sets_by_remainder[5] = {1, 3, 2, 4, 5};
  const int early_opponents[20] = {1, 1, 1, 2, 2, 2, 3, 2, 3, 2, 3, 2, 3, 3, 2, 3, 3, 3, 3, 3};
  for (int level = 0; level <= 50; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    if (level < 20) {
      EXPECT_EQ(environment_set(level), sets_by_remainder[level % 5]);
      EXPECT_EQ(opponent_count(level), early_opponents[level]);
      EXPECT_EQ(camera_rotation_damping(level), 0.0f);
    } else {
      // An empty result means the level sets nothing, which differs from a damping of 0 on the
      // levels below 20.
      EXPECT_EQ(environment_set(level), std::nullopt);
      EXPECT_EQ(opponent_count(level), level < 30 ? 1 : level < 50 ? 2 : 0);
      EXPECT_EQ(camera_rotation_damping(level), 3.0f);
    }
    if (level == 21 || level == 22)
      EXPECT_EQ(camera_height(level), 2.0f);
    else
      EXPECT_EQ(camera_height(level), std::nullopt);
  }
}

TEST(LevelCatalogue, LevelsOutsideTheTableChangeNothing) {
  for (int level : {-1, 51, 52, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(environment_set(level), std::nullopt);
    // The opponent count has no empty form, so outside the table it is 0, the same as on level 50.
    EXPECT_EQ(opponent_count(level), 0);
    EXPECT_EQ(camera_rotation_damping(level), std::nullopt);
    EXPECT_EQ(camera_height(level), std::nullopt);
  }
}

TEST(LevelCatalogue, OpponentTagsInOrderOfUse) {
  EXPECT_EQ(tags::kOpponents[0], "oppoch1");
  EXPECT_EQ(tags::kOpponents[1], "oppoch2");
  EXPECT_EQ(tags::kOpponents[2], "oppoch3");
}

}  // namespace
}  // namespace ps::levels
