#include <gtest/gtest.h>

#include "racers/finish.h"
#include "tests/racers/racers_fixture.h"

namespace ps::test {
namespace {

class FinishLine : public RacersTest {
 protected:
  // Every opponent of the level's scene is running, also those the level does not release.
  void begin_all_running(int level, int opponents = 3) {
    begin(level, level + 1, opponents);
    for (int k = 1; k <= opponents; ++k) comp<PathFollower>(opponent(level, k)).set_enabled(true);
    engine.step();
  }
  static std::string opponent(int level, int k) {
    return "lvl_" + std::to_string(level) + "/oppoch" + std::to_string(k);
  }
  bool running(const std::string& name) { return comp<PathFollower>(name).has_timeline(); }
};

TEST_F(FinishLine, PlayerFirstStopsExactlyTheLevelsOpponents) {
  struct Case {
    int level;
    int stopped;
  } cases[] = {{0, 1}, {3, 2}, {6, 3}, {50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    begin_all_running(c.level);
    touch(obj("runner_0"), obj("finish"));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(running(opponent(c.level, k)), k > c.stopped) << "oppoch" << k;
    EXPECT_EQ(faults(), 0u);
  }
}

TEST_F(FinishLine, OpponentFirstHaltsThePlayer) {
  struct Case {
    int k;
    bool timeline_kept;  // oppoch1 stops the player's follower, the others pause it
  } cases[] = {{1, false}, {2, true}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("oppoch" + std::to_string(c.k));
    begin(6, 7, 3);
    call(*gm, "speedupCar");
    run_for(engine, 0.5);
    touch(obj(opponent(6, c.k)), obj("finish"));
    auto& follower = comp<PathFollower>("runner_0");
    EXPECT_FALSE(runner().enabled());
    EXPECT_EQ(follower.has_timeline(), c.timeline_kept);
    if (c.timeline_kept) {
      EXPECT_TRUE(follower.paused());
    }
    float here = obj("runner_0").transform().position().z;
    run_for(engine, 1.0);
    EXPECT_EQ(obj("runner_0").transform().position().z, here) << "the hold no longer moves the runner";
  }
}

TEST_F(FinishLine, LaterOpponentHaltsTheHaltedPlayerAgainWithoutHarm) {
  begin(3, 4, 2);
  touch(obj(opponent(3, 1)), obj("finish"));
  touch(obj(opponent(3, 2)), obj("finish"));
  EXPECT_FALSE(runner().enabled());
  EXPECT_EQ(faults(), 0u);
}

TEST_F(FinishLine, OpponentTheLevelCountsButTheSceneLacksFaultsAndStopsTheRest) {
  begin_all_running(6, 1);
  std::size_t before = faults();  // the start control already faulted releasing the second
  touch(obj("runner_0"), obj("finish"));
  EXPECT_EQ(faults(), before + 1);
  EXPECT_FALSE(running(opponent(6, 1)));
}

TEST_F(FinishLine, WithoutAPlayerAnOpponentsCrossingFaults) {
  MenuStatics::CurrentLevel = 0;
  load(R"({"objects":[{"name":"line","components":[{"type":"finish"}]},{"name":"o","tag":"oppoch2"}]})");
  engine.step();
  touch(obj("line"), obj("o"));
  EXPECT_EQ(faults(), 1u);
}

TEST_F(FinishLine, OtherObjectsAreIgnoredAndRepeatedEntriesAreHarmless) {
  begin(0, 1, 1, {done(gen::Obj("pickup").tag("crown"))});
  touch(obj("finish"), obj("pickup"));
  touch(obj("finish"), obj("bar"));
  EXPECT_TRUE(running(opponent(0, 1)));
  auto& line = comp<finish>("finish");
  line.on_trigger_enter(obj("runner_0"));
  line.on_trigger_enter(obj("runner_0"));
  EXPECT_FALSE(running(opponent(0, 1)));
  EXPECT_EQ(faults(), 0u);
}

// The race as the frame loop plays it: the player never holds, the opponent runs into the line.
TEST_F(FinishLine, OpponentAcrossFirstLosesTheRaceThroughTheFrameLoop) {
  begin(0, 1, 1);
  run_for(engine, 5.5);
  EXPECT_TRUE(obj("failpanel").active_self());
  EXPECT_FLOAT_EQ(engine.clock().time_scale(), 0.0001f);
  EXPECT_EQ(analytics_double.events, (std::vector<std::string>{"race_lose_0"}));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowInterstitail"}));
  EXPECT_FALSE(runner().enabled());
  EXPECT_FALSE(obj("winpanel").active_self());
  EXPECT_EQ(faults(), 0u);
}

// A race has one result. The get-up of a knock-down that began before an opponent's crossing comes due
// 0.1 s after it, before the lose step slows the clock: it must not hand the hold control back.
TEST_F(FinishLine, LostWhileDownTheGetUpGivesNoControlBack) {
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("oppoch" + std::to_string(k));
    begin(6, 7, 3);
    call(*gm, "speedupCar");
    run_for(engine, 0.5);
    touch(obj("runner_0"), obj("bar"));
    run_game_seconds(2.7);
    touch(obj(opponent(6, k)), obj("finish"));
    float fell_at = runner().progress;
    float here = obj("runner_0").transform().position().z;
    run_game_seconds(0.3);
    EXPECT_FALSE(runner().enabled());
    EXPECT_EQ(runner().progress, fell_at);
    EXPECT_EQ(obj("runner_0").transform().position().z, here);
    EXPECT_EQ(faults(), 0u);
  }
}

// The side that crossed second changes nothing: no second celebration, panel, payment or event.
TEST_F(FinishLine, TheSecondSideAcrossChangesNoResult) {
  struct Case {
    bool player_first;
    const char* panel;
    const char* event;
  } cases[] = {{true, "winpanel", "race_win_0"}, {false, "failpanel", "race_lose_0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player_first ? "player first" : "opponent first");
    begin(0, 1, 1);
    analytics_double.events.clear();
    int cash = prefs().get_int(saved::kTotalCash.key);
    GameObject& player = obj("runner_0");
    GameObject& rival = obj(opponent(0, 1));
    touch(c.player_first ? player : rival, obj("finish"));
    touch(c.player_first ? rival : player, obj("finish"));
    EXPECT_EQ(anim(c.player_first ? opponent(0, 1) : "runner_0"), c.player_first ? 4 : 0);
    run_game_seconds(0.6);
    call(*gm, "resume");  // back to full speed after a lose step, so a win would come due
    run_game_seconds(2.0);
    EXPECT_TRUE(obj(c.panel).active_self());
    EXPECT_FALSE(obj(c.player_first ? "failpanel" : "winpanel").active_self());
    EXPECT_EQ(analytics_double.events, (std::vector<std::string>{c.event}));
    EXPECT_EQ(prefs().get_int(saved::kTotalCash.key), cash + (c.player_first ? 500 : 0));
    EXPECT_EQ(faults(), 0u);
  }
}

}  // namespace
}  // namespace ps::test
