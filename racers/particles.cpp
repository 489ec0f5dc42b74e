/*
 * Keeps an effect and the sound on the effect's object quiet from the start, then plays both when
 * the player enters the trigger.
 */
#include "racers/particles.h"

#include "engine/game_object.h"
#include "game/tags.h"

namespace ps {

void particles::on_start() {
  if (!cash) return;
  cash->stop();
  cash->game_object().require_component<AudioSource>().stop();
}

void particles::on_trigger_enter(GameObject& other) {
  if (!other.compare_tag(tags::kPlayer)) return;
  cash->play();
  cash->game_object().require_component<AudioSource>().play();
}

}  // namespace ps
