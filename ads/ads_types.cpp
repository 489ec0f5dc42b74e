/*
 * Fills the type registry and installs the ad hooks; the resolver lambda defers its lookup, so no
 * manager need exist when this runs.
 */
#include "ads/ads_types.h"

#include "ads/all_ads_functions.h"
#include "ads/share_app_link.h"
#include "engine/statics.h"
#include "game/resets.h"

namespace ps {

void register_ads_types(TypeRegistry& r) {
  r.add<AllAdsFunctions>();
  r.add<ShareAppLink>();
  // Screens reach the live manager through ad_instance().
  set_ad_instance_resolver([]() -> AdManager& { return AllAdsFunctions::Instance(); });
  register_static_reset(&AllAdsFunctions::reset_statics);
  register_game_resets();
}

}  // namespace ps
