/*
 * Collects the runners by tag at start, then halts path followers according to the tag of whoever
 * enters. Opponents are looked up and stopped for the same current level, which keeps both on the
 * same fields.
 */
#include "racers/finish.h"

#include "engine/engine.h"
#include "engine/path.h"
#include "game/menu_statics.h"
#include "game/tags.h"
#include "race/path_input_demo.h"

namespace ps {
void finish::on_start() {
  player = engine().find_with_tag(tags::kPlayer);
  look_up_opponents(MenuStatics::CurrentLevel, opponents());
}

void finish::on_trigger_enter(GameObject& other) {
  if (other.compare_tag(tags::kPlayer)) stop_opponents(MenuStatics::CurrentLevel, opponents());
  if (other.compare_tag(tags::kOpponents[0])) {
    player->require_component<PathFollower>().stop();
    player->require_component<PathInputDemo>().set_enabled(false);
  }
  if (other.compare_tag(tags::kOpponents[1]) || other.compare_tag(tags::kOpponents[2])) {
    player->require_component<PathFollower>().pause(0);
    // A paused follower keeps its timeline, so an enabled PathInputDemo would go on setting the
    // player's position.
    player->require_component<PathInputDemo>().set_enabled(false);
  }
}

}  // namespace ps
