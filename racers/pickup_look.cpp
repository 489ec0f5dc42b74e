/*
 * Checks the tag late in each frame, so the mesh goes whichever runner's code cleared it.
 */
#include "racers/pickup_look.h"

#include "engine/builtins.h"
#include "engine/game_object.h"
#include "game/tags.h"

namespace ps {

void PickupLook::late_update() {
  auto* mesh = game_object().get_component<MeshRenderer>();
  if (mesh && mesh->enabled() && !game_object().compare_tag(tags::kCrown)) mesh->set_enabled(false);
}

}  // namespace ps
