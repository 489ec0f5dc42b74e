/*
 * Tests how a runner is driven along its path by the hold flags and the arrow keys. PathInputDemo
 * pauses the PathFollower beside it and moves the timeline position itself, so progress is in
 * seconds of timeline and the position follows from it. A test enables the runner, steps once so
 * that its start runs, sets the input, runs frames and compares progress, position or facing. The
 * order matters because the start resets the flags.
 */
#include <gtest/gtest.h>

#include "race/path_input_demo.h"
#include "tests/race/race_fixture.h"

namespace ps::test {
namespace {

// One runner on a straight 20-unit path walked at 5 units/s: a 4 s timeline.
class PathRunner : public RaceTest {
 protected:
  // The runner is loaded disabled so that a test can change its fields or flags before the start
  // runs.
  void SetUp() override {
    load(R"({"objects":[
      {"name":"path","components":[{"type":"WaypointPath","points":[[0,0,0],[0,0,20]]}]},
      {"name":"runner","components":[{"type":"PathFollower","path":"path","speed":5},
                                     {"type":"PathInputDemo","enabled":false}]}]})");
    runner = &comp<PathInputDemo>("runner");
  }
  void begin() {
    runner->set_enabled(true);
    engine.step();
  }
  // The two flags are static and kept opposite, as speedupCar and speedDownCar leave them.
  void hold() { PathInputDemo::speedupcar = true, PathInputDemo::speedupcarAuto = false; }
  void release() { PathInputDemo::speedupcar = false, PathInputDemo::speedupcarAuto = true; }
  float z() { return obj("runner").transform().position().z; }
  float facing_z() { return obj("runner").transform().forward().z; }

  PathInputDemo* runner = nullptr;
};

TEST_F(PathRunner, StartPausesTheFollowerAndSetsTheReleasedFlag) {
  hold();  // a press before the start is lost
  begin();
  auto& f = comp<PathFollower>("runner");
  EXPECT_TRUE(f.has_timeline());
  EXPECT_TRUE(f.paused());
  EXPECT_FALSE(PathInputDemo::speedupcar);
  EXPECT_TRUE(PathInputDemo::speedupcarAuto);
  run_for(engine, 1.0);
  EXPECT_EQ(runner->progress, 0.0f);
  EXPECT_FLOAT_EQ(runner->speed, 0.1f);
  // The length of the timeline is 20 units / 5 units per second = 4 s.
  EXPECT_FLOAT_EQ(runner->duration, 4.0f);
}

TEST_F(PathRunner, HoldingThreeSecondsAdvancesThreeSecondsOfTimeline) {
  begin();
  hold();
  run_for(engine, 3.0);
  EXPECT_NEAR(runner->progress, 3.0f, 1e-4f);
  EXPECT_NEAR(z(), 15.0f, 1e-3f);
}

TEST_F(PathRunner, ReleaseStopsAtOnce) {
  begin();
  hold();
  run_for(engine, 1.0);
  release();
  // One frame passes before sampling, so the two seconds after it must not add even a small
  // remainder.
  engine.step();
  float stopped = runner->progress;
  run_for(engine, 2.0);
  EXPECT_EQ(runner->progress, stopped);
  EXPECT_NEAR(stopped, 1.0f, 1e-4f);
}

// Six seconds of holding would reach 6, but progress stops at the end, 4. Six seconds back from
// there would give -2 and stops at 0.
TEST_F(PathRunner, ProgressStaysWithinTheTimeline) {
  begin();
  hold();
  run_for(engine, 6.0);
  EXPECT_EQ(runner->progress, 4.0f);
  EXPECT_NEAR(z(), 20.0f, 1e-4f);
  release();
  engine.input().set_key("left", true);
  run_for(engine, 6.0);
  EXPECT_EQ(runner->progress, 0.0f);
}

// Two seconds forward and one back leave progress at 1. Turning forward again takes a single frame
// after the key is let go.
TEST_F(PathRunner, LeftRetreatsFacingBackwardsAndTurnsBackOnRelease) {
  begin();
  hold();
  run_for(engine, 2.0);
  release();
  engine.input().set_key("left", true);
  run_for(engine, 1.0);
  EXPECT_NEAR(runner->progress, 1.0f, 1e-4f);
  EXPECT_NEAR(facing_z(), -1.0f, 1e-4f);
  engine.input().set_key("left", false);
  engine.step();
  EXPECT_NEAR(facing_z(), 1.0f, 1e-4f);
}

// The hold counts as pressing right, so the movements add up to nothing, yet the left key still
// decides the facing.
TEST_F(PathRunner, RightAndLeftTogetherCancelAndFaceBackwards) {
  begin();
  hold();
  run_for(engine, 1.0);
  engine.input().set_key("left", true);
  float before = runner->progress;
  run_for(engine, 1.0);
  EXPECT_NEAR(runner->progress, before, 1e-5f);
  EXPECT_NEAR(facing_z(), -1.0f, 1e-4f);
}

TEST_F(PathRunner, RightKeyDrivesWithoutTheHoldFlag) {
  begin();
  engine.input().set_key("right", true);
  run_for(engine, 1.0);
  EXPECT_NEAR(runner->progress, 1.0f, 1e-4f);
}

// The rate is speed times multiplier: 0.1 * 20 moves the timeline 2 s for each second of holding.
TEST_F(PathRunner, MultiplierScalesTheRate) {
  runner->speedMultiplier = 20;
  begin();
  hold();
  run_for(engine, 1.0);
  EXPECT_NEAR(runner->progress, 2.0f, 1e-4f);
}

TEST_F(PathRunner, ScaledClockSlowsTheRunner) {
  begin();
  hold();
  engine.clock().set_time_scale(0.0001f);
  // run_for counts unscaled time, so one second of frames at this scale gives 0.0001 s of
  // progress.
  run_for(engine, 1.0);
  EXPECT_NEAR(runner->progress, 0.0001f, 1e-6f);
}

// The start must not run a second time on re-enabling: it would clear the hold flag. The disabled
// second adds nothing, so progress goes from 1 to 2.
TEST_F(PathRunner, DisablingKeepsProgressAndReenablingResumesWithoutRestarting) {
  begin();
  hold();
  run_for(engine, 1.0);
  runner->set_enabled(false);
  run_for(engine, 1.0);
  float kept = runner->progress;
  EXPECT_NEAR(kept, 1.0f, 1e-4f);
  runner->set_enabled(true);
  EXPECT_TRUE(PathInputDemo::speedupcar) << "the flags are left alone while disabled";
  run_for(engine, 1.0);
  EXPECT_NEAR(runner->progress, 2.0f, 1e-4f);
}

// Once the follower has no timeline, a hold that is still set moves neither progress nor position,
// and it causes no fault.
TEST_F(PathRunner, StoppedFollowerKeepsTheRunnerWhereItIs) {
  begin();
  hold();
  run_for(engine, 2.0);
  comp<PathFollower>("runner").stop();
  float here = z();
  run_for(engine, 1.0);
  EXPECT_NEAR(runner->progress, 2.0f, 1e-4f);
  EXPECT_EQ(z(), here);
  EXPECT_EQ(faults(), 0u);
}

TEST_F(PathRunner, OwnPressAndReleaseOperationsSetTheFlags) {
  runner->speedupCar();
  EXPECT_TRUE(PathInputDemo::speedupcar);
  EXPECT_FALSE(PathInputDemo::speedupcarAuto);
  runner->speedDownCar();
  EXPECT_FALSE(PathInputDemo::speedupcar);
  EXPECT_TRUE(PathInputDemo::speedupcarAuto);
}

TEST_F(PathRunner, RunnerWithoutFollowerFaultsOnStart) {
  // This load replaces the scene from SetUp, so the runner pointer must not be used from here on.
  load(R"({"objects":[{"name":"bare","components":[{"type":"PathInputDemo","enabled":false}]}]})");
  comp<PathInputDemo>("bare").set_enabled(true);
  engine.step();
  // One fault comes from the start and one from the first update, both within the same frame.
  EXPECT_EQ(faults(), 2u);
  EXPECT_TRUE(logged("fault in PathInputDemo.on_start on 'bare': 'bare' has no PathFollower"));
  // Without a follower each update faults on its own and the frame goes on.
  EXPECT_TRUE(logged("fault in PathInputDemo.update on 'bare': component reference is empty"));
}

}  // namespace
}  // namespace ps::test
