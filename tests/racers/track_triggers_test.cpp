/*
 * Checks what contacts with track objects set off: a checkpoint, pickups with a burst or a star,
 * and the win or lose outcome of a car. One small scene serves all tests and has had its first
 * step before each begins, so start-up effects are already visible. Contacts are made by hand
 * through touch, as a trigger unless told otherwise, and delayed results are then reached by
 * stepping frames or running the clock.
 */
#include <gtest/gtest.h>

#include "racers/carcollide.h"
#include "racers/checkpoint.h"
#include "tests/race/race_fixture.h"

namespace ps::test {
namespace {

class TrackTriggers : public RaceTest {
 protected:
  void SetUp() override {
    // Must come before the load: the stale 1 is what makes the reset to 0 at the start observable.
    prefs().set_int(saved::kCheckPoint.key, 1);  // the last race ended past a checkpoint
    load(R"({"objects":[
      {"name":"player","tag":"Player"},{"name":"rival","tag":"oppoch1"},{"name":"bar","tag":"opponentcar"},
      {"name":"line","tag":"Finish"},
      {"name":"gate","components":[{"type":"checkpoint"}]},
      {"name":"burst","components":[{"type":"ParticleEffect","play_on_awake":true},
                                    {"type":"AudioSource","play_on_awake":true}]},
      {"name":"pickup","components":[{"type":"particles","cash":"burst"},{"type":"cash"}]},
      {"name":"bare_pickup","components":[{"type":"particles"}]},
      {"name":"star_pickup","components":[{"type":"StarPop","star":"star_pickup/star"}],
       "children":[{"name":"star"}]},
      {"name":"lose","active":false},{"name":"won","active":false},
      {"name":"car","components":[{"type":"carcollide","fl":"lose","win":"won"}]}]})");
    engine.step();
  }
};

TEST_F(TrackTriggers, CheckpointStartsEachRaceAtZeroAndCountsOnlyThePlayer) {
  EXPECT_EQ(prefs().get_int(saved::kCheckPoint.key), 0);
  touch(obj("gate"), obj("rival"));
  EXPECT_EQ(prefs().get_int(saved::kCheckPoint.key), 0);
  EXPECT_FALSE(comp<checkpoint>("gate").CheckTrigger);
  touch(obj("gate"), obj("player"));
  EXPECT_EQ(prefs().get_int(saved::kCheckPoint.key), 1);
  EXPECT_TRUE(logged("collide"));
  // The field holds the gate's own object, not the player that passed.
  EXPECT_EQ(comp<checkpoint>("gate").CheckTrigger.raw(), &obj("gate"));
}

TEST_F(TrackTriggers, PickupPlaysItsBurstAndSoundForEachPassOfThePlayer) {
  auto& fx = comp<ParticleEffect>("burst");
  auto& sound = comp<AudioSource>("burst");
  // The burst is set to play on awake yet is silent after the first step, while its play count
  // keeps that one start: 1 plus 2 passes gives the 3 below.
  EXPECT_FALSE(fx.is_playing());
  EXPECT_FALSE(sound.is_playing());
  touch(obj("pickup"), obj("rival"));
  EXPECT_FALSE(fx.is_playing());
  touch(obj("pickup"), obj("player"));
  touch(obj("pickup"), obj("player"));
  EXPECT_TRUE(fx.is_playing());
  EXPECT_TRUE(sound.is_playing());
  EXPECT_EQ(fx.plays(), 3);  // on awake, then twice
  EXPECT_EQ(sound.plays(), 3);
}

// The star turns while it waits; an opponent passes through it, the player makes it swell and go.
TEST_F(TrackTriggers, TheStarPopsForThePlayerOnly) {
  GameObject& star = obj("star_pickup/star");
  engine.step();
  EXPECT_GT(star.transform().local_euler_angles().y, 0);
  touch(obj("star_pickup"), obj("rival"));
  // Thirty frames are about twice the 14 in which the player's touch makes the star vanish, so a
  // pop begun by the rival would be over by now.
  for (int f = 0; f < 30; ++f) engine.step();
  EXPECT_TRUE(star.active_self());
  EXPECT_FLOAT_EQ(star.transform().local_scale().x, 1);
  touch(obj("star_pickup"), obj("player"));
  engine.step();
  engine.step();
  EXPECT_GT(star.transform().local_scale().x, 1.05f);
  for (int f = 0; f < 12; ++f) engine.step();
  EXPECT_FALSE(star.active_self());
}

// The missing effect is harmless at start and faults only when it is used.
TEST_F(TrackTriggers, PickupWithoutAnEffectFaultsOnlyWhenThePlayerPasses) {
  EXPECT_EQ(faults(), 0u);
  touch(obj("bare_pickup"), obj("player"));
  EXPECT_EQ(faults(), 1u);
}

TEST_F(TrackTriggers, ObstacleContactLosesASecondLaterAndSlowsTheClock) {
  touch(obj("car"), obj("bar"), /*trigger=*/false);
  EXPECT_TRUE(logged("car collide"));
  // The two runs bracket the delay of one second: nothing at 0.95 s, the panel at 1.05 s of game
  // time.
  run_game_seconds(0.95);
  EXPECT_FALSE(obj("lose").active_self());
  run_game_seconds(0.1);
  EXPECT_TRUE(obj("lose").active_self());
  EXPECT_TRUE(logged("failed"));
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 0.01f);

  touch(obj("car"), obj("line"));
  EXPECT_TRUE(logged("Level is completed"));
  // run_for counts unscaled seconds: 99 of them at scale 0.01 are 0.99 s of game time, and 1.1
  // more make 1.001 s, just past the delay.
  run_for(engine, 99.0);
  EXPECT_FALSE(obj("won").active_self()) << "a second of the slowed clock is 100 s";
  run_for(engine, 1.1);
  EXPECT_TRUE(obj("won").active_self());
  EXPECT_TRUE(logged("win "));
}

TEST_F(TrackTriggers, OutcomeIgnoresTheWrongKindOfContact) {
  touch(obj("car"), obj("bar"));                      // a trigger, not a collision
  touch(obj("car"), obj("line"), /*trigger=*/false);  // a collision, not a trigger
  // Twice the outcome's delay, so a result scheduled by mistake would have appeared.
  run_game_seconds(2.0);
  EXPECT_FALSE(obj("lose").active_self());
  EXPECT_FALSE(obj("won").active_self());
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 1.0f);
}

}  // namespace
}  // namespace ps::test
