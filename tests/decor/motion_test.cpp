/*
 * Exercises the moving props: spinning, swinging and sliding, plus the forecast of where a
 * collider will be. Small scenes are written inline as JSON and loaded through the engine's text
 * loader, so field names and their errors are tested along the way. A pose is checked either
 * directly, by asking a component for its pose at a time, or by running the engine and reading the
 * transform. The forecast test joins the two: it predicts first, then runs the same span and
 * compares.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "decor/decor_types.h"
#include "decor/forecast.h"
#include "decor/pendulum.h"
#include "decor/slider.h"
#include "decor/spinner.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "tests/support/probe.h"

namespace ps::test {
namespace {

class Motions : public ::testing::Test {
 protected:
  void SetUp() override { register_decor_types(types()); }
  // Takes one or more JSON objects separated by commas and returns the first. The file name is
  // only a label for error messages, since the scene comes from the text.
  GameObject& load(const std::string& objects) {
    engine.load_scene_text(R"({"objects":[)" + objects + "]}", "decor.json");
    return *engine.objects().front();
  }
  // Angle of the object's local rotation about the given unit axis, degrees in (-180, 180].
  static float angle_about(const GameObject& o, Vec3 axis) {
    Quat q = o.transform().local_rotation();
    // A unit quaternion holds axis * sin(a/2) and cos(a/2), so projecting on the axis and doubling
    // the arctangent gives the angle back. A quarter turn about Y has y and w both near 0.7071:
    // atan2 gives 45 degrees, doubled to 90.
    float s = dot({q.x, q.y, q.z}, axis);
    return 2 * std::atan2(s, q.w) * kRadToDeg;
  }
  Engine engine;
};

TEST_F(Motions, SpinnerTurnsAtItsRateFromItsPhaseAndFollowsTheScaledClock) {
  GameObject& o = load(R"({"name":"bar","components":[{"type":"Spinner","speed":90,"phase":30}]})");
  EXPECT_NEAR(angle_about(o, {0, 1, 0}), 30.0f, 0.01f);  // placed at its phase on load
  engine.step();
  // Measured after one step, so the length of that first step does not enter the later
  // comparisons.
  float first = angle_about(o, {0, 1, 0});
  run_for(engine, 1.0);
  EXPECT_NEAR(angle_about(o, {0, 1, 0}), first + 90.0f, 0.05f);
  // At half speed, one more second adds 90 * 0.5 = 45 degrees, which makes 135 in all.
  engine.clock().set_time_scale(0.5f);
  run_for(engine, 1.0);
  EXPECT_NEAR(angle_about(o, {0, 1, 0}), first + 135.0f, 0.05f);
}

TEST_F(Motions, PendulumSwingsToItsAmplitudeAndBack) {
  GameObject& o = load(
      R"({"name":"hammer","rotation":[0,90,0],"components":[{"type":"Pendulum","amplitude":50,"period":2}]})");
  auto& p = *o.get_component<Pendulum>();
  struct Case {
    float t, angle;
  } cases[] = {{0, 0}, {0.5f, 50}, {1.0f, 0}, {1.5f, -50}, {2.0f, 0}, {2.5f, 50}};
  for (auto c : cases) {
    // Multiplying by the inverse of the resting rotation removes the 90 degree yaw, so what
    // remains is the swing alone, about the local Z axis.
    Quat swing = conjugate(p.rest().rotation) * p.pose_at(c.t).rotation;
    EXPECT_NEAR(2 * std::atan2(swing.z, swing.w) * kRadToDeg, c.angle, 0.05f) << "t " << c.t;
  }
  // The swing is about the prop's own axis: its resting yaw is kept.
  EXPECT_NEAR(to_euler(p.pose_at(1.0f).rotation).y, 90.0f, 0.01f);
}

TEST_F(Motions, SliderEasesOutToItsFarEndAndBack) {
  GameObject& o = load(R"({"name":"block","position":[1,0,5],
      "components":[{"type":"Slider","travel":[6,0,0],"period":4,"phase":180}]})");
  auto& s = *o.get_component<Slider>();
  // The rest position 1 plus the travel of 6 gives 7. A quarter of the period of 4 later it is
  // halfway, at 4, and after half the period it is back at 1.
  EXPECT_NEAR(s.pose_at(0).position.x, 7.0f, 1e-4f);  // a half-cycle phase starts at the far end
  EXPECT_NEAR(s.pose_at(1).position.x, 4.0f, 1e-4f);
  EXPECT_NEAR(s.pose_at(2).position.x, 1.0f, 1e-4f);
  EXPECT_EQ(s.pose_at(2).position.z, 5.0f);
  run_for(engine, 2.0);
  EXPECT_NEAR(o.transform().position().x, 1.0f, 0.01f);
}

TEST_F(Motions, AStillCycleStaysAtItsPhase) {
  GameObject& o =
      load(R"({"name":"block","components":[{"type":"Slider","travel":[2,0,0],"period":0,"phase":180}]})");
  // With a period of 0 there is no cycle to advance through; the phase of 180 alone decides the
  // place, which is the far end of the travel.
  run_for(engine, 1.0);
  EXPECT_NEAR(o.transform().local_position().x, 2.0f, 1e-5f);
}

TEST_F(Motions, ForecastMatchesWhereAChildColliderOfASwingingPropGoesAndTouchesNothing) {
  load(
      R"({"name":"pivot","position":[0,6,10],"components":[{"type":"Pendulum","amplitude":60,"period":3,"phase":40}],
           "children":[{"name":"bob","position":[0,-5,0],"tag":"opponentcar",
                        "components":[{"type":"Collider","shape":"sphere","radius":1,"trigger":true}]}]})");
  engine.step();
  auto& bob = *engine.find("pivot/bob");
  const Collider& c = *bob.get_component<Collider>();
  // Kept to show that the forecast leaves the transform exactly as it was, and as the starting
  // point for the distance check at the end.
  Vec3 before = bob.transform().position();
  WorldShape ahead = forecast_shape(c, 1.25f);
  EXPECT_EQ(bob.transform().position(), before);
  // Runs for the same 1.25 s that was forecast; any other span would compare different moments of
  // the swing.
  run_for(engine, 1.25);
  WorldShape now = c.world_shape();
  EXPECT_NEAR(ahead.center.x, now.center.x, 1e-3f);
  EXPECT_NEAR(ahead.center.y, now.center.y, 1e-3f);
  EXPECT_NEAR(ahead.center.z, now.center.z, 1e-3f);
  // Makes sure the bob has really moved, since a prop standing still would match its forecast
  // trivially.
  EXPECT_GT(std::fabs(now.center.x - before.x), 0.5f);
}

TEST_F(Motions, UnknownFieldsAreLoadErrors) {
  EXPECT_THAT([&] { load(R"({"name":"bar","components":[{"type":"Spinner","rpm":3}]})"); },
              testing::ThrowsMessage<SceneError>(
                  testing::StrEq("decor.json:1: object 'bar', Spinner: 'Spinner' has no field 'rpm'")));
}

}  // namespace
}  // namespace ps::test
