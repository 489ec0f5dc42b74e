/*
 * Turns each runner's path position into a fraction from 0 to 1, places its marker along the bar
 * by that fraction and ranks the player with the same numbers. A runner that is missing or
 * inactive has progress -1, which hides its marker and leaves it out of the ranking.
 */
#include "race/race_hud.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/path.h"
#include "race/game_manager.h"

namespace ps {

// Only strictly greater values count, so a tie favours the player: 0.5 against 0.7, 0.5 and 0.2 is
// place 2.
int RaceHud::place_of(float player, const std::vector<float>& opponents) {
  return 1 + static_cast<int>(
                 std::count_if(opponents.begin(), opponents.end(), [&](float o) { return o > player; }));
}

std::string RaceHud::place_text(int place) {
  static const char* const suffix[] = {"th", "st", "nd", "rd"};
  return std::to_string(place) + (place >= 1 && place <= 3 ? suffix[place] : suffix[0]);
}

float RaceHud::progress_of(int runner) {
  GameManager& gm = *race;
  const ObjRef& who = runner == 0   ? gm.Player
                      : runner == 1 ? gm.oppoch1
                      : runner == 2 ? gm.oppoch2
                                    : gm.oppoch3;
  GameObject* o = who.raw();
  if (!o || !o->active_in_hierarchy()) return -1;
  // Without a duration the division is skipped and the best value so far is returned. Taking the
  // maximum also keeps a marker from sliding back when its runner does.
  if (const auto* f = o->get_component<PathFollower>(); f && f->duration() > 0)
    best_[static_cast<std::size_t>(runner)] = std::max(best_[static_cast<std::size_t>(runner)],
                                                       std::clamp(f->position() / f->duration(), 0.0f, 1.0f));
  return best_[static_cast<std::size_t>(runner)];
}

void RaceHud::update() {
  if (GameManager::isrunning) held_once = true;
  // The two are equal exactly when the hint is in the wrong state, so set_active() runs only on a
  // change.
  if (hint && hint->active_self() == held_once) hint->set_active(!held_once);
  UiRect& track = *bar;
  float player = progress_of(0);
  std::vector<float> opponents;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    float p = progress_of(static_cast<int>(i));
    UiRect& m = *markers[i];
    m.game_object().set_active(p >= 0);
    if (p < 0) continue;
    if (i > 0) opponents.push_back(p);
    m.anchor = track.anchor;
    // Measured from half a width left of the track's offset: with offset 0, width 400 and p 0.25,
    // x is -100.
    m.offset = {track.offset.x - track.size.x / 2 + p * track.size.x, track.offset.y, 0};
    m.tall_anchor = track.tall_anchor;
    m.tall_offset = {track.tall_offset.x - track.tall_size.x / 2 + p * track.tall_size.x, track.tall_offset.y,
                     0};
  }
  if (player >= 0) place->text = place_text(place_of(player, opponents));
}

}  // namespace ps
