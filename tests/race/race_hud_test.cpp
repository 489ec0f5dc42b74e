#include <gtest/gtest.h>

#include "race/race_hud.h"

namespace ps::test {
namespace {

TEST(RaceHud, ThePlaceCountsOnlyRunnersStrictlyAheadAndReadsAsAnOrdinal) {
  struct Case {
    float player;
    std::vector<float> opponents;
    const char* want;
  };
  const Case cases[] = {
      {0, {0, 0, 0}, "1st"},  // a tie at the start line puts nobody ahead
      {0.5f, {0.6f}, "2nd"},  // level with one opponent
      {0.2f, {0.3f, 0.1f, 0.9f}, "3rd"},
      {0, {0.1f, 0.1f, 0.1f}, "4th"},
      {1, {}, "1st"},  // the last level races alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(RaceHud::place_text(RaceHud::place_of(c.player, c.opponents)), c.want) << c.want;
}

TEST(RaceHud, CrowdedMarkersTakeRowsSoNoneHidesAnother) {
  struct Case {
    std::vector<float> along;
    std::vector<int> rows;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 1, 2, 3}, "all four on the start line"},
      {{0.5f, 0.1f, 0.3f, 0.9f}, {0, 0, 0, 0}, "spread out, all on the bar"},
      {{0.5f, 0.52f, 0.2f, 0.48f}, {0, 1, 0, 2}, "two rivals either side of the player"},
      {{0.5f, 0.56f, 0.62f}, {0, 1, 0}, "a chain: the third clears the player though near the second"},
      {{-1, 0.5f, 0.5f}, {0, 0, 1}, "a marker not shown blocks no row"},
  };
  for (const Case& c : cases) EXPECT_EQ(RaceHud::marker_rows(c.along, 0.1f), c.rows) << c.what;
}

}  // namespace
}  // namespace ps::test
