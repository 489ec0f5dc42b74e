/*
 * Drives a PathFollower along a straight path and checks where its object stands after given spans
 * of engine time. The fixture loads the scene from text and keeps a pointer to the runner's
 * follower; tests call its methods, advance the engine with run_for and read the z coordinate
 * back. Since the path runs along +Z, z equals the distance travelled.
 */
#include <gtest/gtest.h>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "tests/support/probe.h"

namespace ps::test {
namespace {

// A straight 20-unit path along +Z walked at 5 units/s: a 4 s timeline.
class Follower : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.load_scene_text(R"({"objects":[
      {"name":"path","components":[{"type":"WaypointPath","points":[[0,0,0],[0,0,10],[0,0,20]]}]},
      {"name":"runner","components":[{"type":"PathFollower","path":"path","speed":5}]},
      {"name":"opponent","components":[{"type":"PathFollower","path":"path","speed":5,"start_on_enable":true,
         "enabled":false}]}]})",
                           "f");
    // The component belongs to the engine's scene, so f is valid only while the runner exists.
    f = engine.find("runner")->get_component<PathFollower>();
  }
  float z(const char* name) { return engine.find(name)->transform().position().z; }
  Engine engine;
  PathFollower* f = nullptr;
};

TEST_F(Follower, PlaysAtConstantSpeedAndStopsAtTheEnd) {
  f->start();
  run_for(engine, 1.0);
  EXPECT_NEAR(z("runner"), 5.0f, 0.05f);
  run_for(engine, 5.0);
  EXPECT_NEAR(z("runner"), 20.0f, 1e-3f);
  EXPECT_FALSE(f->playing());
}

TEST_F(Follower, SetPositionPlacesAndOrientsWithoutPlaying) {
  f->start();
  f->pause(0);
  EXPECT_FLOAT_EQ(f->duration(), 4.0f);
  // Two seconds at 5 units/s is z = 10.
  f->set_position(2.0f);
  EXPECT_NEAR(z("runner"), 10.0f, 0.05f);
  EXPECT_NEAR(engine.find("runner")->transform().forward().z, 1.0f, 1e-3f);
  run_for(engine, 1.0);
  EXPECT_NEAR(z("runner"), 10.0f, 0.05f) << "paused with time 0 never resumes by itself";
  // A time past the end is clamped to the 4 s duration.
  f->set_position(99.0f);
  EXPECT_FLOAT_EQ(f->position(), 4.0f);
}

TEST_F(Follower, TimedPauseResumesAndStopDiscardsTheTimeline) {
  f->start();
  f->pause(1.0f);
  run_for(engine, 0.5);
  EXPECT_NEAR(z("runner"), 0.0f, 1e-3f);
  // About 0.5 s of the 1.5 s remains after the pause, roughly 2.5 units, so the bound of 1 is
  // loose.
  run_for(engine, 1.0);
  EXPECT_GT(z("runner"), 1.0f);
  f->stop();
  float here = z("runner");
  f->set_position(0.0f);
  run_for(engine, 0.5);
  EXPECT_EQ(z("runner"), here);
  EXPECT_EQ(f->duration(), 0.0f);
}

TEST_F(Follower, YoyoLoopsCountInTheDuration) {
  f->loop_type = "yoyo";
  f->loops = 3;
  f->start();
  // Three passes of 4 s each; the second covers seconds 4 to 8 and runs back from z = 20 to 0.
  EXPECT_FLOAT_EQ(f->duration(), 12.0f);
  f->set_position(6.0f);  // half way back on the second pass
  EXPECT_NEAR(z("runner"), 10.0f, 0.05f);
  EXPECT_NEAR(engine.find("runner")->transform().forward().z, -1.0f, 1e-3f);
}

TEST_F(Follower, StartOnEnableWaitsForTheFirstEnable) {
  engine.step();
  run_for(engine, 1.0);
  auto* o = engine.find("opponent")->get_component<PathFollower>();
  EXPECT_FALSE(o->has_timeline());
  o->set_enabled(true);
  run_for(engine, 1.0);
  EXPECT_NEAR(z("opponent"), 5.0f, 0.2f);
}

TEST_F(Follower, StartWaypointBeginsPartWay) {
  // Waypoint 1 lies at z = 10, which leaves 10 units, or 2 s.
  f->start_waypoint = 1;
  f->start();
  EXPECT_NEAR(z("runner"), 10.0f, 1e-3f);
  EXPECT_NEAR(f->duration(), 2.0f, 0.02f);
}

}  // namespace
}  // namespace ps::test
