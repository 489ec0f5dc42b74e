/*
 * Checks how delayed calls and routines run on an engine that is stepped by hand. The fixture
 * loads one object with a Probe; a test then schedules calls on that probe and steps the engine,
 * and the journal and the error log tell what ran. The journal is reached through a free function
 * and is not part of the fixture, so it has to be cleared before it can count as evidence.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/case_names.h"
#include "tests/support/probe.h"

namespace ps::test {
namespace {

class Scheduling : public ::testing::Test {
 protected:
  void SetUp() override {
    types().add<Probe>();
    journal().clear();
    engine.load_scene_text(R"({"objects":[{"name":"a","components":[{"type":"Probe"}]}]})", "f");
    probe = engine.find("a")->get_component<Probe>();
    engine.step();
    // Drops whatever the load and the first step left, so an empty journal now means that no
    // scheduled call has run.
    journal().clear();
  }
  // Real seconds until the first journal entry appears.
  double real_seconds_until_call() {
    // The loop gives up after a million seconds on the engine's own clock, so a call that never
    // comes fails the comparison instead of hanging the test.
    double start = engine.clock().real_time();
    while (journal().empty() && engine.clock().real_time() - start < 1e6) engine.step();
    return engine.clock().real_time() - start;
  }
  Engine engine;
  Probe* probe = nullptr;
};

struct ScaleCase {
  float scale;
  double delay;
  // The delay divided by the scale: 0.05 game seconds at scale 0.01 take 5 real seconds.
  double expected_real;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "scale " << c.scale << ", delay " << c.delay;
}

class ScaledDelays : public Scheduling, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledDelays, FireAfterGameTimeNotRealTime) {
  engine.clock().set_time_scale(GetParam().scale);
  probe->invoke("ping", GetParam().delay);
  EXPECT_NEAR(real_seconds_until_call(), GetParam().expected_real, 1.0 / 60.0 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDelays,
                         ::testing::Values(ScaleCase{1.0f, 3.0, 3.0}, ScaleCase{0.01f, 0.05, 5.0},
                                           ScaleCase{0.0001f, 0.0005, 5.0}),
                         CaseNames{});

TEST_F(Scheduling, ThreeSecondsFiresOnTheFrameThatReachesThree) {
  probe->invoke("ping", 3.0);
  // At 60 frames a second this is 179 frames, so the step below is the 180th.
  run_for(engine, 3.0 - 1.0 / 60.0);
  EXPECT_TRUE(journal().empty());
  engine.step();
  EXPECT_EQ(journal().size(), 1u);
}

TEST_F(Scheduling, SameFrameCallsRunInDueThenScheduleOrder) {
  engine.load_scene_text(R"({"objects":[{"name":"a","components":[{"type":"Probe","label":"a"}]},
      {"name":"b","components":[{"type":"Probe","label":"b"}]}]})",
                         "f");
  auto* a = engine.find("a")->get_component<Probe>();
  auto* b = engine.find("b")->get_component<Probe>();
  engine.step();
  journal().clear();
  // All three fall due within one frame of about 0.0167 s. The 0.005 call goes first; the two at
  // 0.010 tie, and b precedes a because it was scheduled first, although a comes first in the
  // scene.
  b->invoke("ping", 0.010);
  a->invoke("ping", 0.010);
  b->invoke("ping", 0.005);
  engine.step();
  ASSERT_EQ(journal().size(), 3u);
  EXPECT_EQ(journal()[0].substr(0, 6), "b.ping");
  EXPECT_EQ(journal()[1].substr(0, 6), "b.ping");
  EXPECT_EQ(journal()[2].substr(0, 6), "a.ping");
}

TEST_F(Scheduling, CancelByNameDropsOnlyThatOperation) {
  probe->invoke("ping", 0.5);
  probe->invoke("ping", 0.7);
  probe->invoke("boom", 0.6);
  probe->cancel_invoke("ping");
  run_for(engine, 1.0);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(engine.log().error_count(), 1u);  // boom still ran
}

TEST_F(Scheduling, UnknownOperationFaultsAtOnce) {
  EXPECT_THROW(probe->invoke("nothing", 1.0), Fault);
}

// Named by member, a call finds its registered operation; a member that is none faults at once.
TEST_F(Scheduling, ByMemberCallsAndCancelsTheRegisteredOperation) {
  probe->invoke(&Probe::ping, 0.5);
  probe->invoke(&Probe::boom, 0.6);
  probe->cancel_invoke(&Probe::boom);
  run_for(engine, 1.0);
  ASSERT_EQ(journal().size(), 1u);
  EXPECT_TRUE(journal()[0].starts_with("p.ping@")) << journal()[0];
  EXPECT_EQ(engine.log().error_count(), 0u);
  EXPECT_THROW(probe->invoke(&Probe::on_enable, 1.0), Fault);
}

TEST_F(Scheduling, CallsDieWithTheirObject) {
  probe->invoke("ping", 0.5);
  engine.destroy(probe->game_object());
  // Clearing after the destroy leaves out anything the probe journals on its way out.
  journal().clear();
  run_for(engine, 1.0);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(engine.scheduler().pending(), 0u);
}

TEST_F(Scheduling, RoutineWaitsOnTheGameClock) {
  int steps = 0;
  // A returned number is the wait in game seconds and nullopt ends the routine, so it runs at 0, 1
  // and 2 seconds, the first time inside start_routine itself.
  engine.start_routine(*probe, [&]() -> std::optional<double> {
    ++steps;
    if (steps < 3) return 1.0;
    return std::nullopt;
  });
  EXPECT_EQ(steps, 1);
  run_for(engine, 1.0);
  EXPECT_EQ(steps, 2);
  run_for(engine, 1.0);
  EXPECT_EQ(steps, 3);
  run_for(engine, 2.0);
  EXPECT_EQ(steps, 3);
}

}  // namespace
}  // namespace ps::test
