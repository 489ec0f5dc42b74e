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

}  // namespace
}  // namespace ps::test
