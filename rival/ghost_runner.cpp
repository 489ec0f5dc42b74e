/*
 * Loads the level's saved ghost once at the start, then sets the object's path position and
 * animator state from the track after each update. The step comes from the rival run, so the ghost
 * keeps no clock of its own. Without a usable track the object is switched off.
 */
#include "rival/ghost_runner.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/path.h"
#include "game/menu_statics.h"
#include "game/runner_state.h"
#include "game/saved.h"

namespace ps {

// The setting is tested first, so nothing is loaded with ghosts off. place needs the track that
// load fills.
void GhostRunner::on_start() {
  int level = MenuStatics::CurrentLevel;
  if (saved::kGhostsShown.read(engine()) == 0 || !load(level)) {
    game_object().set_active(false);
    return;
  }
  place(0);
}

bool GhostRunner::load(int level) {
  // Empty: a best run too long to keep a ghost of.
  std::string text = saved::ghost(level).read(engine());
  if (text.empty()) return false;
  GameManager& gm = *race;
  auto& follower = game_object().require_component<PathFollower>();
  const auto& runner = gm.Player->require_component<PathFollower>();
  // Speed and path are copied from the player before duration() is read, because decode_ghost
  // accepts only a ghost whose stored duration equals it exactly.
  follower.speed = runner.speed;
  follower.set_path(at(gm.carwp, level)->require_component<WaypointPath>());
  // The ghost's own timeline, held still: only the track moves it.
  follower.start();
  follower.pause(0);
  try {
    track_ = decode_ghost(text, {level, follower.duration()});
    // decode_ghost accepts a track of no steps; throwing here sends it through the same log line
    // and return as a damaged one.
    if (track_.empty()) throw GhostRefused("empty");
  } catch (const GhostRefused& refused) {
    engine().log().error("ghost of level " + std::to_string(level) + " refused: " + refused.what() +
                         "; racing without it");
    return false;
  }
  return true;
}

void GhostRunner::late_update() {
  place(rival->step());
}

void GhostRunner::place(std::size_t step) {
  game_object().require_component<PathFollower>().set_position(track_.position(step));
  game_object().require_component<Animator>().set_integer(kRunnerStateParam, track_.state(step));
}

}  // namespace ps
