// The race's phase goes one way: waiting, running, decided by the first across the line, finished.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "race/race_result.h"

namespace ps {
namespace {

TEST(RacePhase, MovesOnlyForwardAndTheFirstAcrossDecides) {
  // A step either points straight at a RaceResult function or wraps cross in a lambda, which also
  // checks its return value.
  struct Step {
    const char* what;
    std::function<void()> act;
    RacePhase phase;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Steps within a case build on each other, so each case opens with reset, the one step that
  // leads back to Waiting. Calls out of turn change nothing: finish before the start stays in
  // Waiting, and start after the win panel stays in FinishedWon. Only the first cross returns
  // true; a later one returns false, even once the race is finished.
  const Case cases[] = {
      {"the player wins",
       {{"reset", &RaceResult::reset, RacePhase::Waiting},
        {"a panel before the start", &RaceResult::finish, RacePhase::Waiting},
        {"start", &RaceResult::start, RacePhase::Running},
        {"player across", [] { EXPECT_TRUE(RaceResult::cross(RaceSide::Player)); }, RacePhase::Won},
        {"opponent across later", [] { EXPECT_FALSE(RaceResult::cross(RaceSide::Opponent)); },
         RacePhase::Won},
        {"win panel", &RaceResult::finish, RacePhase::FinishedWon},
        {"start again", &RaceResult::start, RacePhase::FinishedWon}}},
      {"an opponent wins",
       {{"reset", &RaceResult::reset, RacePhase::Waiting},
        {"start", &RaceResult::start, RacePhase::Running},
        {"opponent across", [] { EXPECT_TRUE(RaceResult::cross(RaceSide::Opponent)); }, RacePhase::Lost},
        {"lose panel", &RaceResult::finish, RacePhase::FinishedLost},
        {"player across later", [] { EXPECT_FALSE(RaceResult::cross(RaceSide::Player)); },
         RacePhase::FinishedLost},
        {"the next race", &RaceResult::reset, RacePhase::Waiting}}},
  };
  for (const Case& c : cases)
    for (const Step& s : c.steps) {
      s.act();
      EXPECT_EQ(RaceResult::phase(), s.phase) << c.what << ": " << s.what;
    }
  // The phase is shared by the whole process, so the test leaves it at Waiting.
  RaceResult::reset();
}

}  // namespace
}  // namespace ps
