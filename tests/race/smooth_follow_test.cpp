/*
 * Checks two interpolation helpers on bare numbers, then the SmoothFollow component in a loaded
 * scene of two runners and a camera. The fixture sets the level before loading, because the
 * damping and height of a level are already in place when start() returns. The tests then move or
 * turn a runner, step the engine and compare heading, ground distance and height, which follow by
 * separate rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "race/smooth_follow.h"
#include "tests/race/race_fixture.h"

namespace ps::test {
namespace {

// The difference is reduced to the shorter way round before the factor applies. From 10 to 350 the
// gap of 340 becomes -20, and 5% of that is -1, hence 9. The result is not wrapped, so 350 to 10
// ends at 370.
TEST(CameraInterpolation, AnglesTurnAlongTheShorterArc) {
  struct Case {
    float a, b, t, expected;
  } cases[] = {
      {10, 350, 0.05f, 9},                                       // through 0, not the long way round
      {10, 350, 1, -10},                                         // the result may leave [0, 360)
      {350, 10, 1, 370},   {0, 90, 0.5f, 45}, {0, 270, 2, -90},  // factor clamped to 1
      {30, 200, -1, 30},                                         // and to 0
      {0, 180, 1, 180},                                          // exactly half a turn goes forward
      {720, 0, 1, 720},                                          // whole turns are no difference
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " -> " + std::to_string(c.b));
    EXPECT_FLOAT_EQ(lerp_angle(c.a, c.b, c.t), c.expected);
  }
}

TEST(CameraInterpolation, LinearClampsTheFactor) {
  EXPECT_FLOAT_EQ(lerp_clamped(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(lerp_clamped(2, 4, 3), 4);
  EXPECT_FLOAT_EQ(lerp_clamped(2, 4, -3), 2);
}

// Two runners and a camera 10 units behind, looking along +Z, 3 units up.
class RaceCamera : public RaceTest {
 protected:
  // Without a rotation_damping the scene leaves the field out altogether, so the component starts
  // from its own default. Tests that must tell a scene value from a level value pass one.
  void start(int level, std::optional<float> rotation_damping = std::nullopt) {
    MenuStatics::CurrentLevel = level;
    gen::Json follow = gen::comp(
        "SmoothFollow", {{"cars", gen::paths({"runner_0", "runner_1"})}, {"distance", 10}, {"height", 3}});
    if (rotation_damping) follow.set("rotationDamping", *rotation_damping);
    load(gen::scene({done(gen::Obj("runner_0").pos({0, 0, 0})), done(gen::Obj("runner_1").pos({50, 0, 0})),
                     done(gen::Obj("camera").pos({0, 3, -10}).add(std::move(follow)))})
             .dump());
    // Fetched again after each load, so a test that calls start() in a loop reads the component of
    // the scene just loaded.
    cam = &comp<SmoothFollow>("camera");
  }
  float heading() { return obj("camera").transform().euler_angles().y; }
  // Height is left out because it trails the runner with its own damping, while the distance over
  // the ground must hold on each frame.
  float ground_distance(const std::string& runner) {
    Vec3 d = obj("camera").transform().position() - obj(runner).transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
  SmoothFollow* cam = nullptr;
};

// The damping of 0 gives a turning factor of 0, so the heading stays at 0 although the runner
// turns one degree a frame. Position is not damped: the camera ends exactly 10 behind along Z.
TEST_F(RaceCamera, EarlyLevelsKeepTheHeadingWhileTheRunnerTurns) {
  start(0);
  EXPECT_EQ(cam->rotationDamping, 0.0f);
  Transform& runner = obj("runner_0").transform();
  for (int i = 0; i < 120; ++i) {
    runner.set_position({std::sin(i * 0.05f) * 8, 0, i * 0.2f});
    runner.set_euler_angles({0, static_cast<float>(i), 0});
    engine.step();
    ASSERT_NEAR(ground_distance("runner_0"), 10.0f, 1e-3f);
    ASSERT_NEAR(heading(), 0.0f, 1e-2f);
  }
  Vec3 at = obj("camera").transform().position();
  EXPECT_NEAR(at.x, runner.position().x, 1e-3f);
  EXPECT_NEAR(at.z, runner.position().z - 10.0f, 1e-3f);
}

// Damping 3 times a frame of 1/60 s gives the factor 0.05. The first step covers 4.5 of 90
// degrees, the second 5% of the 85.5 that remain.
TEST_F(RaceCamera, LaterLevelsCloseFivePercentOfTheHeadingGapPerFrame) {
  start(20);
  EXPECT_EQ(cam->rotationDamping, 3.0f);
  obj("runner_0").transform().set_euler_angles({0, 90, 0});
  engine.step();
  EXPECT_NEAR(heading(), 4.5f, 1e-2f);
  engine.step();
  EXPECT_NEAR(heading(), 4.5f + 85.5f * 0.05f, 1e-2f);
  EXPECT_NEAR(ground_distance("runner_0"), 10.0f, 1e-3f);
}

TEST_F(RaceCamera, HeadingOfTenTurnsTowardsThreeFiftyThroughZero) {
  start(20);
  obj("camera").transform().set_euler_angles({0, 10, 0});
  obj("runner_0").transform().set_euler_angles({0, 350, 0});
  engine.step();
  EXPECT_NEAR(heading(), 9.0f, 1e-2f);
}

// The height aimed at is the runner's 4 plus the scene's 3, so 7.
TEST_F(RaceCamera, HeightTrailsTheRunner) {
  start(0);
  obj("runner_0").transform().set_position({0, 4, 0});
  engine.step();
  // From 3 towards 7 with factor 2 × 1/60.
  EXPECT_NEAR(obj("camera").transform().position().y, 3.0f + 4.0f / 30.0f, 1e-4f);
  run_for(engine, 10.0);
  EXPECT_NEAR(obj("camera").transform().position().y, 7.0f, 1e-3f);
}

// The scene asks for 3 each time, so a 2 can only come from the level, and the neighbour 23 shows
// where the exception ends.
TEST_F(RaceCamera, LevelsTwentyOneAndTwentyTwoRideTwoUnitsUp) {
  for (auto [level, expected] : {std::pair{21, 2.0f}, {22, 2.0f}, {23, 3.0f}, {0, 3.0f}, {51, 3.0f}}) {
    SCOPED_TRACE("level " + std::to_string(level));
    start(level);
    EXPECT_EQ(cam->height, expected);
  }
}

TEST_F(RaceCamera, LevelOutsideTheTableKeepsTheSceneDamping) {
  start(51, 5);
  EXPECT_EQ(cam->rotationDamping, 5.0f);
}

// The saved choice is written before the scene loads. The camera starts at x 0, so reaching
// runner_1's 50 in one step also shows that sideways movement is not damped.
TEST_F(RaceCamera, FollowsTheSelectedRunner) {
  prefs().set_int(saved::kSelectedCar.key, 1);
  prefs().set_int(saved::purchased_car(1).key, 1);
  start(0);
  engine.step();
  EXPECT_EQ(cam->target.raw(), &obj("runner_1"));
  EXPECT_NEAR(obj("camera").transform().position().x, 50.0f, 1e-3f);
}

// Index 2 is one past the two listed cars. The fault is raised while loading, before level 20
// could replace the scene's 5 with its 3, and the frames that follow add no further fault.
TEST_F(RaceCamera, SelectedRunnerBeyondTheListFaultsOnceAndLeavesTheCameraAlone) {
  prefs().set_int(saved::kSelectedCar.key, 2);
  prefs().set_int(saved::purchased_car(2).key, 1);
  start(20, 5);
  EXPECT_EQ(faults(), 1u);
  EXPECT_EQ(cam->rotationDamping, 5.0f) << "the step stops before the level's values";
  run_for(engine, 1.0);
  EXPECT_EQ(obj("camera").transform().position(), (Vec3{0, 3, -10}));
  EXPECT_EQ(faults(), 1u);
}

}  // namespace
}  // namespace ps::test
