// The privacy panel's switches: what each press saves, what the captions say and what reaches the
// services at once.
#include "frontend/privacy_choices.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "frontend/frontend_types.h"
#include "tests/ads/sim_world.h"

namespace ps::test {
namespace {

// Each name is at once a field of the PrivacyChoices component, a child object of the panel and a
// place in captions(). The order here is the order of the expected captions.
const char* const kSwitches[] = {"personalised_ads", "analytics", "under_age", "child_directed"};

// Builds a panel with one captioned button per switch on top of the simulated ad and analytics
// services, so a press can be followed from the button to what the services were told.
class PrivacyChoicesTest : public SimWorld {
 protected:
  PrivacyChoicesTest() {
    register_frontend_types(types());
    std::string fields, children;
    for (const char* s : kSwitches) {
      // Every field starts with a comma because it follows the "type" entry, while the children
      // form a list of their own whose first entry must not have one.
      fields += std::string(R"(,")") + s + R"(":"privacypanel/)" + s + R"(")";
      children += std::string(children.empty() ? "" : ",") + R"({"name":")" + s +
                  R"(","components":[{"type":"TextLabel"},{"type":"Button"}]})";
    }
    engine.load_scene_text(R"({"objects":[{"name":"privacypanel","components":[{"type":"PrivacyChoices")" +
                               fields + R"(}],"children":[)" + children + "]}]}",
                           "privacy.json");
    // Captions are read after a frame, here and after later presses.
    frames(1);
  }
  PrivacyChoices& panel() { return engine.find("privacypanel")->require_component<PrivacyChoices>(); }
  std::vector<std::string> captions() {
    std::vector<std::string> out;
    for (const char* s : kSwitches) out.push_back(engine.find(s)->require_component<TextLabel>().text);
    return out;
  }
  AdConsent secondary_consent() { return sim.secondary().consent(); }
};

TEST_F(PrivacyChoicesTest, EachPressFlipsItsChoiceAndHandsItOnAtOnce) {
  EXPECT_EQ(captions(), (std::vector<std::string>{"Personalised ads: Off", "Usage statistics: On",
                                                  "Under 16: No", "Child mode: Off"}));
  panel().toggle_personalised_ads();
  panel().toggle_analytics();
  frames(1);
  EXPECT_EQ(captions(), (std::vector<std::string>{"Personalised ads: On", "Usage statistics: Off",
                                                  "Under 16: No", "Child mode: Off"}));
  EXPECT_EQ(saved::kPersonalisedAds.stored(engine), 1);
  EXPECT_EQ(saved::kAnalyticsAllowed.stored(engine), 0);
  EXPECT_FALSE(sim.analytics().collecting());
  EXPECT_EQ(secondary_consent(), (AdConsent{true, false, false}));
  // No frame runs between this press and the check, so analytics must be switched on by the press
  // itself.
  panel().toggle_analytics();
  EXPECT_TRUE(sim.analytics().collecting());
}

// Under the age of consent or in child mode, ads are non-personalised whatever was chosen, and the switch
// cannot be turned on; the choice itself is kept for when neither holds.
TEST_F(PrivacyChoicesTest, AChildOrAPlayerUnderAgeGetsNoPersonalisedAds) {
  // The choice is turned on first; otherwise the "Off" caption below would prove nothing, as that
  // is also its starting state.
  panel().toggle_personalised_ads();
  // Each condition is tried alone: the first press sets it and the second clears it, so the
  // under-age switch is off again before child mode is tested.
  for (auto toggle : {&PrivacyChoices::toggle_under_age, &PrivacyChoices::toggle_child_directed}) {
    (panel().*toggle)();
    frames(1);
    // Caption 0 shows what is in force and not what was chosen, which is why it returns to "On"
    // below without another press on that switch.
    EXPECT_EQ(captions()[0], "Personalised ads: Off");
    EXPECT_FALSE(engine.find("personalised_ads")->require_component<Button>().interactable);
    EXPECT_FALSE(secondary_consent().personalised);
    (panel().*toggle)();
    frames(1);
    EXPECT_EQ(captions()[0], "Personalised ads: On");
    EXPECT_TRUE(engine.find("personalised_ads")->require_component<Button>().interactable);
  }
  EXPECT_EQ(secondary_consent(), (AdConsent{true, false, false}));
}

}  // namespace
}  // namespace ps::test
