/*
 * Raises two class-wide flags, shared by all crowns, and logs an extra line on level 0.
 */
#include "racers/crown.h"

#include "engine/engine.h"
#include "game/menu_statics.h"

namespace ps {
void crown::on_start() {
  isPlayer = true;
  isOp1 = true;
  engine().log().info("crown ready");
  if (MenuStatics::CurrentLevel == 0) engine().log().info("crown ready on the first level");
}

}  // namespace ps
