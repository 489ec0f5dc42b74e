/*
 * Checks the pure calculations behind the race display: place, marker rows, distance text and the
 * cash count. Each takes plain numbers, so no engine or scene is needed.
 */
#include <gtest/gtest.h>

#include "race/cash_count_up.h"
#include "race/race_hud.h"

namespace ps::test {
namespace {

TEST(RaceHud, ThePlaceCountsOnlyRunnersStrictlyAheadAndReadsAsAnOrdinal) {
  struct Case {
    float player;
    std::vector<float> opponents;
    const char* want;
  };
  // The place is one more than the number of opponents ahead: at 0.2, those at 0.3 and 0.9 are
  // ahead, giving 3rd.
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
  // Markers closer than 0.1 may not share a row. In the third case 0.48 is near both 0.5 in row 0
  // and 0.52 in row 1, so it takes row 2. In the chain, 0.62 is 0.12 from 0.5, so row 0 is free
  // again.
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 1, 2, 3}, "all four on the start line"},
      {{0.5f, 0.1f, 0.3f, 0.9f}, {0, 0, 0, 0}, "spread out, all on the bar"},
      {{0.5f, 0.52f, 0.2f, 0.48f}, {0, 1, 0, 2}, "two rivals either side of the player"},
      {{0.5f, 0.56f, 0.62f}, {0, 1, 0}, "a chain: the third clears the player though near the second"},
      {{-1, 0.5f, 0.5f}, {0, 0, 1}, "a marker not shown blocks no row"},
  };
  for (const Case& c : cases) EXPECT_EQ(RaceHud::marker_rows(c.along, 0.1f), c.rows) << c.what;
}

TEST(RaceHud, TheLoseCardSaysHowFarThePlayerGotNeverRoundingUpToTheLine) {
  // The percentage is cut, not rounded, so 99.9 shows as 99.
  EXPECT_EQ(RaceHud::distance_text(0.634f), "You ran 63% of the way");
  EXPECT_EQ(RaceHud::distance_text(0.999f), "You ran 99% of the way");
  EXPECT_EQ(RaceHud::distance_text(1), "You ran 100% of the way");
}

TEST(CashCountUp, CountsFromBeforeTheWinUpToTheTotalAndStaysThere) {
  struct Case {
    int total;
    float elapsed;
    int want;
    const char* what;
  };
  // The win is 500, so the count starts at 600 - 500 = 100. At half of the 1.2 s it shows 100 +
  // 0.75 * 500 = 475. A total of 300 would start at -200 and is held at 0.
  const Case cases[] = {{600, 0, 100, "starts at the cash before the win"},
                        {600, 0.6f, 475, "eased: three quarters of the way at half the time"},
                        {600, 1.2f, 600, "ends on the total"},
                        {600, 9, 600, "and stays there"},
                        {300, 0, 0, "never below nothing, for a save edited down"}};
  for (const Case& c : cases)
    EXPECT_EQ(CashCountUp::shown_at(c.total, 500, c.elapsed, 1.2f), c.want) << c.what;
}

}  // namespace
}  // namespace ps::test
