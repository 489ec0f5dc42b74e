/*
 * Leaves the registry it is given unchanged, adding no types.
 */
#include "app/game_types.h"

#include "engine/type_registry.h"

namespace ps {

void register_game_types(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace ps
