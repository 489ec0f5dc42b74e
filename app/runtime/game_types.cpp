/*
 * Fills one type registry by calling each game folder's own registration in turn.
 */
#include "app/runtime/game_types.h"

#include "ads/ads_types.h"
#include "decor/decor_types.h"
#include "engine/type_registry.h"
#include "frontend/frontend_types.h"
#include "race/race_types.h"
#include "racers/racers_types.h"
#include "rival/rival_types.h"
#include "startup/startup_types.h"

namespace ps {

// A new game folder needs its call added here; including its header alone registers nothing.
void register_game_types(TypeRegistry& registry) {
  register_startup_types(registry);
  register_race_types(registry);
  register_racers_types(registry);
  register_rival_types(registry);
  register_frontend_types(registry);
  register_ads_types(registry);
  register_decor_types(registry);
}

}  // namespace ps
