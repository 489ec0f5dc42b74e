/*
 * Keeps one saved flag, 0 at start and 1 once the player enters. Checkpoints share that value, so
 * each one that starts clears it.
 */
#include "racers/checkpoint.h"

#include "engine/engine.h"
#include "game/saved.h"
#include "game/tags.h"

namespace ps {

void checkpoint::on_start() {
  saved::kCheckPoint.write(engine(), 0);
}

void checkpoint::on_trigger_enter(GameObject& other) {
  if (!other.compare_tag(tags::kPlayer)) return;
  engine().log().info("collide");
  saved::kCheckPoint.write(engine(), 1);
  CheckTrigger = &game_object();
}

}  // namespace ps
