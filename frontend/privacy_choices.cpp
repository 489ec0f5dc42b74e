/*
 * Drives four yes/no privacy switches from one table that ties each button to its saved key and
 * caption words. A press flips the key and applies the saved consent at once; update rewrites the
 * captions from the saved state, so toggling never touches a label.
 */
#include "frontend/privacy_choices.h"

#include "ads/consent.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/visuals.h"

namespace ps {

// The button is held as a pointer to member, which lets one static table serve whichever instance
// is updating.
struct PrivacyChoices::Choice {
  ObjRef PrivacyChoices::*toggle;
  const Saved<int>* key;
  const char* caption;
  const char* yes;
  const char* no;
};

// Row order matters: the toggle methods pick their rows by index, 0 to 3.
const PrivacyChoices::Choice PrivacyChoices::kChoices[] = {
    {&PrivacyChoices::personalised_ads, &saved::kPersonalisedAds, "Personalised ads", "On", "Off"},
    {&PrivacyChoices::analytics, &saved::kAnalyticsAllowed, "Usage statistics", "On", "Off"},
    {&PrivacyChoices::under_age, &saved::kUnderAgeOfConsent, "Under 16", "Yes", "No"},
    {&PrivacyChoices::child_directed, &saved::kChildDirected, "Child mode", "On", "Off"},
};

void PrivacyChoices::reflect(TypeBuilder<PrivacyChoices>& b) {
  using P = PrivacyChoices;
  b.field("personalised_ads", &P::personalised_ads)
      .field("analytics", &P::analytics)
      .field("under_age", &P::under_age)
      .field("child_directed", &P::child_directed)
      .op("toggle_personalised_ads", &P::toggle_personalised_ads)
      .op("toggle_analytics", &P::toggle_analytics)
      .op("toggle_under_age", &P::toggle_under_age)
      .op("toggle_child_directed", &P::toggle_child_directed);
}

void PrivacyChoices::toggle(const Choice& c) {
  // An absent analytics key reads 1, so its first press writes 0; the other three read 0 when
  // absent and go to 1.
  c.key->write(engine(), c.key->read(engine()) == 1 ? 0 : 1);
  apply_saved_consent(engine());
}

void PrivacyChoices::toggle_personalised_ads() {
  toggle(kChoices[0]);
}
void PrivacyChoices::toggle_analytics() {
  toggle(kChoices[1]);
}
void PrivacyChoices::toggle_under_age() {
  toggle(kChoices[2]);
}
void PrivacyChoices::toggle_child_directed() {
  toggle(kChoices[3]);
}

// Personalised ads read as they are served: off, and not to be switched on, for a child or a player
// under the age of consent.
void PrivacyChoices::update() {
  const AdConsent consent = saved_ad_consent(engine());
  for (const Choice& c : kChoices) {
    GameObject& toggle = *(this->*c.toggle);
    // The personalised ads row shows the effective consent, which can differ from its saved key;
    // the other rows show the key itself. Rows are told apart by key address.
    const bool on = c.key == &saved::kPersonalisedAds ? consent.personalised : c.key->read(engine()) == 1;
    toggle.require_component<TextLabel>().text = std::string(c.caption) + ": " + (on ? c.yes : c.no);
  }
  personalised_ads->require_component<Button>().interactable = !consent.child_directed && !consent.under_age;
}

}  // namespace ps
