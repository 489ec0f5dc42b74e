/*
 * Plays a fall as a chain of delayed calls: the hit stops the path follower and knocks the
 * character down, it gets up 1.5 seconds later, and after 1.5 more the follower starts and the
 * running state returns.
 */
#include "racers/ai_character_code.h"

#include "engine/engine.h"
#include "engine/path.h"
#include "game/runner_state.h"
#include "game/tags.h"

namespace ps {

void AiCharacterCode::on_trigger_enter(GameObject& other) {
  if (!other.compare_tag(tags::kObstacle)) return;
  engine().log().info("character hit an obstacle");
  game_object().require_component<PathFollower>().stop();
  set_runner_state(game_object(), RunnerState::KnockedDown);
  invoke(&AiCharacterCode::death_idle, 1.5);
}

void AiCharacterCode::death_idle() {
  set_runner_state(game_object(), RunnerState::GettingUp);
  invoke(&AiCharacterCode::resumeControl, 1.5);
}

void AiCharacterCode::resumeControl() {
  game_object().require_component<PathFollower>().start();
  set_runner_state(game_object(), RunnerState::RunningOnPath);
}

}  // namespace ps
