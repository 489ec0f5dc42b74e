#include "race/race_sounds.h"

#include "engine/game_object.h"
#include "engine/visuals.h"
#include "game/runner_state.h"
#include "race/race_result.h"
#include "race/race_runners.h"

namespace ps {

namespace {

// Plays when `now` turns true.
void on_rise(bool now, bool& was, AudioSource& sound) {
  if (now && !was) sound.play();
  was = now;
}

}  // namespace

void RaceSounds::update() {
  GameManager& gm = *race;
  const auto runners = race_runners(gm);
  for (std::size_t i = 0; i < down_.size(); ++i) on_rise(knocked_down(runners[i]), down_[i], *knock);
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
