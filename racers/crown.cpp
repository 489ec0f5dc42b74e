#include "racers/crown.h"

#include "engine/engine.h"
#include "engine/statics.h"
#include "game/menu_statics.h"

namespace ps {
namespace {
const StaticReset reset_crown_flags{[] {
  crown::isPlayer = false;
  crown::isOp1 = false;
  crown::instance = nullptr;
}};
}  // namespace

void crown::on_start() {
  isPlayer = true;
  isOp1 = true;
  engine().log().info("crown ready");
  if (MenuStatics::CurrentLevel == 0) engine().log().info("crown ready on the first level");
}

}  // namespace ps
