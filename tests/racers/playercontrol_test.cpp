/*
 * Checks the player's knock-down, finish, prize and crown pickup. An obstacle halts the runner and
 * queues three delayed steps: hiding the emoji, getting up and resuming. The finish halts the
 * runner for good and queues the win, which pays cash and raises the saved progress. Most tests
 * cause single touches and advance game time past each due point; the last lets the frame loop run
 * a whole race.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <utility>

#include "racers/oppocontrol.h"
#include "racers/playercontrol.h"
#include "tests/racers/racers_fixture.h"
#include "tests/support/kill_at_write.h"

namespace ps::test {
namespace {

using PlayerRacer = RacersTest;

// The flag is set before loading, as if left over from an earlier race, so only the new race can
// have cleared it.
TEST_F(PlayerRacer, StartStopsTheVictoryEffectsAndClearsTheCrown) {
  playercontrol::isPlayer = true;
  begin(0);
  for (int v = 0; v < 10; ++v) EXPECT_FALSE(comp<ParticleEffect>("fx_" + std::to_string(v)).is_playing());
  EXPECT_FALSE(playercontrol::isPlayer);
}

// The samples bracket each step: the emoji goes between 0.7 and 0.8 s, the get-up animation comes
// at 2 s and control returns at 2.8 s. The hold is pressed once and never released, which is why
// the runner moves again without a new press.
TEST_F(PlayerRacer, KnockDownTimelineOnTheGameClock) {
  begin(0);
  call(*gm, "speedupCar");
  run_for(engine, 0.5);
  touch(obj("runner_0"), obj("bar"));
  float fell_at = runner().progress;
  EXPECT_FALSE(runner().enabled());
  EXPECT_EQ(anim("runner_0"), 9);
  EXPECT_EQ(emojis_shown(), 1);
  EXPECT_EQ(obj("bar").tag(), "Untagged");

  run_game_seconds(0.7);
  EXPECT_EQ(emojis_shown(), 1);
  run_game_seconds(0.1);  // 0.8
  EXPECT_EQ(emojis_shown(), 0);
  run_game_seconds(1.15);  // 1.95
  EXPECT_EQ(anim("runner_0"), 9);
  run_game_seconds(0.1);  // 2.05
  EXPECT_EQ(anim("runner_0"), 11);
  run_game_seconds(0.7);  // 2.75
  EXPECT_FALSE(runner().enabled());
  EXPECT_EQ(runner().progress, fell_at);
  run_game_seconds(0.1);  // 2.85: the hold is still pressed, so the runner goes on at once
  EXPECT_TRUE(runner().enabled());
  EXPECT_GT(runner().progress, fell_at);
  EXPECT_EQ(anim("runner_0"), 11) << "until the next press or release";
}

// Only the animation depends on the last control. With no press yet neither hold flag is set and
// the animation stays at 0, yet the runner is halted and an emoji shown all the same.
TEST_F(PlayerRacer, KnockDownAnimationFollowsTheHoldFlags) {
  struct Case {
    const char* last_control;
    int expected;
  } cases[] = {{"speedupCar", 9}, {"speedDownCar", 7}, {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_control ? c.last_control : "no press yet");
    begin(0);
    if (c.last_control) call(*gm, c.last_control);
    touch(obj("runner_0"), obj("bar"));
    EXPECT_EQ(anim("runner_0"), c.expected);
    EXPECT_FALSE(runner().enabled());
    EXPECT_EQ(emojis_shown(), 1);
  }
}

// The second bar is needed because the first lost its tag. Touched at 1.0 s, it queues a get-up
// for 3.0 s and a resume for 3.8 s, so both still wait at 2.85 s, when the first resume has
// already given control back.
TEST_F(PlayerRacer, SecondObstacleWhileDownKeepsTheFirstTimeline) {
  begin(0);
  call(*gm, "speedupCar");
  touch(obj("runner_0"), obj("bar"));
  run_game_seconds(1.0);
  touch(obj("runner_0"), obj("bar2"));
  run_game_seconds(1.85);  // 2.85 after the first touch
  EXPECT_TRUE(runner().enabled());
  EXPECT_EQ(engine.scheduler().pending(), 2u) << "the second get-up and resume still wait";
}

// The halt comes before an emoji is picked, so the fault from the empty list cannot leave the
// runner moving.
TEST_F(PlayerRacer, EmptyEmojiListFaultsAfterTheRunnerIsHalted) {
  begin(0);
  comp<playercontrol>("runner_0").emojis.clear();
  touch(obj("runner_0"), obj("bar"));
  EXPECT_EQ(faults(), 1u);
  EXPECT_FALSE(runner().enabled());
}

// The win step falls due 2 s after the touch, between the samples at 1.9 and 2.05 s. Unlike a
// loss, it leaves the clock at full speed.
TEST_F(PlayerRacer, FinishStartsTheCelebrationAndWinsTwoSecondsLater) {
  begin(0);
  touch(obj("runner_0"), obj("finish"));
  EXPECT_FALSE(runner().enabled());
  EXPECT_EQ(anim("runner_0"), 5);
  for (int f = 0; f < 16; ++f) EXPECT_EQ(anim("fan_" + std::to_string(f), "audi"), 2);
  for (int v = 0; v < 10; ++v) EXPECT_TRUE(comp<ParticleEffect>("fx_" + std::to_string(v)).is_playing());
  run_game_seconds(1.9);
  EXPECT_FALSE(obj("winpanel").active_self());
  run_game_seconds(0.15);
  EXPECT_TRUE(obj("winpanel").active_self());
  EXPECT_EQ(prefs().get_int(saved::kTotalCash.key), 500);
  EXPECT_EQ(prefs().get_int(saved::kUnlockLevel.key), 1);
  EXPECT_TRUE(logged("check level score ::: 500"));
  EXPECT_TRUE(logged("Current lvl in comp0"));
  EXPECT_EQ(analytics_double.events, (std::vector<std::string>{"race_win_0"}));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"showSecondaryInterstitial"}));
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 1.0f);
}

// Progress rises by one when the level played is at or past the saved value, and stops at 49.
// Level 5 with 2 saved gives 3, not 6; replaying level 1 with 2 saved changes nothing. The cash is
// paid in every case.
TEST_F(PlayerRacer, WinPaysFiveHundredAndRaisesProgressOnlyAtTheFrontier) {
  struct Case {
    int level;
    int unlock_before;  // -1: absent; -5: a hostile save, read as 0
    int unlock_after;
  } cases[] = {{0, -1, 1},   {5, 2, 3},    {1, 2, 2},    {2, 2, 3},
               {49, 49, 49}, {50, 48, 49}, {50, 49, 49}, {3, -5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " unlock " + std::to_string(c.unlock_before));
    begin(c.level, 1, 0, {}, false);
    prefs().set_int(saved::kTotalCash.key, 100);
    // The case with the key absent is first in the table, before another turn's win has written
    // it.
    if (c.unlock_before != -1) prefs().set_int(saved::kUnlockLevel.key, c.unlock_before);
    call(comp<playercontrol>("runner_0"), "win");
    EXPECT_EQ(prefs().get_int(saved::kTotalCash.key), 600);
    EXPECT_EQ(prefs().get_int(saved::kUnlockLevel.key), c.unlock_after);
    EXPECT_EQ(analytics_double.events.back(), "race_win_" + std::to_string(c.level));
  }
}

// Adding 500 to a value 100 below the maximum would overflow an int, so the sum has to stop at the
// maximum.
TEST_F(PlayerRacer, CashAtTheTopOfTheRangeStaysThere) {
  begin(0, 1, 1, {}, false);
  prefs().set_int(saved::kTotalCash.key, std::numeric_limits<int>::max() - 100);
  call(comp<playercontrol>("runner_0"), "win");
  EXPECT_EQ(prefs().get_int(saved::kTotalCash.key), std::numeric_limits<int>::max());
}

// The prize and the progress must reach the disk as one change. Only 100 with level 0 or 600 with
// level 1 may be found afterwards; a mix such as 600 with 0 would let the same win be paid again
// without progress.
TEST_F(PlayerRacer, AWinKilledAtAnyWriteLeavesTheCashAndTheProgressTogether) {
  const std::filesystem::path dir = test_temp_path("win_kill");
  using State = std::pair<int, int>;  // cash, unlock_level
  // Opens the store anew, so the values come from what was written to disk and not from the memory
  // of the interrupted run.
  auto state = [&] {
    auto store = Prefs::open(dir, nullptr);
    return State{store->get_int(saved::kTotalCash.key), store->get_int(saved::kUnlockLevel.key)};
  };
  expect_all_or_nothing(
      [&] {
        // Each run starts from an empty directory, otherwise the result of the run before would
        // pass for this one's.
        std::filesystem::remove_all(dir);
        engine.set_prefs(Prefs::open(dir, nullptr));
        begin(0, 1, 1, {}, false);
        prefs().set_int(saved::kTotalCash.key, 100);
        // Armed only after the starting cash is saved, so the writes that can be cut short are
        // those of the win.
        arm_kill_switch();
        call(comp<playercontrol>("runner_0"), "win");
      },
      state, State(100, 0), State(600, 1));
  std::filesystem::remove_all(dir);
}

TEST_F(PlayerRacer, FinishedRunnerStaysHaltedWhenAnEarlierKnockDownEnds) {
  begin(0);
  call(*gm, "speedupCar");
  touch(obj("runner_0"), obj("bar"));
  run_game_seconds(1.0);
  touch(obj("runner_0"), obj("finish"));
  run_game_seconds(3.0);
  EXPECT_FALSE(runner().enabled()) << "no way back to the line for a second prize";
  EXPECT_EQ(prefs().get_int(saved::kTotalCash.key), 500);
}

// The opponent's flag is set by hand to give the crown a previous holder. Removing the tag is what
// keeps the pickup from being taken twice.
TEST_F(PlayerRacer, CrownPickupGoesToThePlayerOnce) {
  begin(0, 1, 1, {done(gen::Obj("pickup").tag("crown"))});
  oppocontrol::isOPP1 = true;
  touch(obj("runner_0"), obj("pickup"));
  EXPECT_TRUE(playercontrol::isPlayer);
  EXPECT_FALSE(oppocontrol::isOPP1);
  EXPECT_EQ(obj("pickup").tag(), "Untagged");
}

// The race as the frame loop plays it: real trigger volumes, the hold held from the start.
TEST_F(PlayerRacer, HoldingFromTheStartWinsLevelZeroAndFreezesTheOpponent) {
  // At 4 units a second the opponent has covered about 16 after four seconds, so it is still short
  // of 20 when the player's crossing stops it. The further three seconds outlast the 2 s wait
  // before the win.
  begin(0, 1, 1);
  call(*gm, "speedupCar");
  run_for(engine, 4.0);
  EXPECT_FALSE(runner().enabled()) << "crossed the line";
  float opponent_z = obj("lvl_0/oppoch1").transform().position().z;
  EXPECT_LT(opponent_z, 20.0f);
  run_for(engine, 3.0);
  EXPECT_EQ(obj("lvl_0/oppoch1").transform().position().z, opponent_z);
  EXPECT_TRUE(obj("winpanel").active_self());
  EXPECT_FALSE(obj("failpanel").active_self());
  EXPECT_EQ(analytics_double.events, (std::vector<std::string>{"race_win_0"}));
  EXPECT_EQ(faults(), 0u);
}

}  // namespace
}  // namespace ps::test
