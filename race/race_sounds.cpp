#include "race/race_sounds.h"

#include "engine/game_object.h"
#include "engine/visuals.h"
#include "game/runner_state.h"
#include "race/race_result.h"

namespace ps {

namespace {

bool knocked_down(const GameObject* runner) {
  if (!runner || !runner->active_in_hierarchy()) return false;
  const auto* a = runner->get_component<Animator>();
  if (!a) return false;
  RunnerState s = runner_state(*a);
  return s == RunnerState::KnockedDown || s == RunnerState::KnockedDownStanding ||
         s == RunnerState::KnockedDownRunning;
}

// Plays when `now` turns true.
void on_rise(bool now, bool& was, AudioSource& sound) {
  if (now && !was) sound.play();
  was = now;
}

}  // namespace

void RaceSounds::update() {
  GameManager& gm = *race;
  const ObjRef* runners[] = {&gm.Player, &gm.oppoch1, &gm.oppoch2, &gm.oppoch3};
  for (std::size_t i = 0; i < down_.size(); ++i) on_rise(knocked_down(runners[i]->raw()), down_[i], *knock);
  GameObject* player = gm.Player.raw();
  const GameObject* marker = player ? player->find_child("crownplayer") : nullptr;
  const auto* mesh = marker ? marker->get_component<MeshRenderer>() : nullptr;
  on_rise(mesh && mesh->enabled(), crowned_, *crown);
  // The crossing itself: the finish line sets the celebration at once, two seconds before the win panel.
  const auto* animator = player ? player->get_component<Animator>() : nullptr;
  on_rise(animator && runner_state(*animator) == RunnerState::Celebrating, finished_, *finish);
  // Finished, not decided: the result is heard with its panel, not at the crossing.
  on_rise(RaceResult::phase() == RacePhase::FinishedWon, won_, *win);
  on_rise(RaceResult::phase() == RacePhase::FinishedLost, lost_, *lose);
  if (music && (won_ || lost_)) music->volume = kDuckedVolume;
}

}  // namespace ps
