/*
 * Checks the opponents from the start signal through knock-down and finish, then two simpler
 * characters that fall at the same kind of obstacle. Falls, recoveries and the lost race are
 * delayed steps counted in game time, so the tests sample just before and just after each due
 * time. A lost race slows the clock to 0.0001, which also holds back the steps still waiting.
 */
#include <gtest/gtest.h>

#include "racers/oppocontrol.h"
#include "tests/racers/racers_fixture.h"

namespace ps::test {
namespace {

class OpponentRacer : public RacersTest {
 protected:
  float z(const std::string& name) { return obj(name).transform().position().z; }
};

// The last argument of begin() leaves the race unstarted, so the test can give the start itself.
// One second later the opponent is at 4, its speed of 4 units a second.
TEST_F(OpponentRacer, WaitsWithItsFollowerOffUntilTheStart) {
  begin(0, 1, 1, {}, false);
  EXPECT_FALSE(comp<PathFollower>("lvl_0/oppoch1").enabled());
  run_for(engine, 1.0);
  EXPECT_EQ(z("lvl_0/oppoch1"), 0.0f);
  call(*gm, "startplay");
  run_for(engine, 1.0);
  EXPECT_NEAR(z("lvl_0/oppoch1"), 4.0f, 0.1f);
}

// The animation changes at 2.5 s and the running resumes at 4.5 s. At 4.55 s the opponent has run
// for 0.05 s, or 0.2 units, and the next half second adds 2.
TEST_F(OpponentRacer, KnockedDownStandsStillForFourAndAHalfSeconds) {
  begin(0, 1, 1);
  const std::string opp = "lvl_0/oppoch1";
  run_for(engine, 1.0);
  touch(obj(opp), obj("bar"));
  float fell = z(opp);
  EXPECT_TRUE(logged("something;"));
  EXPECT_EQ(anim(opp), 2);
  run_game_seconds(2.45);
  EXPECT_EQ(anim(opp), 2);
  run_game_seconds(0.1);  // 2.55
  EXPECT_EQ(anim(opp), 3);
  run_game_seconds(1.9);  // 4.45
  EXPECT_EQ(z(opp), fell);
  run_game_seconds(0.1);  // 4.55
  EXPECT_EQ(anim(opp), 4);
  run_game_seconds(0.5);
  EXPECT_NEAR(z(opp), fell + 0.05f * 4.0f + 2.0f, 0.1f) << "goes on from where it fell";
  EXPECT_EQ(obj("bar").tag(), "opponentcar") << "the next opponent falls at it too";
}

// The player's touch untags the bar, whereas an opponent's leaves the tag in place. The opponent
// therefore runs on with animation 4.
TEST_F(OpponentRacer, ObstacleThePlayerTouchedNoLongerFellsOpponents) {
  begin(0, 1, 1);
  touch(obj("runner_0"), obj("bar"));
  touch(obj("lvl_0/oppoch1"), obj("bar"));
  EXPECT_EQ(anim("lvl_0/oppoch1"), 4);
  EXPECT_TRUE(comp<PathFollower>("lvl_0/oppoch1").playing());
}

TEST_F(OpponentRacer, FirstAcrossLosesTheRaceForThePlayerHalfASecondLater) {
  begin(3, 4, 2);
  const std::string opp = "lvl_3/oppoch2";
  touch(obj(opp), obj("finish"));
  EXPECT_TRUE(logged("opponent reached finish point"));
  EXPECT_FALSE(comp<PathFollower>(opp).has_timeline());
  EXPECT_EQ(anim(opp), 5);
  run_game_seconds(0.45);
  EXPECT_FALSE(obj("failpanel").active_self());
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 1.0f);
  run_game_seconds(0.1);
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 0.0001f);
  EXPECT_TRUE(obj("failpanel").active_self());
  EXPECT_EQ(analytics_double.events, (std::vector<std::string>{"race_lose_3"}));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowInterstitail"}));
}

// The losses are due 0.5 s after each touch, at 0.5 and 0.7 s. The first slows the clock before
// the second comes due.
TEST_F(OpponentRacer, SecondOpponentAcrossWaitsOnTheSlowedClock) {
  begin(3, 4, 2);
  touch(obj("lvl_3/oppoch1"), obj("finish"));
  run_game_seconds(0.2);
  touch(obj("lvl_3/oppoch2"), obj("finish"));
  // Just past the first loss, which slows the clock; the second is still 0.2 s of game time away.
  for (int frame = 0; frame < 60 && analytics_double.events.empty(); ++frame) engine.step();
  ASSERT_EQ(analytics_double.events.size(), 1u);
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 0.0001f);
  // Ten seconds at a scale of 0.0001 are only 0.001 s of game time, far short of the 0.2 s still
  // to wait.
  run_for(engine, 10.0);
  EXPECT_EQ(analytics_double.events.size(), 1u);
  EXPECT_TRUE(engine.scheduler().has_invoke(comp<oppocontrol>("lvl_3/oppoch2"), "lvlfail"));
  engine.clock().set_time_scale(1);
  run_game_seconds(0.5);
  EXPECT_EQ(analytics_double.events, (std::vector<std::string>{"race_lose_3", "race_lose_3"}));
}

// The player's finish takes away the opponent's timeline but not the recovery already waiting.
// That still sets animation 4 at 4.5 s, with no path left to move along.
TEST_F(OpponentRacer, RecoveryAfterThePlayerWonRunsOnTheSpot) {
  begin(0, 1, 1);
  const std::string opp = "lvl_0/oppoch1";
  run_for(engine, 1.0);
  touch(obj(opp), obj("bar"));
  touch(obj("runner_0"), obj("finish"));
  float here = z(opp);
  run_game_seconds(6.0);
  EXPECT_EQ(anim(opp), 4);
  EXPECT_EQ(z(opp), here);
}

// The race is not started here, so the follower is still off and only this call can have enabled
// it.
TEST_F(OpponentRacer, OpporesumeEnablesTheFollower) {
  begin(0, 1, 1, {}, false);
  call(comp<oppocontrol>("lvl_0/oppoch1"), "opporesume");
  EXPECT_TRUE(comp<PathFollower>("lvl_0/oppoch1").enabled());
}

// The walker starts on its path without a start signal. The bar carries the tag both characters
// react to, and the plain object is its counterpart without one.
class Companions : public RaceTest {
 protected:
  void SetUp() override {
    load(R"({"objects":[
      {"name":"path","components":[{"type":"WaypointPath","points":[[0,0,0],[0,0,20]]}]},
      {"name":"bar","tag":"opponentcar"},{"name":"plain"},
      {"name":"walker","components":[{"type":"PathFollower","path":"path","speed":5,"start_on_enable":true},
        {"type":"Animator"},{"type":"AiCharacterCode"}]},
      {"name":"prop","components":[{"type":"Animator"},{"type":"stopchar"}]}]})");
    engine.step();
  }
};

// Unlike an opponent, the walker loses its timeline when it falls at about z 5. The restart at 3 s
// begins from 0, so at 3.05 s it has covered only about 0.25.
TEST_F(Companions, AiCharacterFallsAndBeginsItsPathAgainThreeSecondsLater) {
  run_for(engine, 1.0);
  touch(obj("walker"), obj("bar"));
  EXPECT_FALSE(comp<PathFollower>("walker").has_timeline());
  EXPECT_EQ(anim("walker"), 2);
  run_game_seconds(1.55);
  EXPECT_EQ(anim("walker"), 3);
  run_game_seconds(1.5);  // 3.05
  EXPECT_EQ(anim("walker"), 4);
  EXPECT_LT(obj("walker").transform().position().z, 0.5f);
  EXPECT_TRUE(comp<PathFollower>("walker").playing());
}

TEST_F(Companions, AiCharacterIgnoresOtherTags) {
  touch(obj("walker"), obj("plain"));
  EXPECT_TRUE(comp<PathFollower>("walker").playing());
  EXPECT_EQ(anim("walker"), 0);
}

// This character reacts to solid contact, hence the false. The fall parameter goes back to 0 after
// 2 s.
TEST_F(Companions, StopcharFallsAndVibratesOnContactWithAnObstacle) {
  touch(obj("prop"), obj("bar"), /*trigger=*/false);
  EXPECT_TRUE(logged("MyTag"));
  EXPECT_EQ(engine.device().vibrations(), 1);
  EXPECT_EQ(anim("prop", "fall"), 1);
  run_game_seconds(2.05);
  EXPECT_EQ(anim("prop", "fall"), 0);
}

// Each touch lacks one of the two conditions: the bar is met as a trigger, the plain object has no
// matching tag.
TEST_F(Companions, StopcharIgnoresTriggersAndOtherObjects) {
  touch(obj("prop"), obj("bar"));
  touch(obj("prop"), obj("plain"), false);
  EXPECT_EQ(engine.device().vibrations(), 0);
  EXPECT_EQ(anim("prop", "fall"), 0);
}

}  // namespace
}  // namespace ps::test
