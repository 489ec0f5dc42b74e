/*
 * Hands over two function pointers; nothing is cleared until they are called.
 */
#include "game/resets.h"

#include "engine/statics.h"
#include "game/menu_statics.h"
#include "game/saved.h"

namespace ps {

void register_game_resets() {
  register_static_reset(&MenuStatics::reset);
  register_static_reset(&saved::forget_warnings);
}

}  // namespace ps
