/*
 * Drives a GameManager inside small generated race scenes and checks what it does to the objects
 * around it. A test sets the level and any saved choice, loads a scene, steps one frame so the
 * start code runs, then calls operations by name as a button would. Results are read from active
 * objects, labels, followers, static flags, recorded ad calls and the fault count. Navigation
 * tests also install scene files so that restart, next and home can really load.
 */
#include <gtest/gtest.h>

#include "race/game_manager.h"
#include "race/path_input_demo.h"
#include "tests/race/race_fixture.h"

namespace ps::test {
namespace {

class Controller : public RaceTest {
 protected:
  // The level is set before the load because parts of the set-up already run while loading. The
  // pointer is fetched anew on each call, since a load replaces the objects an earlier one pointed
  // to.
  void start(int level, const SceneLayout& s = layout(1)) {
    MenuStatics::CurrentLevel = level;
    load(race_scene(s));
    engine.step();
    gm = &comp<GameManager>("gm");
  }
  // Names come out as floor then build, set by set, so an expected list must use the same order.
  std::vector<std::string> active_environment() {
    std::vector<std::string> on;
    for (int e = 1; e <= 5; ++e)
      for (std::string kind : {"floor", "build"})
        if (obj(kind + std::to_string(e)).active_self()) on.push_back(kind + std::to_string(e));
    return on;
  }
  // The fixture places followers disabled when the scene has no racer behaviours, so an enabled
  // one has been let go by the manager.
  bool released(const std::string& opponent) { return comp<PathFollower>(opponent).enabled(); }

  GameManager* gm = nullptr;
};

// Below level 20 one set stays on, picked by the level's remainder modulo 5: level 19 leaves 4,
// which is set 5. From 20 up, and for -1, nothing is hidden. The scene has a single level object
// whatever the level, so this test looks at the environment alone and does not count faults.
TEST_F(Controller, EnvironmentShowsTheLevelsSet) {
  using V = std::vector<std::string>;
  V all = {"floor1", "build1", "floor2", "build2", "floor3",
           "build3", "floor4", "build4", "floor5", "build5"};
  struct Case {
    int level;
    V shown;
  } cases[] = {{0, {"floor1", "build1"}},
               {1, {"floor3", "build3"}},
               {2, {"floor2", "build2"}},
               {19, {"floor5", "build5"}},
               {20, all},
               {50, all},
               {51, all},
               {-1, all}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level, layout(1, 0));
    EXPECT_EQ(active_environment(), c.shown);
  }
}

// Levels count from 0 while the labels count from 1: level 1 activates lvl_1 and path_1 but shows
// 2, with 3 as the next.
TEST_F(Controller, StartActivatesTheChosenRunnerAndTheLevelsPath) {
  start(1, layout(3));
  EXPECT_TRUE(obj("runner_0").active_self());
  EXPECT_FALSE(obj("runner_1").active_self());
  EXPECT_EQ(gm->Player.raw(), &obj("runner_0"));
  EXPECT_TRUE(logged("Selected player in gameplay is 0"));
  for (int i = 0; i < 3; ++i) {
    bool current = i == 1;
    EXPECT_EQ(obj("lvl_" + std::to_string(i)).active_self(), current);
    EXPECT_EQ(obj("path_" + std::to_string(i)).active_self(), current);
  }
  EXPECT_EQ(comp<PathFollower>("runner_0").path.raw(), &comp<WaypointPath>("path_1"));
  EXPECT_EQ(comp<TextLabel>("lvl_label").text, "2");
  EXPECT_EQ(comp<TextLabel>("next_label").text, "3");
  EXPECT_EQ(gm->lvlno, 2);
  EXPECT_EQ(gm->lvlno1, 3);
  EXPECT_TRUE(comp<AudioSource>("sound").is_playing());
  EXPECT_EQ(faults(), 0u);
}

TEST_F(Controller, SavedChoicePicksTheRunner) {
  prefs().set_int(saved::kSelectedCar.key, 1);
  // Without the owned key the saved choice would be dropped and runner 0 would race.
  prefs().set_int(saved::purchased_car(1).key, 1);
  start(0);
  EXPECT_FALSE(obj("runner_0").active_self());
  EXPECT_TRUE(obj("runner_1").active_self());
  EXPECT_EQ(comp<PathFollower>("runner_1").path.raw(), &comp<WaypointPath>("path_0"));
  EXPECT_TRUE(logged("Selected player in gameplay is 1"));
}

TEST_F(Controller, LastLevelShowsFiftyOneAndFiftyTwo) {
  start(50, layout(51, 0));
  EXPECT_EQ(comp<TextLabel>("lvl_label").text, "51");
  EXPECT_EQ(comp<TextLabel>("next_label").text, "52");
}

// The scene holds three opponents in every level, so the empty third reference comes from the
// level's count and not from a missing object.
TEST_F(Controller, OpponentsAreFoundOnlyAsFarAsTheLevelGoes) {
  start(3, layout(4));
  EXPECT_EQ(gm->oppoch1.raw(), &obj("lvl_3/oppoch1"));
  EXPECT_EQ(gm->oppoch2.raw(), &obj("lvl_3/oppoch2"));
  EXPECT_FALSE(gm->oppoch3) << "level index 3 races two opponents";
}

TEST_F(Controller, StartplayReleasesExactlyTheLevelsOpponents) {
  start(3, layout(4));
  call(*gm, "startplay");
  EXPECT_FALSE(obj("tap").active_self());
  EXPECT_TRUE(obj("start").active_self());
  EXPECT_TRUE(comp<PathInputDemo>("runner_0").enabled());
  EXPECT_TRUE(released("lvl_3/oppoch1"));
  EXPECT_TRUE(released("lvl_3/oppoch2"));
  EXPECT_FALSE(released("lvl_3/oppoch3"));
  EXPECT_EQ(anim("lvl_3/oppoch1"), 4);
  EXPECT_EQ(anim("lvl_3/oppoch3"), 0);
  run_for(engine, 1.0);
  // The opponent's speed is 4 units a second, so one second takes it to z = 4.
  EXPECT_NEAR(obj("lvl_3/oppoch1").transform().position().z, 4.0f, 0.1f);
  EXPECT_EQ(obj("lvl_3/oppoch3").transform().position().z, 0.0f);
  EXPECT_EQ(obj("runner_0").transform().position().z, 0.0f) << "the runner waits for the hold";
}

// Three opponents are placed in lvl_50, but the catalogue gives level 50 none, so all of them must
// stay disabled while the player is still released.
TEST_F(Controller, LastLevelReleasesNobody) {
  start(50, layout(51));
  call(*gm, "startplay");
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(released("lvl_50/oppoch" + std::to_string(k)));
  EXPECT_TRUE(comp<PathInputDemo>("runner_0").enabled());
  EXPECT_EQ(faults(), 0u);
}

TEST_F(Controller, HoldAndReleaseSetTheFlagsAndTheRunnersAnimation) {
  start(0);
  // Before the first press neither flag is set; idle becomes true on release, not at the start.
  EXPECT_FALSE(GameManager::isrunning);
  EXPECT_FALSE(GameManager::isidle);
  call(*gm, "speedupCar");  // before the race starts: the flags and animation still follow
  EXPECT_TRUE(GameManager::isrunning);
  EXPECT_FALSE(GameManager::isidle);
  EXPECT_TRUE(PathInputDemo::speedupcar);
  EXPECT_FALSE(PathInputDemo::speedupcarAuto);
  EXPECT_EQ(anim("runner_0"), 1);
  call(*gm, "speedDownCar");
  EXPECT_FALSE(GameManager::isrunning);
  EXPECT_TRUE(GameManager::isidle);
  EXPECT_FALSE(PathInputDemo::speedupcar);
  EXPECT_TRUE(PathInputDemo::speedupcarAuto);
  EXPECT_EQ(anim("runner_0"), 0);
}

TEST_F(Controller, HoldingAfterTheStartRunsTheRunnerAlongTheLevelPath) {
  start(0);
  call(*gm, "startplay");
  // This frame runs the start of PathInputDemo, which puts the flags in the released state. A
  // press made before it would be lost.
  engine.step();
  call(*gm, "speedupCar");
  run_for(engine, 2.0);
  // Two seconds of holding advance the timeline by 2 s, and at speed 5 that is z = 10.
  EXPECT_NEAR(comp<PathInputDemo>("runner_0").progress, 2.0f, 1e-3f);
  EXPECT_NEAR(obj("runner_0").transform().position().z, 10.0f, 0.1f);
}

TEST_F(Controller, StartClearsTheRunningFlagsOfTheLastRace) {
  // The flags are static and survive a scene load, so they are raised here to stand for what an
  // earlier race left behind.
  GameManager::isrunning = true;
  GameManager::isidle = true;
  start(0);
  EXPECT_FALSE(GameManager::isrunning);
  EXPECT_FALSE(GameManager::isidle);
}

TEST_F(Controller, PauseSlowsTheClockAndResumeRestoresIt) {
  start(0);
  call(*gm, "pause");
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 0.01f);
  EXPECT_TRUE(obj("pausepanel").active_self());
  call(*gm, "resume");
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 1.0f);
  EXPECT_FALSE(obj("pausepanel").active_self());
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowInterstitail", "hideBanner", "showBanner"}));
}

TEST_F(Controller, FailShowsTheFailPanel) {
  start(0);
  call(*gm, "fail");
  EXPECT_TRUE(obj("failpanel").active_self());
}

// The two halt in different ways: the opponent loses its timeline, while the player's input
// component is disabled.
TEST_F(Controller, OppostopAndPlayeroppoHaltTheirRunners) {
  start(0);
  call(*gm, "startplay");
  engine.step();
  call(*gm, "oppostop");
  call(*gm, "playeroppo");
  EXPECT_FALSE(comp<PathFollower>("lvl_0/oppoch1").has_timeline());
  EXPECT_FALSE(comp<PathInputDemo>("runner_0").enabled());
}

class Navigation : public Controller {
 protected:
  void start_installed(int level) {
    MenuStatics::CurrentLevel = level;
    // All 51 levels are present so that a test can start at, or move on to, any level up to 50.
    std::string scene = race_scene(layout(51, 1));
    // Loading by index reads from a file, so the same text must be registered before an operation
    // asks for a scene.
    install_scenes(scene);
    load(scene);
    engine.step();
    gm = &comp<GameManager>("gm");
  }
};

TEST_F(Navigation, RestartReloadsTheSameLevelAtFullSpeed) {
  start_installed(7);
  // A nearly stopped clock makes the return to full speed visible; with the default scale the
  // check below would prove nothing.
  engine.clock().set_time_scale(0.0001f);
  call(*gm, "restart");
  engine.step();
  EXPECT_EQ(engine.scene_index(), 2);
  EXPECT_EQ(MenuStatics::CurrentLevel, 7);
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 1.0f);
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"showBanner"}));
}

TEST_F(Navigation, NextGoesOnAndKeepsTheTimeScale) {
  start_installed(49);
  engine.clock().set_time_scale(0.01f);
  // The operation requests the load and the following step carries it out. After that the tests
  // read the engine and the statics, not gm, which belonged to the replaced scene.
  call(*gm, "next");
  engine.step();
  EXPECT_EQ(engine.scene_index(), 2);
  EXPECT_EQ(MenuStatics::CurrentLevel, 50);
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 0.01f);
  EXPECT_TRUE(ads.calls.empty());
}

// Level 50 is the last, so no load may be pending and the level must not move to 51.
TEST_F(Navigation, NextOnTheLastLevelDoesNothing) {
  start_installed(50);
  call(*gm, "next");
  EXPECT_FALSE(engine.scene_load_pending());
  EXPECT_EQ(MenuStatics::CurrentLevel, 50);
}

TEST_F(Navigation, HomeGoesThroughTheBootScene) {
  start_installed(3);
  engine.clock().set_time_scale(0.01f);
  call(*gm, "home");
  engine.step();
  EXPECT_EQ(engine.scene_index(), 0);
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 1.0f);
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"hideRectangle", "hidebaraBanner"}));
}

// Faults: the handler stops where the reference is missing; the game goes on.

// Out of range, or a runner not owned (1 here): the race goes on with runner 0.
class HostileRunner : public Controller, public testing::WithParamInterface<int> {};

// No runner is marked as owned here, so 99 and 4 (pulled to 3), -1 (pulled to 0) and the unowned 1
// all end at runner 0 without a fault.
TEST_P(HostileRunner, RacesRunnerZero) {
  prefs().set_int(saved::kSelectedCar.key, GetParam());
  start(0);
  EXPECT_EQ(faults(), 0u);
  EXPECT_TRUE(obj("runner_0").active_self());
  EXPECT_FALSE(obj("runner_1").active_self());
  EXPECT_EQ(comp<PathFollower>("runner_0").path.raw(), &comp<WaypointPath>("path_0"));
  EXPECT_EQ(comp<TextLabel>("lvl_label").text, "1");
  EXPECT_TRUE(logged("Selected player in gameplay is 0"));
}

// Test names may not contain a minus sign, so -1 is spelled SelectedCar_minus_1.
INSTANTIATE_TEST_SUITE_P(SavedValues, HostileRunner, testing::Values(99, -1, 4, 1),
                         [](const testing::TestParamInfo<int>& i) {
                           return "SelectedCar_" + std::string(i.param < 0 ? "minus_" : "") +
                                  std::to_string(i.param < 0 ? -i.param : i.param);
                         });

// Value 3 is in range and owned, so it passes the saved-key checks, but the scene lists just two
// runners. The start step breaks off before the labels are filled, and later operations and frames
// add no further fault.
TEST_F(Controller, ChosenRunnerBeyondTheListFaultsOnceAndTheGameGoesOn) {
  prefs().set_int(saved::kSelectedCar.key, 3);
  prefs().set_int(saved::purchased_car(3).key, 1);
  start(0);
  EXPECT_EQ(faults(), 1u);
  EXPECT_FALSE(logged("Selected player in gameplay is 3")) << "the start step ended at the fault";
  EXPECT_EQ(comp<TextLabel>("lvl_label").text, "");
  call(*gm, "pause");
  run_for(engine, 1.0);
  EXPECT_TRUE(obj("pausepanel").active_self());
  EXPECT_EQ(faults(), 1u);
}

TEST_F(Controller, LevelPathListShorterThanTheLevelsFaults) {
  MenuStatics::CurrentLevel = 1;
  load(race_scene(layout(2)));
  // The list is shortened between load and first step, since the start step is what uses it. One
  // path remains, so index 1 is past its end.
  comp<GameManager>("gm").carwp.pop_back();
  engine.step();
  EXPECT_EQ(faults(), 1u);
  EXPECT_FALSE(comp<PathFollower>("runner_0").path);
}

// Level 3 wants two opponents and the scene has one. The start accepts the gap; the fault comes
// when startplay reaches the second, after the first has been released.
TEST_F(Controller, MissingOpponentFaultsWhenReleasedAfterTheOnesBeforeIt) {
  start(3, layout(4, 1));
  call(*gm, "startplay");
  EXPECT_EQ(faults(), 1u);
  EXPECT_TRUE(released("lvl_3/oppoch1"));
}

TEST_F(Controller, MissingAudioSourceStopsTheLoadStep) {
  MenuStatics::CurrentLevel = 1;
  SceneLayout scene = layout(1);
  scene.game_sound = false;
  load(race_scene(scene));
  // No frame has been stepped yet, so this fault arose during the load itself. Level 1 would
  // normally hide floor1, and its being active shows that the work after the fault was skipped.
  EXPECT_EQ(faults(), 1u);
  EXPECT_TRUE(obj("floor1").active_self()) << "the environment step did not run";
}

}  // namespace
}  // namespace ps::test
