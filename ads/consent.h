// The player's privacy choices as the outside services take them: read from the saves, handed to the ad
// networks and to analytics.
#pragma once

#include "services/ad_types.h"

namespace ps {

class Engine;

// What the saves allow ads: personalised only when the player chose it and is neither treated as a child
// nor under the age of consent.
AdConsent saved_ad_consent(Engine& e);
bool saved_analytics_allowed(Engine& e);

// Hands the saved choices to the secondary network (for its later loads) and to analytics; the primary
// network takes them with each request.
void apply_saved_consent(Engine& e);

}  // namespace ps
