/*
 * Runs the autoplay bot on a small fixture level and compares it with a button that is simply held
 * down. Each test steps a whole Runtime and judges by the probe journal, the runner's progress or
 * the hold button. The plain hold must hit something, which gives the bot's zero hits their
 * meaning.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/bot/autoplay.h"
#include "app/runtime/controls.h"
#include "app/runtime/runtime.h"
#include "engine/button.h"
#include "race/path_input_demo.h"
#include "tests/support/probe.h"

namespace ps {
namespace {

// A straight path crossed by a sliding block and a spinning bar.
class AutoplayBot : public testing::Test {
 protected:
  AutoplayBot() : rt_(options()) {
    rt_.boot();
    // The journal lives outside the runtime, so lines from before this point would be counted as
    // hits.
    test::journal().clear();
  }
  static RuntimeOptions options() {
    types().add<test::Probe>();
    RuntimeOptions ro;
    ro.content_dir = std::filesystem::path(PS_SOURCE_DIR) / "tests/app/bot_fixture";
    return ro;
  }
  // Counts 60 steps to the second; 0.1 gives 6 steps.
  void run_for(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt_.step();
  }
  int hits() const {
    return static_cast<int>(
        std::count_if(test::journal().begin(), test::journal().end(),
                      [](const std::string& j) { return j.find("trigger:runner_0") != j.npos; }));
  }
  PathInputDemo& runner() { return rt_.engine().find("runner_0")->require_component<PathInputDemo>(); }
  Button& hold() { return rt_.engine().find("hold")->require_component<Button>(); }

  Runtime rt_;
};

TEST_F(AutoplayBot, HoldingThroughRunsIntoTheObstacles) {
  rt_.pointer(hold(), PointerPhase::Down);
  run_for(10);
  EXPECT_GT(hits(), 0);
}

TEST_F(AutoplayBot, WaitsForTheObstaclesAndStopsAtTheEnd) {
  Autoplay bot(rt_);
  bot.set_enabled(true);
  run_for(30);
  EXPECT_EQ(hits(), 0);
  EXPECT_FLOAT_EQ(runner().progress, runner().duration);
  EXPECT_FALSE(hold().pressed());
}

TEST_F(AutoplayBot, OffGivesTheControlBack) {
  Autoplay bot(rt_);
  bot.set_enabled(true);
  run_for(0.5);
  EXPECT_TRUE(hold().pressed());
  bot.set_enabled(false);
  run_for(0.1);
  EXPECT_FALSE(hold().pressed());
  // Read after the release: without a held button the runner must stay exactly here.
  float at = runner().progress;
  run_for(1);
  EXPECT_FLOAT_EQ(runner().progress, at);
}

}  // namespace
}  // namespace ps
