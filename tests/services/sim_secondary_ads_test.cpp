/*
 * Checks the simulated secondary ad network, which loads its two placements by itself: once at
 * initialize, again after a show, and again some time after a failed load. The game never asks for
 * a load; it sets consent, initialises, asks is_ready and calls show. Results reach the listeners
 * through pump, and a RecordingListener writes them down as strings so that a test can compare
 * content and order in one step.
 */
#include "services/sim_secondary_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ps {
namespace {

// Each callback becomes one line of text, with enums written as their numbers: a finish ending in
// 2 is a video watched to its end, and 1 is one closed early.
struct RecordingListener : SecondaryAdsListener {
  std::vector<std::string> calls;
  void on_ready(const std::string& p) override { calls.push_back("ready " + p); }
  void on_start(const std::string& p) override { calls.push_back("start " + p); }
  void on_finish(const std::string& p, SecondaryShowResult r) override {
    calls.push_back("finish " + p + " " + std::to_string(static_cast<int>(r)));
  }
  void on_error(const AdError& e) override {
    calls.push_back("error " + std::to_string(static_cast<int>(e.code)) + " " + e.message);
  }
};

class SimSecondaryAdsTest : public ::testing::Test {
 protected:
  std::shared_ptr<AdScreen> screen = std::make_shared<AdScreen>();
  SimSecondaryAds ads{AdSimSettings{1.0, 0.5, 2.0}, 5, screen};
  RecordingListener listener;
  // Declared after ads and listener, and members are destroyed in reverse order, so the connection
  // goes before either of the two it joins.
  Connection listening = ads.add_listener(&listener);
  double now = 0;

  void run_to(double t) {
    while (now + 1e-9 < t) {
      now += 1.0 / 60;
      ads.pump(now);
    }
  }
};

TEST_F(SimSecondaryAdsTest, InitialisingLoadsBothPlacementsOnce) {
  EXPECT_FALSE(ads.is_initialized());
  ads.initialize("game-1", false);
  // The repeated call must not load again, or the ready events below would come twice.
  ads.initialize("game-1", false);
  EXPECT_TRUE(ads.is_initialized());
  EXPECT_FALSE(ads.is_ready(kSecondaryDefaultPlacement));
  run_to(0.5);
  EXPECT_TRUE(ads.is_ready(kSecondaryDefaultPlacement));
  EXPECT_TRUE(ads.is_ready(kSecondaryRewardedPlacement));
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));
}

TEST_F(SimSecondaryAdsTest, AWatchedVideoFinishesAndThePlacementLoadsAgain) {
  ads.initialize("g", false);
  run_to(0.5);
  listener.calls.clear();
  ads.show(kSecondaryRewardedPlacement);
  EXPECT_FALSE(ads.is_ready(kSecondaryRewardedPlacement));
  ASSERT_EQ(screen->showing().size(), 1u);
  EXPECT_EQ(screen->showing()[0].network, "secondary");
  // Shown at 0.5 s, the video finishes at 2.5 s and the reload takes another 0.5 s, so the
  // placement is ready at 3.0 s, within this run.
  run_to(3.1);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo 2",
                                                      "ready rewardedVideo"}));
  EXPECT_TRUE(ads.is_ready(kSecondaryRewardedPlacement));
}

TEST_F(SimSecondaryAdsTest, ClosedEarlyIsSkipped) {
  ads.initialize("g", false);
  run_to(0.5);
  ads.show(kSecondaryDefaultPlacement);
  run_to(1);
  screen->close_top();
  run_to(1.1);
  EXPECT_EQ(listener.calls.back(), "finish video 1");
}

TEST_F(SimSecondaryAdsTest, NoFillReportsAnErrorAndRetriesLater) {
  ads.sim().settings().fill = 0;
  ads.initialize("g", false);
  run_to(0.6);
  EXPECT_EQ(listener.calls.size(), 2u);
  EXPECT_EQ(listener.calls[0], "error 3 No fill for placement video");
  ads.sim().settings().fill = 1;
  // The loads failed at 0.5 s. The retry comes kRetrySeconds later and takes 0.5 s to load, which
  // leaves 0.1 s to spare.
  run_to(0.5 + SimSecondaryAds::kRetrySeconds + 0.6);
  EXPECT_TRUE(ads.is_ready(kSecondaryDefaultPlacement));
}

TEST_F(SimSecondaryAdsTest, ShowWhenNotReadyErrorsAndShowsNothing) {
  // Nothing was initialised, so no placement can be ready; the error arrives with the first pump.
  ads.show(kSecondaryDefaultPlacement);
  run_to(0.1);
  EXPECT_TRUE(screen->showing().empty());
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"error 4 Placement video is not ready"}));
}

TEST_F(SimSecondaryAdsTest, AListenerWhoseConnectionIsDroppedHearsNothingMore) {
  RecordingListener other;
  Connection heard = ads.add_listener(&other);
  ads.initialize("g", false);
  run_to(0.5);
  // One ready for each placement, heard before the disconnect; the show that follows must add
  // nothing.
  EXPECT_EQ(other.calls.size(), 2u);
  heard.disconnect();
  ads.show(kSecondaryDefaultPlacement);
  run_to(3);
  EXPECT_EQ(other.calls.size(), 2u);
}

// Each load carries the consent set last: the first loads the one set before initialising, a reload after
// a show the one set since.
TEST_F(SimSecondaryAdsTest, LoadsCarryTheConsentSetBeforeThem) {
  std::vector<std::string> loads;
  const Connection heard3 = ads.sim().add_action_listener([&](const AdAction& a) {
    if (a.action == "load") loads.push_back(a.kind + ": " + a.detail);
  });
  ads.set_consent({false, false, true});
  ads.initialize("g", false);
  run_to(0.5);
  ads.set_consent({true, false, false});
  // Consent changed after both placements had loaded, so only the reload following this show
  // carries the new one.
  ads.show(kSecondaryDefaultPlacement);
  run_to(3.1);
  EXPECT_EQ(loads,
            (std::vector<std::string>{"video: non-personalised, under age",
                                      "rewardedVideo: non-personalised, under age", "video: personalised"}));
  EXPECT_EQ(ads.sim().last_request(), (AdConsent{true, false, false}));
}

// In test mode every show is a test ad, and the records say so.
TEST_F(SimSecondaryAdsTest, TestModeShowsTestAds) {
  for (bool test_mode : {false, true}) {
    SimSecondaryAds network{AdSimSettings{1.0, 0.5, 2.0}, 5, screen};
    int test_ads = 0;
    const Connection heard4 =
        network.sim().add_action_listener([&](const AdAction& a) { test_ads += a.action == "test ad"; });
    network.initialize("g", test_mode);
    // Each network starts with its own clock at zero and is pumped past the 0.5 s its loads need,
    // so show finds the placement ready.
    for (double t = 0; t < 0.6; t += 1.0 / 60) network.pump(t);
    network.show(kSecondaryDefaultPlacement);
    EXPECT_EQ(network.test_mode(), test_mode);
    EXPECT_EQ(test_ads, test_mode ? 1 : 0);
    // Both networks share the fixture's screen, so the ad is closed before the next round puts up
    // its own.
    screen->close_top();
  }
}

}  // namespace
}  // namespace ps
