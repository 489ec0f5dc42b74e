/*
 * Turns saved values into consent settings and passes them on; only a stored 1 counts as yes.
 */
#include "ads/consent.h"

#include "game/saved.h"
#include "services/services.h"

namespace ps {

AdConsent saved_ad_consent(Engine& e) {
  AdConsent c;
  c.child_directed = saved::kChildDirected.read(e) == 1;
  c.under_age = saved::kUnderAgeOfConsent.read(e) == 1;
  // Computed last because either flag above vetoes it: a saved 1 with under_age true gives false.
  c.personalised = saved::kPersonalisedAds.read(e) == 1 && !c.child_directed && !c.under_age;
  return c;
}

bool saved_analytics_allowed(Engine& e) {
  return saved::kAnalyticsAllowed.read(e) == 1;
}

void apply_saved_consent(Engine& e) {
  secondary_ads().set_consent(saved_ad_consent(e));
  analytics().set_collection_enabled(saved_analytics_allowed(e));
}

}  // namespace ps
