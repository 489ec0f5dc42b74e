#include "racers/checkpoint.h"

#include "engine/engine.h"
#include "engine/prefs.h"
#include "startup/saved_values.h"

namespace ps {

void checkpoint::on_start() {
  engine().prefs().set_int(saved::kCheckPoint, 0);
}

void checkpoint::on_trigger_enter(GameObject& other) {
  if (!other.compare_tag("Player")) return;
  engine().log().info("collide");
  engine().prefs().set_int(saved::kCheckPoint, 1);
  CheckTrigger = &game_object();
}

}  // namespace ps
