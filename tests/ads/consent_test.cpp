// The player's privacy choices through the boot start-up and the manager: what every request of both
// networks carries, and whether analytics collects.
#include "ads/consent.h"

#include <gtest/gtest.h>

#include "game/saved.h"
#include "tests/ads/sim_world.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

class ConsentTest : public SimWorld {
 protected:
  // The consent of every load so far on that network.
  std::vector<std::string> loads(const std::string& network) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < actions.size(); ++i)
      if (actions[i].rfind(network + " load ", 0) == 0) out.push_back(details[i]);
    return out;
  }
  void choose(const Saved<int>& key, int value) { key.write(engine, value); }
};

struct SavedChoices {
  const char* what;
  std::vector<std::pair<const Saved<int>*, int>> saved;
  const char* requests;  // what every boot request carries
  bool collecting;
};

std::string case_label(const SavedChoices& c) {
  return c.what;
}
void PrintTo(const SavedChoices& c, std::ostream* os) {
  *os << c.what;
}

class BootConsent : public ConsentTest, public ::testing::WithParamInterface<SavedChoices> {};

// Saved choices at boot reach every request of both networks and the analytics switch.
TEST_P(BootConsent, ReachesEveryBootRequestAndAnalytics) {
  for (auto [key, value] : GetParam().saved) choose(*key, value);
  boot();
  seconds(0.1);
  const auto primary = loads("primary"), secondary = loads("secondary");
  EXPECT_EQ(primary.size(), 12u) << "nine banners, two interstitials and the rewarded video";
  EXPECT_EQ(secondary.size(), 2u);
  for (const auto* network : {&primary, &secondary})
    for (const auto& consent : *network) EXPECT_EQ(consent, GetParam().requests);
  EXPECT_EQ(sim.analytics().collecting(), GetParam().collecting);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, BootConsent,
    ::testing::Values(SavedChoices{"nothing chosen yet", {}, "non-personalised", true},
                      SavedChoices{"personalised", {{&saved::kPersonalisedAds, 1}}, "personalised", true},
                      SavedChoices{"personalised but under age",
                                   {{&saved::kPersonalisedAds, 1}, {&saved::kUnderAgeOfConsent, 1}},
                                   "non-personalised, under age",
                                   true},
                      SavedChoices{"personalised but child-directed",
                                   {{&saved::kPersonalisedAds, 1}, {&saved::kChildDirected, 1}},
                                   "non-personalised, child-directed",
                                   true},
                      SavedChoices{
                          "analytics refused", {{&saved::kAnalyticsAllowed, 0}}, "non-personalised", false}),
    CaseNames{});

// A choice made while playing holds for the next request: the primary network's at once, the secondary
// network's once the choice is handed on.
TEST_F(ConsentTest, AChoiceMadeWhilePlayingHoldsForTheNextRequests) {
  boot();
  seconds(0.6);
  choose(saved::kPersonalisedAds, 1);
  apply_saved_consent(engine);
  AllAdsFunctions::Instance().ShowInterstitail();  // shows the loaded one; its close loads again
  AllAdsFunctions::Instance().showSecondaryInterstitial();
  seconds(3);
  ASSERT_FALSE(loads("primary").empty());
  EXPECT_EQ(loads("primary").back(), "personalised");
  ASSERT_FALSE(loads("secondary").empty());
  EXPECT_EQ(loads("secondary").back(), "personalised");
  EXPECT_EQ(sim.primary().sim().last_request(), (AdConsent{true, false, false}));
}

// A primary network that cannot start says why in one line, and the start-up goes on.
TEST_F(ConsentTest, APrimaryStartThatFailsIsOneLineWithItsCode) {
  std::string scene = boot_scene_text();
  scene.replace(scene.find(R"("appId":"app-id")"), 16, R"("appId":"")");
  engine.load_scene_text(scene, "boot.json");
  frames(2);
  EXPECT_EQ(logged("primary ad network did not start: no application id (code 1)"), 1u);
  EXPECT_EQ(faults(), 0u);
  EXPECT_TRUE(sim.push().set_up());
}

}  // namespace
}  // namespace ps::test
