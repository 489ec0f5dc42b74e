#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "app/bot/balance.h"
#include "race/level_catalogue.h"

namespace ps::test {
namespace {

// Every level raced by the bot with each runner and by a player who never lets go, once for the suite.
class Balance : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<int> all(levels::kLastLevel + 1);
    std::iota(all.begin(), all.end(), 0);
    const auto content = std::filesystem::path(PS_SOURCE_DIR) / "content";
    for (int runner = 0; runner < 4; ++runner)
      bot_[runner] = play_levels({content, runner, Autoplay::Style::Careful, all});
    holder_ = play_levels({content, 0, Autoplay::Style::NeverLetGo, all});
  }
  // Mean lead of the bot over levels [first, last] (shown numbers), a lost race counting its deficit.
  static double mean_margin(int runner, int first, int last) {
    double sum = 0;
    for (int l = first; l <= last; ++l) sum += bot_[runner][l - 1].margin.value();
    return sum / (last - first + 1);
  }
  static inline std::vector<RaceRow> bot_[4], holder_;
};

TEST_F(Balance, NeverLettingGoLosesEveryRaceWithAnOpponentAfterTheThirdLevel) {
  for (const RaceRow& r : holder_) {
    if (r.level >= 3 && levels::opponent_count(r.level) > 0) {
      EXPECT_EQ(r.outcome, "lost") << "level " << r.level + 1;
    }
  }
}

// The lead the free runner gives falls from ten levels to the next, to around a second at the end.
TEST_F(Balance, TheLeadWithTheStartingRunnerFallsAcrossTheLevels) {
  double previous = mean_margin(0, 1, 10);
  EXPECT_GT(previous, 2.0);
  for (int first = 11; first <= 41; first += 10) {
    double now = mean_margin(0, first, first + 9);
    EXPECT_LT(now, previous) << "levels " << first << ".." << first + 9;
    previous = now;
  }
  EXPECT_LT(previous, 1.5);
  // The straight levels fall to the free runner; the bot itself misjudges a crossing now and then.
  int won = 0;
  for (int l = 1; l <= 20; ++l) won += bot_[0][l - 1].outcome == "won";
  EXPECT_GE(won, 19);
}

// A bought runner helps on the whole, and even the best one has a race on the late levels.
TEST_F(Balance, TheBoughtRunnerIsAnAdvantageButTheLateLevelsStayClose) {
  EXPECT_GT(mean_margin(1, 1, 50), mean_margin(0, 1, 50));
  EXPECT_GT(mean_margin(3, 1, 50), mean_margin(1, 1, 50));
  for (int l = 41; l <= 50; ++l) EXPECT_LT(bot_[3][l - 1].margin.value(), 6.0) << "level " << l;
  EXPECT_LT(mean_margin(3, 41, 50), 4.0);
}

TEST_F(Balance, AnOpponentIsInSightForHalfOfEveryRaceFromTheFifthLevel) {
  for (int l = 5; l <= 50; ++l) EXPECT_GE(bot_[0][l - 1].in_sight, 0.5) << "level " << l;
}

}  // namespace
}  // namespace ps::test
