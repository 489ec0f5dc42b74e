/*
 * Boots a simulated start-up scene and checks which calls reach the ad, push and messaging
 * services, in what order and how often. Tests load the scene, advance frames where handlers or
 * events need time to run, then compare recorded actions, counters and log lines. Static flags on
 * AllAdsInitialize and AllAdsFunctions outlive a scene load, so a second boot within one test
 * takes the later-load path. A special service state has to be set before booting, since the boot
 * code reads it while starting.
 */
#include "startup/all_ads_initialize.h"

#include <gtest/gtest.h>

#include "tests/ads/sim_world.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

class BootTest : public SimWorld {
 protected:
  // The start-up calls in the order they reached the networks.
  std::vector<std::string> startup_calls() const {
    std::vector<std::string> out;
    // Searching with rfind at position 0 matches a prefix alone, so other recorded actions drop
    // out while the order of the rest is kept.
    for (const auto& a : actions)
      if (a.rfind("primary create", 0) == 0 || a.rfind("primary start", 0) == 0 ||
          a.rfind("primary load rewarded", 0) == 0 || a.rfind("secondary initialize", 0) == 0)
        out.push_back(a);
    return out;
  }
};

TEST_F(BootTest, TheFirstLoadCreatesEveryPlacementInOrderBeforeTheNetworksStart) {
  boot();
  // Nine banners, two interstitials and the rewarded load come first, then the secondary network,
  // and the primary network's start comes last: 14 entries, compared exactly, so an extra or
  // swapped call fails too.
  EXPECT_EQ(startup_calls(), (std::vector<std::string>{
                                 "primary create banner u-banner",
                                 "primary create banner u-rect",
                                 "primary create banner u-pause",
                                 "primary create banner u-quit",
                                 "primary create banner u-winlose",
                                 "primary create banner u-native",
                                 "primary create banner u-native-extra",
                                 "primary create banner u-custom",
                                 "primary create banner u-custom-right",
                                 "primary create interstitial u-inter",
                                 "primary create interstitial u-inter-extra",
                                 "primary load rewarded u-rewarded",
                                 "secondary initialize network game-id",
                                 "primary start network app-id",
                             }));
  EXPECT_TRUE(AllAdsFunctions::BannerAtLeft);
  // The first load clears this static flag, which is what sends later loads down the shorter path.
  EXPECT_FALSE(AllAdsInitialize::initializeOnce);
  // The details list runs parallel to the actions, so the index of the create call also finds its
  // size and anchor.
  auto first = std::find(actions.begin(), actions.end(), "primary create banner u-banner");
  EXPECT_EQ(details[static_cast<std::size_t>(first - actions.begin())], "320x50 anchor 1")
      << "created with the first anchor column";
  EXPECT_TRUE(sim.push().set_up());
  EXPECT_EQ(sim.push().app_id(), kPushAppId);
  EXPECT_EQ(sim.push().in_focus_display(), InFocusDisplay::Notification);
  seconds(0.5);
  EXPECT_TRUE(on_screen().empty()) << "every placement starts hidden";
}

TEST_F(BootTest, LaterLoadsStartTheServicesAgainAndCreateNothing) {
  boot();
  const std::size_t created = startup_calls().size();
  // Both values are moved away from what the first load leaves: the checks below then show that a
  // later load does not touch the banner side but does put the time scale back to 1.
  AllAdsFunctions::BannerAtLeft = false;
  engine.clock().set_time_scale(0.01f);
  boot();
  frames(1);
  // The 14 calls of the first load become 15, the repeated primary start being the one addition.
  EXPECT_EQ(startup_calls().size(), created + 1);
  EXPECT_EQ(startup_calls().back(), "primary start network app-id");
  EXPECT_FALSE(AllAdsFunctions::BannerAtLeft);
  EXPECT_EQ(engine.clock().time_scale(), 1.0f);
  EXPECT_EQ(sim.primary().start_count(), 2);
  EXPECT_EQ(sim.push().setup_count(), 2);
  EXPECT_EQ(sim.secondary().initialize_count(), 1);
  EXPECT_EQ(engine.find_all("AdsManager").size(), 1u);
}

TEST_F(BootTest, AnInitialisedSecondaryNetworkIsNotInitialisedAgain) {
  // This already counts as one initialisation, so a boot that ignored the network's state would
  // raise the count to 2.
  sim.secondary().initialize("earlier", true);
  boot();
  EXPECT_EQ(sim.secondary().initialize_count(), 1);
}

TEST_F(BootTest, WithoutAManagerTheFirstLoadFaultsAndLaterLoadsCreateNothing) {
  // The fault ends the boot work early, before any placement is created or push is set up. The
  // flag is cleared before that point, so the complete scene booted below counts as a later load
  // and just starts the primary network.
  engine.load_scene_text(boot_scene_text(false), "boot.json");
  EXPECT_EQ(faults(), 1u);
  EXPECT_FALSE(AllAdsInitialize::initializeOnce);
  EXPECT_TRUE(startup_calls().empty());
  EXPECT_FALSE(sim.push().set_up());
  boot();
  EXPECT_EQ(startup_calls(), std::vector<std::string>{"primary start network app-id"});
}

struct StatusCase {
  DependencyStatus status;
  const char* error;  // empty: no line
};

// gtest finds this overload through the parameter's namespace. CaseNames builds the test name from
// the same text, so a case is named by its status alone.
void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << to_string(c.status);
}

class DependencyCheck : public BootTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(DependencyCheck, OnlyAStatusOtherThanAvailableWritesTheErrorLine) {
  sim.messaging().set_status(GetParam().status);
  boot();
  frames(2);
  const std::string expected = GetParam().error;
  // The error line itself counts as a fault, so a status that writes one expects exactly one.
  EXPECT_EQ(faults(), expected.empty() ? 0u : 1u);
  if (!expected.empty()) {
    EXPECT_EQ(logged(expected), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Statuses, DependencyCheck,
                         ::testing::Values(StatusCase{DependencyStatus::Available, ""},
                                           StatusCase{DependencyStatus::Missing,
                                                      "Could not resolve all Cloud dependencies: Missing"},
                                           StatusCase{
                                               DependencyStatus::UpdateRequired,
                                               "Could not resolve all Cloud dependencies: UpdateRequired"}),
                         CaseNames{});

TEST_F(BootTest, MessagingEventsAreLoggedOncePerStartOfTheBootScene) {
  boot();
  frames(2);  // started in the first frame, checked at the start of the next
  EXPECT_EQ(logged("Received Registration Token: sim-registration-token"), 1u);
  sim.messaging().simulate_message({"sender-7", "hello"});
  frames(1);
  EXPECT_EQ(logged("Received a new message from: sender-7"), 1u);
  boot();
  frames(1);
  sim.messaging().simulate_message({"sender-7", "again"});
  frames(1);
  // The first message was logged once; the second reaches the subscriptions of both starts and is
  // logged twice, giving 1 + 2 = 3.
  EXPECT_EQ(logged("Received a new message from: sender-7"), 3u) << "each start adds one more subscription";
}

TEST_F(BootTest, AnOpenedNotificationIsLoggedWithTheServiceName) {
  boot();
  sim.push().simulate_opened({"n-1", "Come back", "open"});
  frames(1);
  EXPECT_EQ(logged("Push notification is opened : {id: n-1, body: Come back, action: open}"), 1u);
}

TEST_F(BootTest, ForwardingOperationsReachTheManager) {
  boot();
  seconds(0.5);
  auto& boot_behaviour = engine.find("boot")->require_component<AllAdsInitialize>();
  boot_behaviour.showPrimaryBanner();
  boot_behaviour.showbaraywalabannerRight();
  EXPECT_EQ(on_screen(), (std::vector<std::string>{"banner", "custom_right"}));
  // Hiding one placement must leave the other up, so custom_right is still listed beside the
  // rewarded video.
  boot_behaviour.hidePrimaryBanner();
  boot_behaviour.primaryVideoShow();
  EXPECT_EQ(on_screen(), (std::vector<std::string>{"custom_right", "rewarded"}));
}

}  // namespace
}  // namespace ps::test
