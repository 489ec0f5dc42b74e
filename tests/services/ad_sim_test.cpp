/*
 * Queues work and ad loads on an AdSim and runs them by calling pump with chosen times, so no test
 * waits on a real clock. The tests cover the order of delivery, the seeded share of loads that
 * fill, and what happens to a load whose owner has gone.
 */
#include "services/ad_sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ps {
namespace {

TEST(AdSim, DeliversDueWorkInDueThenQueueOrder) {
  auto sim = std::make_shared<AdSim>("primary", AdSimSettings{}, 1, std::make_shared<AdScreen>());
  std::vector<std::string> order;
  // Queued first but due last, so that plain queue order would fail; a and b fall due together and
  // must keep their queue order.
  sim->schedule(1.0, [&] { order.push_back("late"); });
  sim->schedule(0.5, [&] { order.push_back("a"); });
  sim->schedule(0.5, [&] { order.push_back("b"); });
  sim->pump(0.49);
  EXPECT_TRUE(order.empty());
  sim->pump(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  sim->pump(10);
  EXPECT_EQ(order.back(), "late");
}

TEST(AdSim, WorkQueuedDuringAPumpWaitsForTheNextOne) {
  auto sim = std::make_shared<AdSim>("primary", AdSimSettings{}, 1, std::make_shared<AdScreen>());
  int runs = 0;
  // The function refers to itself by reference so that it can queue itself again with no delay. A
  // pump that also ran work queued meanwhile would never return.
  std::function<void()> again = [&] {
    ++runs;
    sim->schedule(0, again);
  };
  sim->schedule(0, again);
  sim->pump(1);
  EXPECT_EQ(runs, 1);
  sim->pump(1);
  EXPECT_EQ(runs, 2);
}

std::vector<bool> fills(double fill, std::uint64_t seed, int n) {
  auto sim =
      std::make_shared<AdSim>("primary", AdSimSettings{fill, 0, 0}, seed, std::make_shared<AdScreen>());
  auto owner = std::make_shared<int>(0);
  std::vector<bool> out;
  // The owner has to live until the pump below, or the completions would be dropped and the result
  // would be empty.
  for (int i = 0; i < n; ++i) sim->load("banner", "u", AdConsent{}, owner, [&](bool f) { out.push_back(f); });
  sim->pump(1);
  return out;
}

TEST(AdSim, FillIsAShareOfLoadsAndRepeatsForTheSameSeed) {
  for (bool f : fills(1.0, 3, 50)) EXPECT_TRUE(f);
  for (bool f : fills(0.0, 3, 50)) EXPECT_FALSE(f);
  auto half = fills(0.5, 3, 400);
  int filled = static_cast<int>(std::count(half.begin(), half.end(), true));
  // Of 400 loads at one half, 200 are expected with a standard deviation of 10, so the limits lie
  // five deviations out.
  EXPECT_GT(filled, 150);
  EXPECT_LT(filled, 250);
  EXPECT_EQ(half, fills(0.5, 3, 400));
  EXPECT_NE(half, fills(0.5, 4, 400));
}

TEST(AdSim, LoadCompletionIsDroppedWhenItsOwnerIsGone) {
  auto sim = std::make_shared<AdSim>("primary", AdSimSettings{}, 1, std::make_shared<AdScreen>());
  std::vector<AdAction> actions;
  const Connection heard1 = sim->add_action_listener([&](const AdAction& a) { actions.push_back(a); });
  bool called = false;
  {
    // The owner dies at the end of this block, while the load still waits for the pump.
    auto owner = std::make_shared<int>(0);
    sim->load("interstitial", "unit-1", AdConsent{}, owner, [&](bool) { called = true; });
  }
  sim->pump(5);
  EXPECT_FALSE(called);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].action, "load");
  EXPECT_EQ(actions[0].network, "primary");
  EXPECT_EQ(actions[0].unit, "unit-1");
}

}  // namespace
}  // namespace ps
